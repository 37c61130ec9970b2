#pragma once
// Bringing a client back to its running hand after its connection dropped: the checks of its
// reconnect frame, and the frames that describe the hand again - the acknowledgement, the hand
// info and one snapshot per seat (exposed and concealed tiles, how many discards lie in its
// rows, how far the wall's head and tail have been taken).
#include <QByteArray>
#include <QString>
#include <array>
#include <optional>
#include <vector>

#include "frame.h"
#include "rules.h"
#include "wall.h"

namespace tablesim {

// The stamps a connection has put on its frames: the last one and how many in all. A seat
// keeps counting across its connections, so that a client that comes back goes on with the
// stamps it knows.
struct Stamps {
  int last = 0;
  int64_t count = 0;
};

// What the table keeps of a client whose connection it dropped, to know it again.
struct HeldSeat {
  int seat = -1;
  QByteArray account;
  uint32_t gameId = 0;
  Stamps stamps;
};

// Whether `stamp` is one of the stamps counted in `s` (1..0xFFFF, wrapping back to 1).
bool wasSent(const Stamps& s, int stamp);

// Empty when the reconnect frame names the held seat's account, the running game and a stamp
// the seat was sent; else what is wrong. The key is the session's to check.
QString checkReconnect(const Frame& f, const HeldSeat& held);

// The acknowledgement: value(3) 1 accepted, 0 refused.
Frame reconnectAck(bool accepted);

// The hand info, at the hand start and in a restore: the dealer's seat bit, the first two dice
// together and the stacks the other two add (mod 68), the wild tile and the indicator.
Frame handInfo(const HandSetup& h);

// One seat of the running hand as a snapshot shows it.
struct SeatView {
  int seatBit = 0;
  std::vector<Meld> melds;
  Tiles concealed;
  int discards = 0;  // tiles still lying in the seat's discard rows
};

// The exposed tiles of a seat's melds, meld by meld: a chow's three in order, a pung's three,
// every kong's four (a concealed one too: the snapshot has no face-down meld), a tile laid
// out alone once.
Tiles exposedTiles(const std::vector<Meld>& melds);

// Tiles in the client's sort order: suit bit descending, then face ascending.
Tiles inSortOrder(Tiles tiles);

// The tail value of a snapshot for `tailDraws` replacement draws: the client moves its tail
// from the break by m + 1 (m odd) or m - 3 (m even), modulo 136, and the value is chosen so
// that this lands where the draws left the tail.
int snapshotTailValue(int tailDraws);

// The head count a seat's snapshot carries: the tiles really drawn from the head plus an offset
// (0 by default), or a count of its own. A server whose counts differ within a set, or fall
// short of the tiles on the table, is played this way.
struct HeadCount {
  int value = 0;
  bool offset = true;
};
using HeadCounts = std::array<HeadCount, 4>;  // by seat index: N, W, S, E

// Reads four head counts, by seat N, W, S, E, separated by commas: a plain number is the count
// itself, a signed one (+2, -3) an offset from the true count. On a fault returns nothing and
// says why.
std::optional<HeadCounts> parseHeadCounts(const QString& text, QString* error);

// The head count the snapshot of `seat` carries when `headDraws` tiles have left the head,
// kept within the wall (0..136).
int headCountFor(const HeadCounts& counts, int seat, int headDraws);

// The snapshot of one seat. `headDraws` tiles have left the wall at its head, `tailDraws` at
// its tail. More than 24 tiles do not fit the frame: the rest is cut and `cut` says so.
Frame snapshot(const SeatView& seat, int headDraws, int tailDraws, QString* cut = nullptr);

}  // namespace tablesim
