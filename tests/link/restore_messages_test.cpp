// The restore of a running table: the reconnect answer, the hand info and the four snapshots,
// with the real hand flow and claims. A hand is played from the server's frames, the table it
// shows is compared with the table rebuilt from snapshots of that same hand, play goes on on
// the rebuilt table, and a second restore in the same run must rebuild that table as well.
#include <QRectF>
#include <algorithm>
#include <iterator>
#include <ostream>
#include <set>
#include <string>
#include <tuple>

#include "core/claim_bar.h"
#include "core/command_bar.h"
#include "link/hand_fixture.h"
#include "link/seat_display.h"
#include "support/snapshot_frames.h"
#include "table/claims/claims.h"
#include "table/claims/meld_layout.h"
#include "table/hand_flow/hand_flow.h"
#include "table/hand_flow/hand_geometry.h"

namespace zq::test {
namespace {

using H = ScriptedHand;

constexpr int kWild = 0x16;       // Green
constexpr int kIndicator = 0x15;  // Red

// What a tile image shows: where, which picture, whether it is seen, and its stacking.
struct TileView {
  bool visible = false;
  QRectF place;
  int picture = -1;
  int z = 0;
  bool operator==(const TileView&) const = default;
};

// A visible tile as the player sees it: place and picture, whatever image shows it.
using SeenTile = std::tuple<double, double, double, double, int>;

class RestoreTest : public HandFixture {
 protected:
  RestoreTest() {
    client.services.handFlow = std::make_unique<HandFlow>(client);
    client.services.claims = std::make_unique<Claims>(client);
    handFlow = nullptr;  // the mocks are gone
    claims = nullptr;
    client.MainForm.Pic1.setPlace(QRectF(0, 0, 1024, 768));
    for (Control& t : client.MainForm.MJ_Image) t.setStretch(true);
  }

  GameData& g() { return client.game; }
  Control& tile(int i) { return client.MainForm.MJ_Image[size_t(i)]; }
  int pictureOf(int i) { return entryOf(client.pics.PaiPicID, tile(i)); }

  // Dispatches each frame; a discard's view is counted for the snapshots.
  void play(const std::vector<NetPacket>& frames) {
    for (const NetPacket& f : frames) {
      dispatch(f);
      if (f[kFrameCmd] == Cmd2_DaPai) ++discards[g().OutSt];
    }
  }

  // The hand's start as a table that announces its wild tile: the hand info, then the scripted
  // new hand, deal and first round, and the right seat's draw that lays the own discard down.
  void playToFirstDrop() {
    clearTableForNextHand(client);
    const auto dice = handInfoDice(3, 4, 5, 6);
    dispatch(handInfoFrame(H::E, dice[0], dice[1], kWild, kIndicator));
    const std::vector<HandStep> steps = H::steps();
    for (size_t i = 0; i < 4; ++i) play(steps[i].frames);
    play({handFrame(Cmd5_MoPai, H::E)});
  }

  int headCount() const { return WallIndex(client.game.WallHead - H::kHead); }

  // The snapshot frames a server sends for the table as this client shows it: every seat's
  // concealed codes in slot order (another seat's unknown ones as 0), its discards, the head
  // count and the tail value of a hand without kongs.
  std::vector<NetPacket> snapshotsOfTable() {
    std::vector<NetPacket> frames;
    for (int v = 0; v < kSeatCount; ++v) {
      const SeatInfo& s = g().custom[size_t(v)];
      SeatSnapshotTiles tiles{s.Seat, discards[size_t(v)], headCount(), snapshotTailValue(0)};
      for (int j = s.PaiStart; j < s.PaiStart + s.PaiNum; ++j)
        tiles.concealed.push_back(s.mj[size_t(j)].Value & 0xFF);
      frames.push_back(snapshotFrame(tiles));
    }
    return frames;
  }

  // The reconnect answer, the hand info, the four player infos (the own one with its seat bit)
  // and the snapshots; a spectator gets no reconnect answer.
  void restore(const std::vector<NetPacket>& snapshots) {
    const auto dice = handInfoDice(3, 4, 5, 6);
    std::vector<NetPacket> frames;
    if (!g().IsWatching) frames.push_back(reconnectAckFrame(1));
    frames.push_back(handInfoFrame(H::E, dice[0], dice[1], kWild, kIndicator));
    // Mid-hand nobody is ready; the own record carries its seat bit.
    const PlayerFrame players[] = {
        {H::S, QStringLiteral("小明"), QStringLiteral("m2"), 1, 52000, QStringLiteral("新手"),
         QStringLiteral("雀友"), QStringLiteral("me"), false, 2, 0, 1},
        {H::E, QStringLiteral("东方不败"), QStringLiteral("w3"), 0, 123400, QStringLiteral("高手"),
         QStringLiteral("雀圣"), QStringLiteral("east"), false, 5, 0, 2},
        {H::N, QStringLiteral("北斗"), QStringLiteral("m7"), 1, 800, QStringLiteral("新手"),
         QStringLiteral("雀友"), QStringLiteral("north"), false, 0, 0, 3},
        {H::W, QStringLiteral("西施"), QStringLiteral("w1"), 0, 9900, QStringLiteral("大师"),
         QStringLiteral("雀神"), QStringLiteral("west"), false, 6, 0, 4},
    };
    for (const PlayerFrame& p : players) frames.push_back(playerInfo(p));
    frames.insert(frames.end(), snapshots.begin(), snapshots.end());
    for (const NetPacket& f : frames) dispatch(f);
  }

  // Images of the wall from the head to the tail, with the lower tile under the tail stack.
  std::vector<int> wallImages() {
    std::vector<int> wall;
    for (int i = g().WallHead;; i = WallIndex(i + 1)) {
      wall.push_back(i);
      if (i == g().WallTail) break;
    }
    wall.push_back(WallIndex(g().WallTail + 1));
    return wall;
  }

  // The view and concealed slot showing `image`, or {-1, -1}.
  std::pair<int, int> slotOf(int image) {
    for (int v = 0; v < kSeatCount; ++v) {
      const SeatInfo& s = g().custom[size_t(v)];
      for (int j = std::max<int>(s.PaiStart, 0); j < s.PaiStart + s.PaiNum && j < kSlotCount; ++j)
        if (s.mj[size_t(j)].ind == image) return {v, j};
    }
    return {-1, -1};
  }

  // Every visible tile. A discard (neither in a hand nor in the wall) counts face down, as the
  // snapshot, which names no discarded tile, can only show it. In the running hand another
  // seat's single draw may stand 10 pixels apart from its slot for the rest of the hand; a
  // rebuilt hand stands in its slots, so the running one counts that tile in its slot.
  std::vector<SeenTile> seenTiles(bool running) {
    const std::vector<int> wall = wallImages();
    GameData standing = g();
    setTileSizes(standing, TileSet::Standing);
    std::vector<SeenTile> seen;
    for (int i = 0; i < kTileCount; ++i) {
      if (!tile(i).visible()) continue;
      int picture = pictureOf(i);
      QRectF p = tile(i).place();
      const bool isWall = std::find(wall.begin(), wall.end(), i) != wall.end();
      const auto [view, slot] = slotOf(i);
      if (!isWall && view < 0) picture = wallBack(picture / 36);
      if (running && view > 0) {
        const QRectF inSlot = handSlotRect(standing, view, slot);
        const QPointF apart = p.topLeft() - inSlot.topLeft();
        if (apart == QPointF(-10, 0) || apart == QPointF(0, 10) || apart == QPointF(0, -10))
          p = inSlot;
      }
      seen.emplace_back(p.left(), p.top(), p.width(), p.height(), picture);
    }
    std::sort(seen.begin(), seen.end());
    return seen;
  }

  std::vector<TileView> tileViews() {
    std::vector<TileView> out;
    for (int i = 0; i < kTileCount; ++i)
      out.push_back({tile(i).visible(), tile(i).place(), pictureOf(i), tile(i).z()});
    return out;
  }

  // The table as the rest of the hand goes on from it.
  struct Table {
    std::vector<SeenTile> seen;
    std::vector<TileView> wall;
    std::array<std::vector<int16_t>, kSeatCount> concealed;
    std::array<std::tuple<int16_t, int16_t, int16_t, int16_t, int16_t>, kSeatCount> counters;
    std::array<QPointF, kSeatCount> nextDiscard;
    int16_t head, tail;
  };

  Table table(bool running) {
    Table t;
    t.seen = seenTiles(running);
    for (int i : wallImages()) t.wall.push_back({tile(i).visible(), tile(i).place(), pictureOf(i)});
    for (int v = 0; v < kSeatCount; ++v) {
      const SeatInfo& s = g().custom[size_t(v)];
      for (int j = s.PaiStart; j < s.PaiStart + s.PaiNum; ++j)
        t.concealed[size_t(v)].push_back(s.mj[size_t(j)].Value);
      t.counters[size_t(v)] = {s.PaiStart, s.PaiNum, s.MJ_p, s.Zhuang, s.HongNum};
      t.nextDiscard[size_t(v)] = QPointF(s.OutX, s.OutY);
    }
    t.head = g().WallHead;
    t.tail = g().WallTail;
    return t;
  }

  // The tiles of `a` that `b` does not have, as text.
  static std::string onlyIn(const std::vector<SeenTile>& a, const std::vector<SeenTile>& b) {
    std::vector<SeenTile> d;
    std::set_difference(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(d));
    std::string out;
    for (const auto& [l, t, w, h, p] : d)
      out += "(" + std::to_string(l) + "," + std::to_string(t) + "," + std::to_string(w) + "," +
             std::to_string(h) + ":" + std::to_string(p) + ")";
    return out;
  }

  void expectSameTable(const Table& restored, const Table& live) {
    EXPECT_EQ(restored.head, live.head);
    EXPECT_EQ(restored.tail, live.tail);
    EXPECT_EQ(restored.seen.size(), live.seen.size());
    EXPECT_EQ(restored.seen, live.seen)
        << onlyIn(restored.seen, live.seen) << " | " << onlyIn(live.seen, restored.seen);
    EXPECT_EQ(restored.wall, live.wall);
    for (int v = 0; v < kSeatCount; ++v) {
      SCOPED_TRACE(v);
      EXPECT_EQ(restored.counters[size_t(v)], live.counters[size_t(v)]);
      EXPECT_EQ(restored.nextDiscard[size_t(v)], live.nextDiscard[size_t(v)]);
    }
    // Only the own seat's codes are known to both.
    EXPECT_EQ(restored.concealed[0], live.concealed[0]);
  }

  std::array<int, kSeatCount> discards{};
};

TEST_F(RestoreTest, RestoredTableMatchesTheRunningHandTwiceInOneRun) {
  playToFirstDrop();
  const Table live = table(true);
  ASSERT_EQ(headCount(), 57);  // the deal, five single draws, three in the round, one more

  restore(snapshotsOfTable());
  EXPECT_TRUE(g().g_bReconnected);
  EXPECT_TRUE(g().SnapDone);
  EXPECT_EQ(g().SeatMsgCount, 0);
  expectSameTable(table(false), live);
  // The own hand stands face up in its sorted order.
  const SeatInfo& own = g().custom[0];
  for (int j = own.PaiStart; j < own.PaiStart + own.PaiNum; ++j)
    EXPECT_EQ(pictureOf(own.mj[size_t(j)].ind), 144 + PaiPic(0, own.mj[size_t(j)].Value)) << j;
  EXPECT_TRUE(fake.process.fatalCalls.empty());

  // The hand goes on from the rebuilt table; then the link drops once more.
  play({handFrame(Cmd2_DaPai, H::E, {0, 0, 0, 0x48}), handFrame(Cmd5_MoPai, H::N),
        handFrame(Cmd2_DaPai, H::N, {0, 0, 0, 0x22}), handFrame(Cmd5_MoPai, H::W)});
  ASSERT_EQ(headCount(), 59);
  const Table goneOn = table(true);
  restore(snapshotsOfTable());
  expectSameTable(table(false), goneOn);
  EXPECT_TRUE(fake.process.fatalCalls.empty());
}

// A drop between a discard and the next draw: the restore lays that discard in its row, so the
// draw that follows takes its tile and moves nothing else.
TEST_F(RestoreTest, TheFirstDrawAfterARestoreMovesNoDiscard) {
  playToFirstDrop();
  play({handFrame(Cmd2_DaPai, H::E, {0, 0, 0, 0x48})});
  restore(snapshotsOfTable());
  std::vector<QRectF> before;
  for (const Control& t : client.MainForm.MJ_Image) before.push_back(t.place());
  const int16_t drawn = g().WallHead;

  play({handFrame(Cmd5_MoPai, H::N)});
  for (int i = 0; i < kTileCount; ++i) {
    if (i != drawn) {
      EXPECT_EQ(tile(i).place(), before[size_t(i)]) << i;
    }
  }
  EXPECT_NE(tile(drawn).place(), before[size_t(drawn)]);
  EXPECT_TRUE(fake.process.fatalCalls.empty());
}

// A drop between a discard and its claim: the restore lays every discard face down in its
// rows, and the claim that follows, before any new discard, takes the last discard of the
// nearest seat before the claimer in turn order. That tile leaves its row for the meld (or
// stands beside the own hand for the own win), the discarder's next discard goes where it lay,
// no other tile moves, and the hand plays on. The own seat's claims go through its prompt and
// the claim bar, as a restored player makes them.
struct ClaimCase {
  const char* what;
  int discarder;  // East (the right seat) or West (the left seat)
  int tile;       // its discard
  int claimer;
  int code;
  std::array<int, 3> tiles;  // of the operation message
  int button;                // the own claim's button; -1 for another seat's claim
  bool ownTriple = false;    // the own hand holds three of the discard
};

void PrintTo(const ClaimCase& c, std::ostream* os) { *os << c.what; }

class ClaimAfterRestoreTest : public RestoreTest, public ::testing::WithParamInterface<ClaimCase> {
 protected:
  static NetPacket discard(int seat, int code) {
    return handFrame(Cmd2_DaPai, seat, {0, 0, 0, code});
  }
  static NetPacket draw(int seat, int code = 0) {
    return handFrame(Cmd5_MoPai, seat, {0, 0, 0, code});
  }

  // The hand up to the case's discard, then the restore. For an own kong the own hand holds a
  // third Bamboo 9 in place of its Bamboo 4.
  void discardThenRestore(const ClaimCase& c) {
    playToFirstDrop();
    if (c.discarder == H::E)
      play({discard(H::E, c.tile)});
    else
      play({discard(H::E, 0x48), draw(H::N), discard(H::N, 0x22), draw(H::W),
            discard(H::W, c.tile)});
    std::vector<NetPacket> snapshots = snapshotsOfTable();
    if (c.ownTriple) {
      SeatSnapshotTiles own{H::S, discards[0], headCount(), snapshotTailValue(0)};
      const SeatInfo& s = g().custom[0];
      for (int j = s.PaiStart; j < s.PaiStart + s.PaiNum; ++j) {
        const int code = s.mj[size_t(j)].Value & 0xFF;
        own.concealed.push_back(code == 0x24 ? 0x29 : code);
      }
      snapshots[0] = snapshotFrame(own);
    }
    restore(snapshots);
  }

  struct Seen {
    bool visible;
    QRectF place;
    int picture;
    bool operator==(const Seen&) const = default;
  };
  Seen seen(int i) { return {tile(i).visible(), tile(i).place(), pictureOf(i)}; }
};

TEST_P(ClaimAfterRestoreTest, TheClaimTakesTheLastDiscardOfTheSeatBeforeTheClaimer) {
  const ClaimCase& c = GetParam();
  discardThenRestore(c);
  ASSERT_TRUE(fake.process.fatalCalls.empty());
  const int from = RelativeSeat(g().custom[0].Seat, uint8_t(c.discarder));
  const int by = RelativeSeat(g().custom[0].Seat, uint8_t(c.claimer));
  const SeatInfo& claimer = g().custom[size_t(by)];
  const SeatInfo& discarder = g().custom[size_t(from)];
  const int claimed = g().SnapLastOut[size_t(from)];
  ASSERT_GE(claimed, 0);
  ASSERT_LT(claimed, kTileCount);
  const QRectF claimedPlace = tile(claimed).place();
  ASSERT_EQ(pictureOf(claimed), wallBack(from)) << "the restore laid it face down in its row";
  const int16_t rightCount = g().MyOutNum;

  // What may move: the claimer's standing tiles and the claimed discard.
  std::set<int> moving = {claimed};
  for (int j = claimer.PaiStart; j < claimer.PaiStart + claimer.PaiNum; ++j)
    moving.insert(claimer.mj[size_t(j)].ind);
  std::vector<Seen> before;
  for (int i = 0; i < kTileCount; ++i) before.push_back(seen(i));
  const int mjp = claimer.MJ_p;

  if (c.button >= 0) {
    NetPacket prompt = handFrame(Cmd6_Prompt, H::S, {c.code | Oper_Pass}, {{100, 10}});
    prompt[kFrameSeqByte] = 7;
    dispatch(prompt);
    client.MainForm.Operation[size_t(c.button)].click();
    ASSERT_EQ(g().Oper_Mode, 1) << "the request went out";
  }
  dispatch(handFrame(Cmd7_Operate, c.claimer, {c.code, c.tiles[0], c.tiles[1], c.tiles[2]}));

  EXPECT_TRUE(fake.process.fatalCalls.empty()) << "the claim display ended the program";
  EXPECT_TRUE(tile(claimed).visible());
  EXPECT_EQ(pictureOf(claimed), PaiPic(by, c.tile)) << "the claimed tile lies face up";
  if (c.code == Oper_Chow || c.code == Oper_Pung) {
    EXPECT_EQ(claimer.mj[size_t(mjp)].ind, claimed) << "the meld's third tile";
    GameData meld = g();
    setTileSizes(meld, TileSet::Meld);
    const QPointF at = by == 0 ? ownMeldPlace(meld, mjp) : otherMeldPlace(meld, by, mjp);
    EXPECT_EQ(tile(claimed).place().topLeft(), at);
  } else if (c.code == Oper_ExposedKong) {
    const Control& middle = tile(claimer.mj[size_t(mjp - 1)].ind);
    EXPECT_EQ(tile(claimed).place().topLeft(), QPointF(middle.Left(), middle.Top() - 18))
        << "the fourth tile lies on the middle one";
  } else {
    const SeatInfo& own = g().custom[0];
    const Control& last = tile(own.mj[size_t(own.PaiStart + own.PaiNum - 1)].ind);
    EXPECT_EQ(tile(claimed).place(), QRectF(last.Left() + 48 + 10, own.PaiY, 48, 78))
        << "the winning discard stands beside the own hand";
  }
  EXPECT_EQ((std::pair{discarder.OutX, discarder.OutY}),
            (std::pair{int16_t(claimedPlace.left()), int16_t(claimedPlace.top())}))
      << "the discarder's next discard goes where the claimed one lay";
  EXPECT_EQ(g().MyOutNum, rightCount - (from == 3 ? 1 : 0));
  for (int i = 0; i < kTileCount; ++i) {
    if (!moving.count(i)) {
      EXPECT_EQ(seen(i), before[size_t(i)]) << "tile " << i << " moved";
    }
  }
  if (c.code == Oper_Win) return;

  // Play goes on round the table to the discarder's next discard, which fills the hole.
  std::vector<NetPacket> round;
  if (c.code == Oper_ExposedKong) round.push_back(draw(c.claimer, by == 0 ? 0x86 : 0));
  round.push_back(discard(c.claimer, by == 0 ? 0x87 : 0x82));
  for (int seat = c.claimer;;) {
    seat = seat == H::E ? H::N : seat << 1;  // the next in turn: S, E, N, W
    round.push_back(draw(seat, seat == H::S ? 0x85 : 0));
    if (seat == c.discarder) break;
    round.push_back(discard(seat, seat == H::S ? 0x85 : 0x83));
  }
  play(round);
  const int16_t next = g().custom[size_t(from)].PaiStart + g().custom[size_t(from)].PaiNum - 1;
  play({discard(c.discarder, 0x84)});
  const int laid = g().OutPaiInd;
  EXPECT_EQ(laid, g().custom[size_t(from)].mj[size_t(next)].ind);
  play({draw(c.discarder == H::E ? H::N : H::S, 0x85)});
  EXPECT_EQ(tile(laid).place(), claimedPlace);
  EXPECT_TRUE(fake.process.fatalCalls.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Claims, ClaimAfterRestoreTest,
    ::testing::Values(
        ClaimCase{"the top seat chows the right seat's discard",
                  H::E,
                  0x29,
                  H::N,
                  Oper_Chow,
                  {0x27, 0x28, 0x29},
                  -1},
        ClaimCase{"the top seat pungs it", H::E, 0x29, H::N, Oper_Pung, {0x29, 0x29, 0x29}, -1},
        ClaimCase{
            "the top seat kongs it", H::E, 0x29, H::N, Oper_ExposedKong, {0x29, 0x29, 0x29}, -1},
        ClaimCase{"the own seat chows the left seat's discard",
                  H::W,
                  0x43,
                  H::S,
                  Oper_Chow,
                  {0x41, 0x42, 0x43},
                  Btn_Chow},
        ClaimCase{
            "the own seat pungs it", H::W, 0x29, H::S, Oper_Pung, {0x29, 0x29, 0x29}, Btn_Pung},
        ClaimCase{"the own seat kongs it",
                  H::W,
                  0x29,
                  H::S,
                  Oper_ExposedKong,
                  {0x29, 0x29, 0x29},
                  Btn_Kong,
                  true},
        ClaimCase{"the own seat wins on it", H::W, 0x29, H::S, Oper_Win, {0, 0, 0x29}, Btn_Win}));

// The layout the snapshot gives exposed tiles, from a cleared table at scale 1: the honours
// laid out alone in their columns as the claims display lays them (East first, then Red), a
// kong's fourth tile over the middle one, the concealed tiles after the melds.
TEST_F(RestoreTest, ExposedTilesLoneHonoursAndKongsLieWhereTheTablePutsThem) {
  clearTableForNextHand(client);
  g().WallHead = 100;
  g().WallTail = 98;
  const SeatInfo& top = g().custom[2];
  const int16_t px = top.PaiX, py = top.PaiY;
  // View 2 is North for the own South seat.
  SeatSnapshotTiles north{H::N, 0, 20, 135, {0, 0}, {0x23, 0x15, 0x23, 0x23, 0x23, 0x11}};
  dispatch(snapshotFrame(north));

  // The Red and the East take the first images, the four Wests the next four, the concealed
  // tiles the rest. The lone honours take no meld slot.
  EXPECT_EQ(tile(100).place(), QRectF(px - 34, py, 34, 40));
  EXPECT_EQ(pictureOf(100), 76);
  EXPECT_EQ(tile(101).place(), QRectF(px, py, 34, 40));
  EXPECT_EQ(pictureOf(101), PaiPic(2, 0x11));
  EXPECT_EQ(top.OutNum, 1);
  EXPECT_EQ(top.PosNum1, 1);
  EXPECT_EQ(top.HongNum, 0);
  // Their records lie where a claimed meld keeps its tiles, MJ_p - 2 .. MJ_p, so the next
  // claim of the seat (slots 5 to 7) leaves the kong's three slots alone.
  for (int k = 2; k <= 5; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(top.mj[size_t(k)].typ, PaiTyp_Pung);
    EXPECT_EQ(top.mj[size_t(k)].Value, 0x23);
  }
  EXPECT_EQ(top.mj[2].ind, 102);
  EXPECT_EQ(top.mj[4].ind, 104);
  EXPECT_EQ(top.mj[5].ind, 105);  // the kong's fourth tile: a further exposed tile would go here
  EXPECT_EQ(top.MJ_p, 7);
  // The concealed tiles follow the kong's three slots, as after a kong claimed in play.
  EXPECT_EQ(top.PaiStart, 7);
  EXPECT_EQ(top.PaiNum, 2);
  EXPECT_EQ(tile(102).place(), QRectF(px - 2 * 34, py, 34, 40));
  EXPECT_EQ(tile(104).place(), QRectF(px - 4 * 34, py, 34, 40));
  EXPECT_EQ(tile(105).place().topLeft(), QPointF(tile(103).Left(), tile(103).Top() - 17));
  EXPECT_EQ(pictureOf(105), PaiPic(2, 0x23));
  EXPECT_EQ(tile(106).place(), QRectF(px - 7 * 36, py, 36, 50));
  EXPECT_EQ(tile(107).place(), QRectF(px - 8 * 36, py, 36, 50));
  EXPECT_EQ(pictureOf(107), 79);
  EXPECT_EQ(g().SeatMsgCount, 1);
  EXPECT_EQ(g().SnapWallNum, 8);

  // A second Red of the same seat lies on the first, 18 pixels higher.
  dispatch(snapshotFrame({H::N, 0, 20, 135, {}, {0x15}}));
  EXPECT_EQ(tile(108).place(), QRectF(px - 34, py - 18, 34, 40));
  EXPECT_EQ(top.PosNum1, 2);
}

// A restored seat with an exposed kong keeps as many slots for its concealed tiles as a seat
// that claimed its kong in play (the fourth tile lies on the middle one and takes no slot of
// its own): a full hand with a kong and its drawn tile, ten concealed and then eleven, fits in
// the eighteen slots, and the next draw of the seat no longer ends the program.
TEST_F(RestoreTest, ARestoredKongLeavesTheSlotsOfAFullHand) {
  clearTableForNextHand(client);
  g().WallHead = 100;
  g().WallTail = 98;
  const SeatInfo& top = g().custom[2];
  dispatch(snapshotFrame(
      SeatSnapshotTiles{H::N, 0, 40, 135, std::vector<int>(10, 0), {0x23, 0x23, 0x23, 0x23}}));
  EXPECT_EQ(top.MJ_p, 7);
  EXPECT_EQ(top.PaiStart, 7) << "as after a kong claimed in play";
  EXPECT_EQ(top.PaiNum, 10);

  dispatch(handFrame(Cmd5_MoPai, H::N));
  EXPECT_TRUE(fake.process.fatalReasons.empty())
      << "the draw ended the program: " << fake.process.fatalReasons.front();
  EXPECT_EQ(top.PaiNum, 11);

  // A seat that already holds its drawn tile with a kong exposed is laid too.
  const SeatInfo& right = g().custom[3];
  dispatch(snapshotFrame(
      SeatSnapshotTiles{H::E, 0, 40, 135, std::vector<int>(11, 0), {0x41, 0x41, 0x41, 0x41}}));
  EXPECT_EQ(right.PaiStart, 7);
  EXPECT_EQ(right.PaiNum, 11);
}

// Lone honours a column cannot hold (a fifth Green) make the frame one a server cannot mean: it
// is consumed and changes nothing.
TEST_F(RestoreTest, AFifthLoneHonourIsRefusedWhole) {
  clearTableForNextHand(client);
  g().WallHead = 100;
  g().WallTail = 98;
  dispatch(snapshotFrame({H::N, 0, 20, 135, {}, {0x16, 0x16, 0x16, 0x16, 0x16}}));
  EXPECT_EQ(g().SeatMsgCount, 0);
  EXPECT_EQ(g().custom[2].PosNum2, 0);
  EXPECT_FALSE(tile(100).visible());
  EXPECT_TRUE(fake.process.fatalCalls.empty());
}

// The end of a set: the tail moved by the smallest tail value, the wall from the largest head
// count to the tail shown face down.
TEST_F(RestoreTest, FourthSnapshotShowsTheWallFromTheHeadCountToTheTail) {
  struct Case {
    int head, tail;
    std::array<int, 4> counts, tails;
    int shownFrom, newTail, hidden, extra;
  } cases[] = {
      // The largest head count 22, the smallest tail value 6 (even): the tail grows by 3 and
      // the image before it is hidden.
      {56, 54, {20, 22, 21, 22}, {7, 6, 6, 9}, 78, 57, 56, -1},
      // A head near the end wraps to the start of the wall.
      {130, 128, {10, 10, 10, 10}, {135, 135, 135, 135}, 4, 128, -1, 129},
      // From the tail 0 with an even value 2: the tail is 135 and 134 is hidden.
      {20, 0, {10, 10, 10, 10}, {2, 2, 2, 2}, 30, 135, 134, -1},
  };
  const int seats[4] = {H::S, H::W, H::N, H::E};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.head);
    clearTableForNextHand(client);
    g().WallHead = static_cast<int16_t>(c.head);
    g().WallTail = static_cast<int16_t>(c.tail);
    for (int k = 0; k < 4; ++k) dispatch(snapshotFrame({seats[k], 0, c.counts[k], c.tails[k]}));
    EXPECT_EQ(g().WallTail, c.newTail);
    EXPECT_EQ(g().WallHead, c.shownFrom);
    EXPECT_TRUE(tile(c.shownFrom).visible());
    EXPECT_EQ(pictureOf(c.shownFrom), wallBack(c.shownFrom / 34));
    EXPECT_FALSE(tile(WallIndex(c.shownFrom - 1)).visible());
    if (c.hidden >= 0) {
      EXPECT_FALSE(tile(c.hidden).visible());
    }
    if (c.extra >= 0) {
      EXPECT_TRUE(tile(c.extra).visible());
    }
    EXPECT_EQ(g().SeatMsgCount, 0);
  }
}

// Discards come only from images the head count frees: never the first tile still in the wall.
TEST_F(RestoreTest, DiscardsStopBeforeTheFirstWallTile) {
  clearTableForNextHand(client);
  g().WallHead = 0;
  g().WallTail = 134;
  const int seats[4] = {H::S, H::W, H::N, H::E};
  // Head count 6 with 2 concealed tiles: four images are left for eight discards.
  for (int k = 0; k < 4; ++k)
    dispatch(snapshotFrame(
        {seats[k], 2, 6, 135, k == 0 ? std::vector<int>{0x11, 0x12} : std::vector<int>{}}));
  EXPECT_EQ(g().SnapWallNum, 6);
  EXPECT_EQ(g().WallHead, 6);
  EXPECT_EQ(pictureOf(6), wallBack(0));
  EXPECT_EQ(tile(6).place().size(), QSizeF(36, 50));  // still a wall tile, not a discard
  EXPECT_EQ(pictureOf(2), wallBack(0));               // the own seat's first discard
  EXPECT_EQ(tile(2).place().topLeft(), QPointF(g().custom[0].OutX0, g().custom[0].OutY0));
  EXPECT_EQ(pictureOf(5), wallBack(1));  // the left seat's second
}

// After replacement draws the tiles on the table came from both ends of the wall: the head count's
// images and those the tail passed since the break. Three tail draws from the break's tail 134
// took 134, 135 and 132, leaving the tail at 133 (tail value 2): the set places its tiles on
// exactly those images, and the wall shows every other one from 6 to 133.
TEST_F(RestoreTest, TilesDrawnFromTheTailComeFromTheTailsImages) {
  clearTableForNextHand(client);
  g().WallHead = 0;
  g().WallTail = 134;
  // Head count 6, nine tiles: a kong of Wests for the own seat, two discards on the left, the
  // opposite seat's concealed three.
  const SeatSnapshotTiles frames[] = {{H::S, 0, 6, 2, {0x11}, {0x23, 0x23, 0x23, 0x23}},
                                      {H::W, 2, 6, 2},
                                      {H::N, 0, 6, 2, {0x12, 0x13}},
                                      {H::E, 0, 6, 2}};
  for (const SeatSnapshotTiles& f : frames) dispatch(snapshotFrame(f));

  EXPECT_EQ(g().SnapWallNum, 9);
  EXPECT_EQ(g().WallHead, 6);
  EXPECT_EQ(g().WallTail, 133);
  std::vector<int> placed;
  for (int i = 0; i < kTileCount; ++i) {
    SCOPED_TRACE(i);
    const bool wall = i >= 6 && i <= 133 && i != 132;
    if (wall) {
      EXPECT_TRUE(tile(i).visible());
      EXPECT_EQ(pictureOf(i), wallBack(i / 34));
    } else if (tile(i).visible()) {
      placed.push_back(i);
    }
  }
  EXPECT_EQ(placed, (std::vector<int>{0, 1, 2, 3, 4, 5, 132, 134, 135}));
  // The left seat's two discards lie in its row, face down.
  int discards = 0;
  for (int i : placed) discards += pictureOf(i) == wallBack(1) && tile(i).place().height() < 50;
  EXPECT_EQ(discards, 2);
}

// Head counts that differ within a set leave fewer images than the seats have tiles: each seat
// keeps the tiles that found one, in the order the frames come, no image is handed out twice,
// and the set completes. With the first count 10 and two tail draws, South's twelve images are
// the first ten from the head and the two the tail passed; the larger count of the next frame
// then gives West the head's images in between.
TEST_F(RestoreTest, ASetWithMoreTilesThanImagesKeepsTheTilesThatHaveOne) {
  struct Case {
    std::array<int, 4> counts;
    int tailDraws;
    std::array<int, 4> kept;  // concealed tiles kept: South, West, North, East
    int wallFrom;
  } cases[] = {
      {{20, 22, 21, 22}, 0, {13, 9, 0, 0}, 22},
      {{10, 22, 21, 22}, 2, {12, 12, 0, 0}, 22},
  };
  const std::vector<int> own = {0x11, 0x12, 0x13, 0x21, 0x22, 0x23, 0x24,
                                0x25, 0x26, 0x41, 0x42, 0x43, 0x44};
  const std::vector<int> backs(13, 0), dealer(14, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.counts[0]);
    clearTableForNextHand(client);
    g().WallHead = 0;
    g().WallTail = 134;
    const int tail = snapshotTailValue(c.tailDraws);
    dispatch(snapshotFrame({H::S, 2, c.counts[0], tail, own}));
    dispatch(snapshotFrame({H::W, 2, c.counts[1], tail, backs}));
    dispatch(snapshotFrame({H::N, 2, c.counts[2], tail, backs}));
    dispatch(snapshotFrame({H::E, 2, c.counts[3], tail, dealer}));

    EXPECT_TRUE(fake.process.fatalCalls.empty());
    EXPECT_EQ(g().SeatMsgCount, 0);
    EXPECT_TRUE(g().SnapDone);
    EXPECT_EQ(g().WallHead, c.wallFrom);
    std::vector<int> kept, placed;
    for (int v = 0; v < kSeatCount; ++v) {
      const SeatInfo& s = g().custom[size_t(v)];
      kept.push_back(s.PaiNum);
      for (int j = s.PaiStart; j < s.PaiStart + s.PaiNum; ++j) {
        placed.push_back(s.mj[size_t(j)].ind);
        EXPECT_TRUE(tile(s.mj[size_t(j)].ind).visible()) << v << " " << j;
      }
    }
    EXPECT_EQ(kept, std::vector<int>(c.kept.begin(), c.kept.end()));
    // Every image the set handed out stands in exactly one slot; none is a wall tile.
    std::vector<int> handedOut;
    for (int i = 0; i < kTileCount; ++i)
      if (g().SnapImageUsed.test(size_t(i))) handedOut.push_back(i);
    std::sort(placed.begin(), placed.end());
    EXPECT_EQ(placed, handedOut);
    EXPECT_EQ(int(handedOut.size()), c.counts[1] + c.tailDraws);
    EXPECT_EQ(pictureOf(c.wallFrom), wallBack(0));
  }
}

// A restored kong's fourth tile lies on the kong's middle tile, also when the images of its
// tiles are not neighbours: with the head count 6 and one replacement draw, East's four Wests
// take images 3, 4, 5 and 134, and 134 lies on 4.
TEST_F(RestoreTest, ARestoredKongsFourthTileLiesOnItsMiddleTile) {
  clearTableForNextHand(client);
  g().WallHead = 0;
  g().WallTail = 134;
  const int tail = snapshotTailValue(1);
  dispatch(snapshotFrame({H::S, 0, 6, tail, {0x11, 0x12, 0x13}}));
  dispatch(snapshotFrame({H::W, 0, 6, tail}));
  dispatch(snapshotFrame({H::N, 0, 6, tail}));
  dispatch(snapshotFrame({H::E, 0, 6, tail, {}, {0x23, 0x23, 0x23, 0x23}}));

  const SeatInfo& east = g().custom[3];
  EXPECT_EQ(east.mj[2].ind, 3);
  EXPECT_EQ(east.mj[4].ind, 5);
  EXPECT_EQ(east.mj[5].ind, 134);
  EXPECT_EQ(tile(134).place().topLeft(), QPointF(tile(4).Left(), tile(4).Top() - 17));
  EXPECT_EQ(pictureOf(134), PaiPic(3, 0x23));
  EXPECT_TRUE(fake.process.fatalCalls.empty());
}

// A spectator brought up to date twice in one run: the first time its fourth player info seats
// it and breaks the wall; the second time its player infos only update the seats, and the hand
// info breaks the wall of the hand again and marks the dealer, as for a player.
TEST_F(RestoreTest, AWatchersSecondRestoreStartsAgainFromTheWallBreak) {
  g().IsWatching = true;
  for (SeatInfo& s : g().custom) s.Seat = 0;
  g().Detail[0].uidnum = 1;  // the player "me" at South
  std::vector<NetPacket> snapshots;
  for (int seat : {H::S, H::W, H::N, H::E}) snapshots.push_back(snapshotFrame({seat, 0, 20, 135}));
  for (int round = 1; round <= 2; ++round) {
    SCOPED_TRACE(round);
    restore(snapshots);
    EXPECT_EQ(g().custom[0].Seat, H::S);
    EXPECT_EQ(g().WallHead, WallIndex(H::kHead + 20));
    EXPECT_EQ(g().WallTail, H::kHead - 2);
    EXPECT_EQ(g().custom[3].Zhuang, -1) << "East, at the right, deals";
    // The hand goes on before the next restore.
    g().WallHead = 77;
    g().WallTail = 30;
  }
  EXPECT_TRUE(fake.process.fatalCalls.empty());
}

// Frames a server cannot mean are consumed and change nothing, before and inside a set.
TEST_F(RestoreTest, MalformedSnapshotsChangeNothing) {
  clearTableForNextHand(client);
  g().WallHead = 40;
  g().WallTail = 38;
  dispatch(snapshotFrame({H::S, 1, 30, 135, {0x11, 0x12}}));
  std::vector<int> many(15, 0x11), melds15(15, 0x21), reds17(17, 0x15), ten(10, 0x22);
  const struct {
    const char* what;
    SeatSnapshotTiles tiles;
  } cases[] = {
      {"no seat bit", {0, 0, 30, 135, {0x11}}},
      {"two seat bits", {3, 0, 30, 135, {0x11}}},
      {"concealed code outside the set", {H::W, 0, 30, 135, {0x1A}}},
      {"exposed tile 0", {H::W, 0, 30, 135, {}, {0}}},
      {"exposed suit 3", {H::W, 0, 30, 135, {}, {0x35}}},
      {"fifteen concealed", {H::W, 0, 30, 135, many}},
      {"head count beyond the wall", {H::W, 0, 200, 135, {0x11}}},
      {"more melds than slots", {H::W, 0, 30, 135, {}, melds15}},
      {"seventeen Reds laid alone", {H::W, 0, 30, 135, {}, reds17}},
      {"melds and concealed beyond 18 slots", {H::W, 0, 30, 135, ten, ten}},
      {"a bad code after good ones", {H::W, 0, 30, 135, {0x11}, {}, {{0x20, 0x99}}}},
  };
  const std::vector<TileView> before = tileViews();
  const auto seatsBefore = g().custom;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    dispatch(snapshotFrame(c.tiles));
    EXPECT_EQ(tileViews(), before);
    EXPECT_EQ(g().SeatMsgCount, 1);
    EXPECT_EQ(g().SnapWallNum, 2);
    for (int v = 0; v < kSeatCount; ++v) {
      EXPECT_EQ(g().custom[size_t(v)].PaiStart, seatsBefore[size_t(v)].PaiStart);
      EXPECT_EQ(g().custom[size_t(v)].PaiNum, seatsBefore[size_t(v)].PaiNum);
      EXPECT_EQ(g().custom[size_t(v)].MJ_p, seatsBefore[size_t(v)].MJ_p);
      EXPECT_EQ(g().custom[size_t(v)].HongNum, seatsBefore[size_t(v)].HongNum);
    }
  }
  EXPECT_TRUE(fake.process.fatalCalls.empty());
}

TEST_F(RestoreTest, AcceptedAnswerBringsTheLinkBackAndStopsTheStartAnimation) {
  client.MainForm.Sysmsg[1].addLine(QStringLiteral("old"));
  g().ReconnectFlag = false;
  g().IsStarting = true;
  client.MainForm.Timer_ani->start(1500);
  client.MainForm.Timer_aniTag = QStringLiteral("3");
  for (Control& p : client.MainForm.Picture_ani) p.show();
  dispatch(reconnectAckFrame(1));
  EXPECT_EQ(client.MainForm.Sysmsg[0].state().lines,
            QStringList{QStringLiteral("正在重连服务器，请等待...！")});
  EXPECT_TRUE(client.MainForm.Sysmsg[1].state().lines.isEmpty());
  EXPECT_TRUE(g().ReconnectFlag);
  EXPECT_TRUE(g().g_bReconnected);
  EXPECT_TRUE(client.link.timers.SendFlg);
  EXPECT_FALSE(g().IsStarting);
  EXPECT_EQ(client.MainForm.Timer_aniTag, QStringLiteral("0"));
  for (Control& p : client.MainForm.Picture_ani) EXPECT_FALSE(p.visible());
  EXPECT_TRUE(fake.process.fatalCalls.empty());
}

TEST_F(RestoreTest, RefusedAnswerShowsTheBoxAndEndsThroughTheHall) {
  for (int refused : {0, 2}) {
    fake.messageBox.boxes.clear();
    fake.process.fatalCalls.clear();
    dispatch(reconnectAckFrame(refused));
    ASSERT_EQ(fake.messageBox.boxes.size(), 1u);
    EXPECT_EQ(fake.messageBox.boxes[0].second,
              QStringLiteral("重连服务器失败，退出后请重新入座！"));
    EXPECT_EQ(fake.process.fatalCalls, std::vector<bool>{true});
  }
}

TEST_F(RestoreTest, HandInfoClearsTheTableAndBreaksTheWallOfTheRunningHand) {
  g().WallHead = 113;  // where the hand had got to when the link dropped
  g().WallTail = 54;
  g().SeatMsgCount = 2;
  const auto dice = handInfoDice(3, 4, 5, 6);
  MsgInfo info = dispatch(handInfoFrame(0x18, dice[0], dice[1], 0x15, 0x14));
  EXPECT_EQ(info.Seat, H::E);
  EXPECT_EQ(client.MainForm.Zhuang.caption(), QStringLiteral("东"));
  EXPECT_TRUE(client.MainForm.Zhuang.visible());
  EXPECT_TRUE(client.MainForm.Host.visible());
  EXPECT_EQ(g().WildTile, 0x15);
  EXPECT_EQ(g().FanPai, 0x14);
  EXPECT_EQ(g().ZhuangSeat, H::E);
  EXPECT_TRUE(g().DeskCleared);
  EXPECT_EQ(g().SeatMsgCount, 0);
  EXPECT_EQ(g().WallHead, H::kHead);
  EXPECT_EQ(g().WallTail, H::kHead - 2);
  EXPECT_EQ(g().custom[3].Zhuang, -1);
  for (int b = 0; b < 3; ++b) {
    EXPECT_FALSE(client.MainForm.AnNiu[size_t(b)].enabled()) << b;
    EXPECT_EQ(g().AnNiuFlag[size_t(b)], -1) << b;
  }
  for (int i = 0; i < kTileCount; ++i) EXPECT_FALSE(tile(i).visible()) << i;

  // A wild tile that is no tile: the frame is ignored.
  dispatch(handInfoFrame(H::N, 2, 2, 0x1A, 0x14));
  EXPECT_EQ(g().ZhuangSeat, H::E);
  EXPECT_EQ(g().WildTile, 0x15);
}

}  // namespace
}  // namespace zq::test
