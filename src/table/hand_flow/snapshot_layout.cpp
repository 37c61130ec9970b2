// A running table rebuilt from snapshot frames, one per seat, four in a set: after an accepted
// reconnect and when a spectator joins. Each snapshot lays one seat's exposed tiles face up and
// its concealed tiles standing; the fourth shows what is left of the wall and lays every seat's
// discards face down.
//
// The tiles are the wall images the hand's draws have taken: first those the head count frees,
// in wall order from WallHead (the n-th tile a set places takes image WallHead + n while the
// set's largest head count so far lasts), then those the replacement draws took from the tail
// since the break, in the order they took them. The set's head count says how many wall places
// from the break hold no wall tile any more, its tail value where the tail lies; the wall is
// shown again between the two. A seat with more tiles than images are left keeps those that
// have one, and the set still completes.
#include <algorithm>
#include <map>

#include "common/tiles.h"
#include "core/client.h"
#include "table/claims/kong_display.h"
#include "table/hand_flow/hand_flow.h"
#include "table/hand_flow/hand_geometry.h"

namespace zq {

namespace {

constexpr int16_t kRed = 0x15;
constexpr int kSnapshotsPerSet = 4;
constexpr int kSideImages = 34;
constexpr int kOwnStandingFaces = 144;  // an own standing face: 144 + PaiPic(0, code)
constexpr size_t kRedStack = std::tuple_size_v<decltype(GameData::DaPaiInd)::value_type>;

// Exposed tiles of the snapshot, reference pixels by view (view 0 lies lower than a claimed
// meld).
constexpr TileSize kExposed[kSeatCount] = {{45, 56}, {45, 35}, {34, 40}, {45, 35}};

// Screen pixels, not scaled: a Red above the one below it, a kong's fourth tile above the
// middle one, the side views' lean per slot.
constexpr double kRedRaise = 18;
constexpr double kKongRaise = 17;
constexpr double kSideLean = 5;

// Where the tail lies once the set is complete, by the set's smallest tail value.
int16_t tailAfterSet(const GameData& g) {
  const int m = g.SnapTailNum;
  return WallIndex(m % 2 == 1 ? g.WallTail + m + 1 : g.WallTail + m - 3);
}

// How many replacement draws took tiles from the tail since the break: the steps from the
// break's tail to the tail after the set; none when no number of steps reaches it.
int tailDraws(const GameData& g) {
  const int16_t after = tailAfterSet(g);
  int16_t tail = g.WallTail;
  for (int n = 0; n < kTileCount; ++n, tail = tailStep(tail))
    if (tail == after) return n;
  return 0;
}

void setExposedSizes(GameData& g) {
  for (size_t v = 0; v < kSeatCount; ++v) {
    g.PaiW[v] = nearInt(kExposed[v].w * g.ScaleX);
    g.PaiH[v] = nearInt(kExposed[v].h * g.ScaleY);
  }
}

int redFace(int view) { return 36 * view + 4; }

// Where exposed tile k (the meld pointer before it moves on) of a view lies.
QPointF exposedPlace(const GameData& g, int st, int k) {
  const SeatInfo& c = g.custom[size_t(st)];
  switch (st) {
    case 0:
      return {double(c.PaiX + (k - 2) * (g.PaiW[0] - 2)), double(c.PaiY)};
    case 1:
      return {c.PaiX - kSideLean * k + 10, double(c.PaiY + (k - 2) * (g.PaiH[1] - 17))};
    case 2:
      return {double(c.PaiX - (k - 2) * g.PaiW[2]), double(c.PaiY)};
    default:
      return {c.PaiX - kSideLean * k, double(c.PaiY - (k - 2) * (g.PaiH[3] - 17))};
  }
}

// Where concealed slot j of a view stands; the side views step by half a tile width.
QPointF concealedPlace(const GameData& g, int st, int j) {
  const SeatInfo& c = g.custom[size_t(st)];
  switch (st) {
    case 0:
      return {double(c.PaiX + j * g.PaiW[0]), double(c.PaiY)};
    case 1:
      return {c.PaiX - kSideLean * j, c.PaiY + j * g.PaiW[1] / 2.0};
    case 2:
      return {double(c.PaiX - j * g.PaiW[2]), double(c.PaiY)};
    default:
      return {c.PaiX - kSideLean * (j + 1), c.PaiY - (j + 1) * g.PaiW[3] / 2.0};
  }
}

// Exposed tiles that lie alone, never in a meld: every honour laid out alone, East, Red, Green
// and White. At a player's table each lies in its column as the claims display lays them, so
// that the hand plays on from the same records. At a watched table the Reds stack at the hand
// origin, where the watched table's own Reds go; the others stand in their columns for the eye
// only, since the watched table keeps no record of them.
bool liesAlone(int16_t t) { return honourColumn(t) >= 0; }
bool inRedStack(const GameData& g, int16_t t) { return g.IsWatching && t == kRed; }

int meldCount(const SeatSnapshot& snap) {
  return int(std::count_if(snap.exposed.begin(), snap.exposed.end(),
                           [](int16_t t) { return !liesAlone(t); }));
}

// The kongs among the meld tiles: each fourth equal tile lies on its kong's middle one.
int kongCount(const SeatSnapshot& snap) {
  std::map<int16_t, int> equal;
  for (const int16_t t : snap.exposed)
    if (!liesAlone(t)) ++equal[t];
  int kongs = 0;
  for (const auto& [code, n] : equal) kongs += n / 4;
  return kongs;
}

// Every honour column has room for the snapshot's lone honours (four of a face at most), and a
// watched seat's Red stack for its Reds.
bool aloneFit(const GameData& g, const SeatInfo& c, const SeatSnapshot& snap) {
  const auto reds = std::count_if(snap.exposed.begin(), snap.exposed.end(),
                                  [&](int16_t t) { return inRedStack(g, t); });
  if (c.HongNum < 0 || c.HongNum + reds > int(kRedStack)) return false;
  for (int column = 0; column < 4; ++column) {
    const auto inColumn = std::count_if(snap.exposed.begin(), snap.exposed.end(), [&](int16_t t) {
      return honourColumn(t) == column && !inRedStack(g, t);
    });
    if (honourColumnCount(c, column) < 0 || honourColumnCount(c, column) + inColumn > 4)
      return false;
  }
  return true;
}

}  // namespace

bool HandFlow::SnapshotFits(const SeatSnapshot& snap) const {
  const GameData& g = c_.game;
  if (!isSeatBit(snap.seatBit)) return false;
  const SeatInfo& c = g.custom[RelativeSeat(g.custom[0].Seat, snap.seatBit)];
  const int melds = meldCount(snap);
  if (!aloneFit(g, c, snap)) return false;
  // Every exposed tile but a Red takes a slot from the meld pointer on (its record two slots
  // before; a kong's fourth only for the moment, the next tile overwrites it) and, but for a
  // kong's fourth, moves the concealed tiles one slot on, as a meld claimed in play does.
  return c.MJ_p >= 2 && c.MJ_p + melds <= kSlotCount && c.PaiStart >= 0 && c.PaiNum >= 0 &&
         c.PaiStart + melds - kongCount(snap) + c.PaiNum + int(snap.concealed.size()) <= kSlotCount;
}

void HandFlow::LaySnapshot(const SeatSnapshot& snap) {
  GameData& g = c_.game;
  const int st = RelativeSeat(g.custom[0].Seat, snap.seatBit);
  g.SnapArg[size_t(st)] = snap.discards;

  ++g.SeatMsgCount;
  if (g.SeatMsgCount == 1) {
    // A new set: its images start again at the wall head.
    g.SnapLow = snap.headCount;
    g.SnapTailNum = snap.tailValue;
    g.SnapWallNum = 0;
    g.SnapImageUsed.reset();
  }
  g.SnapLow = std::max<int16_t>(g.SnapLow, snap.headCount);
  g.SnapTailNum = std::min<int16_t>(g.SnapTailNum, snap.tailValue);

  std::vector<int16_t> exposed = snap.exposed;
  setExposedSizes(g);
  // A seat with more tiles than the hand's draws have taken keeps those that have an image; the
  // set still completes.
  if (layTilesAlone(st, exposed) && layExposed(st, exposed)) layConcealed(st, snap.concealed);
  stackSideViews(st);
  if (g.SeatMsgCount == kSnapshotsPerSet) completeSnapshotSet();
}

int16_t HandFlow::nextSnapshotImage() {
  GameData& g = c_.game;
  // A later frame of the set can raise the head count after the tail's images were reached:
  // the images in between come next, and no image is handed out twice.
  const auto take = [&g](int16_t image) {
    if (g.SnapImageUsed.test(size_t(image))) return false;
    ++g.SnapWallNum;
    g.SnapImageUsed.set(size_t(image));
    return true;
  };
  for (int n = 0; n < g.SnapLow; ++n)
    if (const int16_t image = WallIndex(g.WallHead + n); take(image)) return image;
  int16_t image = g.WallTail;
  for (int n = tailDraws(g); n > 0; --n, image = tailStep(image))
    if (take(image)) return image;
  return -1;
}

// The tiles laid alone, before any meld tile is placed: the honours in their columns, a watched
// seat's Reds stacked upwards from the hand origin.
bool HandFlow::layTilesAlone(int st, std::vector<int16_t>& exposed) {
  GameData& g = c_.game;
  SeatInfo& c = g.custom[size_t(st)];
  for (auto it = exposed.begin(); it != exposed.end();) {
    const int16_t code = *it;
    if (!liesAlone(code)) {
      ++it;
      continue;
    }
    it = exposed.erase(it);
    const int16_t ind = nextSnapshotImage();
    if (ind < 0) return false;
    if (!inRedStack(g, code)) {
      setTileSizes(g, TileSet::Meld);
      tile(ind).setSize(g.PaiW[size_t(st)], g.PaiH[size_t(st)]);
      const bool laid = layInColumn(c_, st, honourColumn(code), ind, code, !g.IsWatching);
      setExposedSizes(g);
      if (!laid) return false;
      continue;
    }
    if (!showTile(ind, redFace(st))) return false;
    Control& image = tile(ind);
    image.setPlace(QRectF(st == 3 ? c.PaiX - 10 : c.PaiX, c.PaiY - kRedRaise * c.HongNum,
                          g.PaiW[size_t(st)], g.PaiH[size_t(st)]));
    g.DaPaiInd[size_t(st)][size_t(c.HongNum)] = ind;
    ++c.HongNum;
    if (st != 1 || c.HongNum > 1)
      image.bringToFront();
    else
      image.sendToBack();
  }
  return true;
}

// The melds, sorted: runs of three equal tiles are pungs, a fourth equal tile lies on the
// middle one as a kong. Tile k lies where the meld pointer k puts it, and its record goes to
// slot k - 2, where a claimed meld keeps its tiles (MJ_p - 2 .. MJ_p): so a claim after the
// restore takes the slots after the restored melds instead of writing over the last of them.
// The seat keeps the tiles that found an image; the concealed ones start after them.
bool HandFlow::layExposed(int st, std::vector<int16_t>& exposed) {
  GameData& g = c_.game;
  SeatInfo& c = g.custom[size_t(st)];
  const int n = int(exposed.size());
  SortPaiArr(exposed, static_cast<uint8_t>(n), c_.platform.process);
  const int firstPointer = c.MJ_p;
  // The images the meld tiles took, in list order: a kong's fourth lies on the image of its
  // middle tile, wherever in the wall that one came from.
  std::vector<int16_t> images;
  int fourths = 0;
  for (int i = 0; i < n; ++i) {
    const int16_t ind = nextSnapshotImage();
    if (ind < 0) break;
    images.push_back(ind);
    const int k = c.MJ_p;
    const int16_t code = exposed[size_t(i)];
    c.mj[size_t(k - 2)].ind = ind;
    c.mj[size_t(k - 2)].Value = code;
    if (!showTile(ind, PaiPic(st, code))) return false;
    Control& image = tile(ind);
    image.setPlace(QRectF(exposedPlace(g, st, k), QSizeF(g.PaiW[size_t(st)], g.PaiH[size_t(st)])));
    if (st == 0 || st == 1) image.bringToFront();
    if (st == 3) image.sendToBack();
    if (i >= 3 && code == exposed[size_t(i - 3)]) {
      const Control& middle = tile(images[size_t(i - 2)]);
      image.move(middle.Left(), middle.Top() - kKongRaise);
      image.bringToFront();
      ++fourths;
    } else {
      ++c.MJ_p;
    }
  }
  const int laid = int(images.size());
  // A kong's fourth takes no slot from the concealed tiles, as after a kong claimed in play: a
  // full hand with a kong and its drawn tile fills the eighteen slots and no more.
  c.PaiStart = static_cast<int16_t>(c.PaiStart + laid - fourths);
  for (int i = 0; i + 2 < laid; ++i) {
    if (exposed[size_t(i)] != exposed[size_t(i + 1)] ||
        exposed[size_t(i)] != exposed[size_t(i + 2)])
      continue;
    for (int d = 0; d < 3; ++d) c.mj[size_t(firstPointer - 2 + i + d)].typ = PaiTyp_Pung;
  }
  return laid == n;
}

// The concealed tiles stand in their slots after the melds. Another seat's are backs; a player's
// own show their faces, as the player's hand always does; a watched seat's are backs too. The
// seat keeps as many as found an image.
void HandFlow::layConcealed(int st, const std::vector<int16_t>& concealed) {
  GameData& g = c_.game;
  SeatInfo& c = g.custom[size_t(st)];
  for (const int16_t code : concealed) {
    setTileSizes(g, TileSet::Standing);
    const int16_t ind = nextSnapshotImage();
    if (ind < 0) return;
    ++c.PaiNum;
    const int j = c.PaiStart + c.PaiNum - 1;
    c.mj[size_t(j)].ind = ind;
    c.mj[size_t(j)].Value = code;
    c.mj[size_t(j)].typ = PaiTyp_Concealed;
    const bool ownFace = st == 0 && isPaiCode(code) && !g.IsWatching;
    if (!showTile(ind, ownFace ? kOwnStandingFaces + PaiPic(0, code) : standingBack(st))) return;
    Control& image = tile(ind);
    image.setPlace(
        QRectF(concealedPlace(g, st, j), QSizeF(g.PaiW[size_t(st)], g.PaiH[size_t(st)])));
    if (st == 1) image.bringToFront();
    if (st == 3) image.sendToBack();
  }
}

// The side views overlap: the left hand runs towards the player, the right one away, and the
// Reds laid alone lie over the hand's end.
void HandFlow::stackSideViews(int st) {
  GameData& g = c_.game;
  const SeatInfo& c = g.custom[size_t(st)];
  if (st != 1 && st != 3) return;
  const auto reds = [&](int from, bool front) {
    for (int k = std::max(0, from); k < c.HongNum; ++k) {
      Control& image = tile(g.DaPaiInd[size_t(st)][size_t(k)]);
      front ? image.bringToFront() : image.sendToBack();
    }
  };
  for (int j = c.PaiStart; j < c.PaiStart + c.PaiNum; ++j) {
    Control& image = tile(c.mj[size_t(j)].ind);
    st == 1 ? image.bringToFront() : image.sendToBack();
  }
  if (st == 1) {
    if (c.mj[0].ind >= 0) reds(0, false);
    if (c.HongNum > c.SidePosNum) reds(c.SidePosNum, true);
  } else {
    reds(0, true);
  }
}

// The fourth snapshot: the tail moved, the wall left shown face down from the head count to
// the tail, the discards laid, and the head moved past every tile already drawn.
void HandFlow::completeSnapshotSet() {
  GameData& g = c_.game;
  g.SeatMsgCount = 0;
  // A spectator's own entry lays them and says which discard can be claimed.
  if (g.IsWatching) {
    c_.services.spectator->SideShowDiscards();
  } else {
    ShowSnapshotDiscards();
    // Every discard lies in its row: none waits in the centre for the next draw.
    g.OutPaiInd = -1;
  }
  const int m = g.SnapTailNum;
  g.WallTail = tailAfterSet(g);
  // The wall between head and tail, around the images the set has placed.
  const auto showWall = [&](int16_t i) {
    return g.SnapImageUsed.test(size_t(i)) || showTile(i, wallBack(i / kSideImages));
  };
  const int16_t first = WallIndex(g.WallHead + g.SnapLow);
  for (int16_t i = first;; i = WallIndex(i + 1)) {
    if (!showWall(i)) return;
    if (i == g.WallTail) break;
  }
  const int16_t above = WallIndex(g.WallTail - 1);
  if (m % 2 == 1) {
    if (!showWall(WallIndex(g.WallTail + 1))) return;
  } else if (!g.SnapImageUsed.test(size_t(above))) {
    tile(above).hide();
  }
  g.SnapDone = true;
  g.WallHead = first;
}

void HandFlow::ShowSnapshotDiscards() {
  GameData& g = c_.game;
  setTileSizes(g, TileSet::Lying);
  g.SnapLastOut.fill(-1);
  for (int st = 0; st < kSeatCount; ++st) {
    SeatInfo& c = g.custom[size_t(st)];
    for (int d = 0; d < g.SnapArg[size_t(st)]; ++d) {
      // Only images the draws have taken: never a tile still in the wall.
      const int16_t ind = nextSnapshotImage();
      if (ind < 0) return;
      g.OutPaiInd = ind;
      g.SnapLastOut[size_t(st)] = ind;
      Control& image = tile(ind);
      image.setPlace(QRectF(c.OutX, c.OutY, g.PaiW[size_t(st)], g.PaiH[size_t(st)]));
      image.bringToFront();
      if (!showTile(ind, wallBack(st))) return;
      if (!discardToFront(st)) image.sendToBack();
      if (st == 3) {
        if (g.MyOutNum >= 0 && size_t(g.MyOutNum) < g.MyOutInd.size())
          g.MyOutInd[size_t(g.MyOutNum++)] = ind;
        for (int i : rightSeatRestackOrder(g.MyOutNum)) tile(g.MyOutInd[size_t(i)]).bringToFront();
      }
      g.OutPaiX = c.OutX;
      g.OutPaiY = c.OutY;
      advanceDiscardPlace(g, st);
    }
  }
  // The snapshot says how many tiles each seat discarded, not which one is on offer: none can
  // be claimed.
  g.OutSt = kNoDiscarder;
}

}  // namespace zq
