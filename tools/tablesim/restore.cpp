/*
 * Checks a returning client's claim to its seat and builds the frames that show its hand again.
 * checkReconnect compares the request with the HeldSeat, leaves the stamp to wasSent and returns
 * an empty string when all agree. snapshot turns a SeatView into pairs of kind and tile bytes
 * through exposedTiles and inSortOrder. It writes the head count as given, so a count from
 * parseHeadCounts has to pass through headCountFor first.
 */
#include "restore.h"

#include <QStringList>
#include <algorithm>

namespace tablesim {

namespace {

constexpr int kWallSize = 136;

}  // namespace

bool wasSent(const Stamps& s, int stamp) {
  if (stamp < 1 || stamp > 0xFFFF || s.count <= 0) return false;
  // Stamps run in a ring of 0xFFFF values without 0, hence the modulus. With last 2 and stamp
  // 0xFFFF the distance is 2, which passes once count is at least 3.
  const int back = (s.last - stamp + 0xFFFF) % 0xFFFF;  // how many stamps before the last
  return back < s.count;
}

QString checkReconnect(const Frame& f, const HeldSeat& held) {
  if (value(f, 3) != 0x100 || value(f, 0) || value(f, 1) || value(f, 2) || f[at::seat] ||
      f[at::seq])
    return QStringLiteral("reconnect frame with values %1 %2 %3 %4, seat %5, byte 7 %6")
        .arg(value(f, 0))
        .arg(value(f, 1))
        .arg(value(f, 2))
        .arg(value(f, 3), 0, 16)
        .arg(f[at::seat])
        .arg(f[at::seq]);
  const QByteArray account = textAt(f, 16, 16);
  if (account != held.account)
    return QStringLiteral("reconnect of %1, but the seat is held for %2")
        .arg(accountText(account), accountText(held.account));
  const auto game = static_cast<uint32_t>(getLe(f, at::gameId, 4));
  if (game != held.gameId)
    return QStringLiteral("reconnect to game %1, but the game running is %2")
        .arg(game)
        .arg(held.gameId);
  // An older stamp than the last passes, since frames written before the drop may not have reached
  // the client; stamp 0 fails in wasSent.
  if (!wasSent(held.stamps, stamp(f)))
    return QStringLiteral("reconnect with stamp %1, which was never sent (last %2)")
        .arg(stamp(f))
        .arg(held.stamps.last);
  return {};
}

Frame reconnectAck(bool accepted) { return makeFrame(kReconnectAck, 0, {0, 0, 0, accepted}); }

// The second value is a difference and may be negative: dice 6, 5, 1, 2 give 11 and 3 - 11 = -8,
// wrapped to 60.
Frame handInfo(const HandSetup& h) {
  const auto& d = h.dice;
  return makeFrame(
      kHandInfo, bitOf(h.dealer),
      {d[0] + d[1], ((d[2] + d[3] - d[0] - d[1]) % 68 + 68) % 68, h.wild, h.indicator});
}

Tiles exposedTiles(const std::vector<Meld>& melds) {
  Tiles out;
  for (const Meld& m : melds) {
    if (m.tiles.empty()) continue;
    const int t = m.tiles.front();
    switch (m.op) {
      case kChow: {
        Tiles run = m.tiles;
        std::sort(run.begin(), run.end());
        out.insert(out.end(), run.begin(), run.end());
        break;
      }
      case kPung:
        out.insert(out.end(), 3, t);
        break;
      case kOneTileKong:
        // A pung made a kong by its fourth tile, or a tile laid out alone.
        out.insert(out.end(), m.tiles.size() >= 3 ? 4 : 1, t);
        break;
      default:  // exposed and concealed kongs
        out.insert(out.end(), 4, t);
        break;
    }
  }
  return out;
}

Tiles inSortOrder(Tiles tiles) {
  std::stable_sort(tiles.begin(), tiles.end(), [](int a, int b) {
    if ((a >> 4) != (b >> 4)) return (a >> 4) > (b >> 4);
    return (a & 0xF) < (b & 0xF);
  });
  return tiles;
}

int snapshotTailValue(int tailDraws) {
  // After 2k replacement draws the tail is the upper tile of the k-th stack back (break - 2k),
  // after 2k + 1 its lower tile (break - 2k + 1).
  const int k = tailDraws / 2;
  // 136 is even, so wrapping keeps the parity by which the client picks its formula. Draws 0, 1, 2
  // and 3 give 135, 4, 133 and 2, moving the tail by 0, 1, -2 and -1.
  if (tailDraws % 2 == 0) return ((135 - 2 * k) % 136 + 136) % 136;  // odd: m + 1 = -2k
  return ((4 - 2 * k) % 136 + 136) % 136;                            // even: m - 3 = 1 - 2k
}

std::optional<HeadCounts> parseHeadCounts(const QString& text, QString* error) {
  const QStringList words = text.split(QLatin1Char(','));
  const auto fail = [&](const QString& why) {
    if (error) *error = why;
    return std::nullopt;
  };
  if (words.size() != 4)
    return fail(QStringLiteral("four head counts are needed, for N, W, S and E"));
  HeadCounts counts;
  for (int seat = 0; seat < 4; ++seat) {
    const QString word = words[seat].trimmed();
    bool ok = false;
    const int value = word.toInt(&ok);
    if (!ok || value < -kWallSize || value > kWallSize)
      return fail(QStringLiteral("\"%1\" is no head count").arg(word));
    // The sign is read from the text, as toInt gives 2 for both 2 and +2. So +0 is an offset, 0 a
    // fixed count, and a negative number can only be an offset.
    const bool offset = word.startsWith(QLatin1Char('+')) || word.startsWith(QLatin1Char('-'));
    counts[size_t(seat)] = {value, offset};
  }
  return counts;
}

int headCountFor(const HeadCounts& counts, int seat, int headDraws) {
  const HeadCount& c = counts[size_t(seat)];
  return std::clamp(c.offset ? headDraws + c.value : c.value, 0, kWallSize);
}

Frame snapshot(const SeatView& seat, int headDraws, int tailDraws, QString* cut) {
  Frame f = makeFrame(kSnapshot, seat.seatBit, {0, headDraws, 0, snapshotTailValue(tailDraws)});
  f[at::seq] = static_cast<uint8_t>(std::clamp(seat.discards, 0, 255));
  std::vector<std::pair<int, int>> pairs;  // kind, tile
  for (int t : exposedTiles(seat.melds)) pairs.emplace_back(0x20, t);
  for (int t : inSortOrder(seat.concealed)) pairs.emplace_back(0x10, t);
  // Exposed tiles were added first, so the cut begins with the last concealed tiles in sort order.
  if (pairs.size() > 24) {
    if (cut)
      *cut = QStringLiteral("%1 tiles of %2 do not fit a snapshot: the last %3 are left out")
                 .arg(pairs.size())
                 .arg(seatName(seat.seatBit))
                 .arg(pairs.size() - 24);
    pairs.resize(24);
  }
  for (size_t i = 0; i < pairs.size(); ++i) {
    f[at::payload + 2 * i] = static_cast<uint8_t>(pairs[i].first);
    f[at::payload + 2 * i + 1] = static_cast<uint8_t>(pairs[i].second);
  }
  return f;
}

}  // namespace tablesim
