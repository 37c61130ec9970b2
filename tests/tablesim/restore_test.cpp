// The restore of a dropped client: the tail value and head count put the client's wall where
// the server's is, the snapshot frame's bytes, the checks of a reconnect frame, and whole hands
// at the table with drops at given turns, each answered by the restore frames that describe the
// running hand and followed by the rest of the hand.
#include "restore.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "goods_server.h"
#include "table.h"
#include "table_fakes.h"

namespace tablesim {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// The wall places the client shows after a snapshot set, computed as the client does: from
// the break `head` (tail two places before it), the head count and the tail value.
std::set<int> clientWall(int head, int headCount, int m) {
  int tail = (head + 134) % 136;
  tail = m % 2 ? (tail + m + 1) % 136 : ((tail + m - 3) % 136 + 136) % 136;
  std::set<int> shown;
  for (int p = (head + headCount) % 136;; p = (p + 1) % 136) {
    shown.insert(p);
    if (p == tail) break;
  }
  if (m % 2 == 0) shown.erase((tail + 135) % 136);
  if (m % 2 == 1) shown.insert((tail + 1) % 136);
  return shown;
}

// The wall places that still hold a tile when `headDraws` left from the break on and
// `tailDraws` from the tail (upper then lower tile of each stack, stacks going backwards).
std::set<int> wallLeft(int head, int headDraws, int tailDraws) {
  std::set<int> left;
  for (int p = 0; p < 136; ++p) left.insert(p);
  for (int i = 0; i < headDraws; ++i) left.erase((head + i) % 136);
  int tail = (head + 134) % 136;
  for (int i = 0; i < tailDraws; ++i) {
    left.erase(tail);
    tail = tail % 2 == 0 ? tail + 1 : (tail + 133) % 136;
  }
  return left;
}

TEST(RestoreTest, TheClientsWallMatchesTheTilesLeft) {
  for (int head : {0, 24, 82, 134})
    for (int tailDraws = 0; tailDraws <= 12; ++tailDraws)
      for (int headDraws = 53; headDraws + tailDraws <= 128; headDraws += 5) {
        SCOPED_TRACE(QStringLiteral("break %1, head %2, tail %3")
                         .arg(head)
                         .arg(headDraws)
                         .arg(tailDraws)
                         .toStdString());
        const int m = snapshotTailValue(tailDraws);
        ASSERT_GE(m, 0);
        ASSERT_LE(m, 255) << "the tail value is one byte";
        ASSERT_EQ(clientWall(head, headDraws, m), wallLeft(head, headDraws, tailDraws));
      }
}

TEST(RestoreTest, ASnapshotCarriesTheSeatsTilesInItsPairs) {
  SeatView v;
  v.seatBit = 8;
  v.melds = {{kChow, {0x43, 0x44, 0x42}},
             {kPung, {0x29, 0x29, 0x29}},
             {kOneTileKong, {0x15}},
             {kOneTileKong, {0x81, 0x81, 0x81}},
             {kConcealedKong, {0x17}}};
  v.concealed = {0x85, 0x11, 0x23, 0x41};
  v.discards = 7;
  QString cut;
  const Frame f = snapshot(v, 70, 3, &cut);
  EXPECT_TRUE(cut.isEmpty());
  EXPECT_EQ(command(f), kSnapshot);
  EXPECT_EQ(seatBit(f), 8);
  EXPECT_EQ(seqByte(f), 7) << "discards in the rows";
  EXPECT_EQ(value(f, 0), 0);
  EXPECT_EQ(value(f, 1), 70) << "head count";
  EXPECT_EQ(value(f, 2), 0);
  EXPECT_EQ(value(f, 3), snapshotTailValue(3));
  const std::vector<std::pair<int, int>> want = {
      {0x20, 0x42}, {0x20, 0x43}, {0x20, 0x44},                // the chow, in order
      {0x20, 0x29}, {0x20, 0x29}, {0x20, 0x29},                // the pung
      {0x20, 0x15},                                            // Red laid alone
      {0x20, 0x81}, {0x20, 0x81}, {0x20, 0x81}, {0x20, 0x81},  // a pung made a kong
      {0x20, 0x17}, {0x20, 0x17}, {0x20, 0x17}, {0x20, 0x17},  // a concealed kong, face up
      {0x10, 0x85}, {0x10, 0x41}, {0x10, 0x23}, {0x10, 0x11},  // suit bit down, face up
  };
  for (size_t i = 0; i < 24; ++i) {
    SCOPED_TRACE(i);
    const std::pair<int, int> got{f[16 + 2 * i], f[17 + 2 * i]};
    const std::pair<int, int> none{0, 0};
    EXPECT_EQ(got, i < want.size() ? want[i] : none);
  }
  for (size_t b = 64; b < 272; ++b) ASSERT_EQ(f[b], 0) << "byte " << b;

  SeatView full;
  full.seatBit = 1;
  full.melds = {{kExposedKong, {0x11, 0x11, 0x11}},
                {kExposedKong, {0x12, 0x12, 0x12}},
                {kExposedKong, {0x13, 0x13, 0x13}},
                {kExposedKong, {0x14, 0x14, 0x14}}};
  full.concealed = Tiles(10, 0x21);
  const Frame cutFrame = snapshot(full, 60, 0, &cut);
  EXPECT_THAT(cut.toStdString(), HasSubstr("26 tiles"));
  EXPECT_EQ(cutFrame[16 + 2 * 23], 0x10) << "24 pairs, no more";
}

TEST(RestoreTest, AReconnectFrameIsCheckedAgainstTheHeldSeat) {
  const HeldSeat held{2, "me", 1005, {300, 300}};
  const auto frame = [](const char* account, uint32_t game, int stampValue) {
    Frame f = makeFrame(kReconnect, 0, {0, 0, 0, 0x100});
    putText(f, 16, 16, account);
    putText(f, 32, 228, "key");
    putLe(f, at::gameId, game, 4);
    setStamp(f, stampValue);
    return f;
  };
  EXPECT_EQ(checkReconnect(frame("me", 1005, 300), held), QString());
  EXPECT_EQ(checkReconnect(frame("me", 1005, 1), held), QString()) << "the first stamp";
  Frame seated = frame("me", 1005, 300);
  seated[at::seat] = 4;
  const std::pair<Frame, const char*> faults[] = {
      {frame("you", 1005, 300), "held for me"},
      {frame("me", 1006, 300), "game 1006"},
      {frame("me", 1005, 301), "stamp 301"},
      {frame("me", 1005, 0), "stamp 0"},
      {makeFrame(kReconnect, 0, {0, 0, 0, 0}), "values"},
      {seated, "seat 4"},
  };
  for (const auto& [f, why] : faults) {
    SCOPED_TRACE(why);
    EXPECT_THAT(checkReconnect(f, held).toStdString(), HasSubstr(why));
  }
  // Stamps wrap from 0xFFFF to 1: the last 10 sent end at 3.
  const Stamps wrapped{3, 10};
  EXPECT_TRUE(wasSent(wrapped, 0xFFFF));
  EXPECT_TRUE(wasSent(wrapped, 0xFFF9));
  EXPECT_FALSE(wasSent(wrapped, 0xFFF8));
  EXPECT_FALSE(wasSent(wrapped, 4));
}

// The head counts a restore's snapshots carry when a test plays a server whose counts differ
// within a set: a plain number is the count, a signed one an offset from the true count (60
// here), every result within the wall; anything else is refused.
TEST(RestoreTest, HeadCountsAreCountsOrOffsetsFromTheTrueCount) {
  const struct {
    const char* text;
    std::optional<std::array<int, 4>> counts;
  } cases[] = {
      {"20,22,21,22", std::array{20, 22, 21, 22}},
      {"-3, -1,+0,-1", std::array{57, 59, 60, 59}},
      {"0,+2,-70,136", std::array{0, 62, 0, 136}},
      {"20,22,21", std::nullopt},
      {"20,22,21,22,1", std::nullopt},
      {"20,22,x,22", std::nullopt},
      {"20,22,,22", std::nullopt},
      {"137,0,0,0", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    QString error;
    const auto heads = parseHeadCounts(QString::fromLatin1(c.text), &error);
    ASSERT_EQ(heads.has_value(), c.counts.has_value());
    if (!heads) {
      EXPECT_FALSE(error.isEmpty());
      continue;
    }
    for (int seat = 0; seat < 4; ++seat)
      EXPECT_EQ(headCountFor(*heads, seat, 60), (*c.counts)[size_t(seat)]) << seat;
  }
  for (int seat = 0; seat < 4; ++seat) EXPECT_EQ(headCountFor(HeadCounts{}, seat, 60), 60);
}

class TableRestoreTest : public ::testing::Test {
 protected:
  void build(const char* scenario, HeadCounts heads = {}) {
    TableOptions o;
    o.restoreHeads = heads;
    o.silenceMs = silenceMs;
    o.seed = 11;
    o.turnSeconds = 3;
    o.hands = hands;
    QString error;
    o.scenario = parseScenario(QString::fromLatin1(scenario), &error);
    ASSERT_TRUE(o.scenario) << error.toStdString();
    table = std::make_unique<Table>(o, clock);
    table->protocolError = [this](int, const QString& why) { errors.push_back(why.toStdString()); };
    table->note = [this](const QString& line) { notes.push_back(line.toStdString()); };
    table->finished = [this] { finished = true; };
    seat = table->join("me", clients.back().get());
    ASSERT_GE(seat, 0);
    me = bitOf(seat);
  }
  ScriptedClient& client() { return *clients.back(); }

  // Plays the client's prompts as its time-out does until the table drops it (true) or the
  // hand is over (false).
  bool playUntilDropped() {
    for (int i = 0; i < 20000; ++i) {
      ScriptedClient& c = client();
      if (c.dropped) return true;
      for (; seen < c.frames.size(); ++seen) {
        const Frame& f = c.frames[seen];
        if (command(f) == kPrompt && seatBit(f) == me) {
          ++seen;
          answerByTimeOut(f);
          break;
        }
      }
      if (seen < c.frames.size()) continue;
      if (!clock.step()) return false;
    }
    return false;
  }
  void answerByTimeOut(const Frame& prompt) { playByTimeOut(*table, seat, me, prompt); }

  // The client comes back on a new connection that goes on with the old one's stamps.
  void reconnect() {
    const Stamps before = client().stamps();
    clients.push_back(std::make_unique<ScriptedClient>());
    client().goOnFrom(before);
    seen = 0;
    table->rejoin(&client());
  }

  int silenceMs = 0;
  int hands = 1;
  StepScheduler clock;
  std::vector<std::unique_ptr<ScriptedClient>> clients = [] {
    std::vector<std::unique_ptr<ScriptedClient>> v;
    v.push_back(std::make_unique<ScriptedClient>());
    return v;
  }();
  std::unique_ptr<Table> table;
  std::vector<std::string> errors, notes;
  bool finished = false;
  int seat = -1, me = 0;
  size_t seen = 0;
};

TEST_F(TableRestoreTest, EachDropIsAnsweredByTheRunningHandAndPlayGoesOn) {
  build("seat S\ndealer E\ndrop 6 13\n");
  Frame handStart{};
  for (int drop = 1; drop <= 2; ++drop) {
    SCOPED_TRACE(drop);
    ASSERT_TRUE(playUntilDropped()) << "the scenario drops the client at turns 6 and 13";
    if (drop == 1) handStart = client().of(kHandInfo).at(0);
    ASSERT_NE(table->held(), nullptr);
    const HeldSeat held = *table->held();
    EXPECT_EQ(held.seat, seat);
    EXPECT_EQ(held.account, QByteArray("me"));
    EXPECT_EQ(held.stamps.last, client().stamps().last);
    ScriptedClient stranger;
    EXPECT_EQ(table->join("me", &stranger), -1) << "a fresh login does not take the held seat";

    // The robots wait: time runs on, and nothing happens at the table.
    const size_t wall = table->wallLeft();
    for (int i = 0; i < 50 && clock.step();) ++i;
    EXPECT_EQ(table->wallLeft(), wall);

    reconnect();
    EXPECT_EQ(table->held(), nullptr);
    const std::vector<int> cmds = client().commands();
    ASSERT_GE(cmds.size(), 11u);
    EXPECT_THAT(std::vector<int>(cmds.begin(), cmds.begin() + 11),
                ElementsAre(kReconnectAck, kHandInfo, kUserInfo, kUserInfo, kUserInfo, kUserInfo,
                            kSnapshot, kSnapshot, kSnapshot, kSnapshot, kPrompt));
    EXPECT_EQ(value(client().frames[0], 3), 1) << "accepted";
    EXPECT_EQ(stamp(client().frames[0]), held.stamps.last % 0xFFFF + 1) << "stamps go on";

    // Every tile out of the wall is in a seat's snapshot, once.
    int placed = 0;
    for (int s = 0; s < 4; ++s) {
      const Frame& snap = client().frames[size_t(6 + s)];
      EXPECT_EQ(seatBit(snap), bitOf(s));
      EXPECT_EQ(value(snap, 1), table->headDraws());
      EXPECT_EQ(value(snap, 3), snapshotTailValue(table->tailDraws()));
      EXPECT_EQ(seqByte(snap), table->discardsOf(s));
      Tiles concealed, exposed;
      for (int i = 0; i < 24; ++i) {
        const int kind = snap[size_t(16 + 2 * i)] >> 4, tile = snap[size_t(17 + 2 * i)];
        (kind == 1 ? concealed : exposed).push_back(tile);
        if (kind == 0) exposed.pop_back();
      }
      EXPECT_EQ(concealed, inSortOrder(table->handOf(s)));
      EXPECT_EQ(exposed, exposedTiles(table->meldsOf(s)));
      placed += int(concealed.size() + exposed.size()) + seqByte(snap);
    }
    EXPECT_EQ(placed, table->headDraws() + table->tailDraws());
    EXPECT_EQ(136 - int(table->wallLeft()), table->headDraws() + table->tailDraws());
    EXPECT_EQ(client().frames[1], [&] {
      Frame f = handStart;
      setStamp(f, stamp(client().frames[1]));
      return f;
    }()) << "the hand info of the hand's start";
  }
  // The hand plays on to its end with the client back.
  EXPECT_FALSE(playUntilDropped());
  EXPECT_EQ(table->handsPlayed(), 1);
  EXPECT_EQ(table->restores(), 2);
  EXPECT_THAT(errors, IsEmpty());
}

// A drop right after a discard that a robot claims: West deals and discards its lone North,
// and the connection drops before anyone may claim it. The restore shows that discard in
// West's rows; then the claims on it are decided, East pungs it, and the hand plays on.
TEST_F(TableRestoreTest, ADropAfterADiscardIsAnsweredByTheHandThenTheClaimsOnIt) {
  build(
      "seat S\ndealer W\nindicator 9d\n"
      "hand W 2c 3c 4c 5c 6c 7c 2b 3b 4b 5b 6b 8d 8d N\n"
      "hand E N N 1b 2b 3b 7c 8c 9c W W 9d 9d 8b\n"
      "hand S 1d 3d 5d 7d 2c 4c 6c 8c 1b 3b 5b 7b S\n"
      "drop-discard 1\n");
  const int west = 1, east = 3;
  ASSERT_TRUE(playUntilDropped());
  const Frame lastSeen = client().frames.back();
  EXPECT_EQ(command(lastSeen), kDiscard) << "the discard went out before the drop";
  EXPECT_EQ(value(lastSeen, 3), 0x14);
  EXPECT_THAT(client().of(kOperate), IsEmpty());

  reconnect();
  const std::vector<int> cmds = client().commands();
  ASSERT_GE(cmds.size(), 10u);
  EXPECT_THAT(std::vector<int>(cmds.begin(), cmds.begin() + 10),
              ElementsAre(kReconnectAck, kHandInfo, kUserInfo, kUserInfo, kUserInfo, kUserInfo,
                          kSnapshot, kSnapshot, kSnapshot, kSnapshot));
  EXPECT_EQ(seqByte(client().of(kSnapshot).at(size_t(west))), 1) << "the discard in West's rows";

  // The robots decide the claims once the client is back.
  while (client().of(kOperate).empty() && clock.step()) {
  }
  const std::vector<Frame> ops = client().of(kOperate);
  ASSERT_FALSE(ops.empty());
  EXPECT_EQ(seatBit(ops[0]), bitOf(east));
  EXPECT_EQ(value(ops[0], 0), kPung);
  EXPECT_EQ(value(ops[0], 3), 0x14);
  EXPECT_EQ(table->discardsOf(west), 0) << "the claimed discard left West's rows";

  EXPECT_FALSE(playUntilDropped());
  EXPECT_EQ(table->handsPlayed(), 1);
  EXPECT_EQ(table->restores(), 1);
  EXPECT_THAT(errors, IsEmpty());
}

// A held seat whose client does not come back is given up once the silence is over, and so is
// one whose client's reconnect was refused at once: its next login is seated for a new hand.
TEST_F(TableRestoreTest, AHeldSeatNobodyComesBackToIsGivenUp) {
  silenceMs = 20000;
  build("seat S\ndealer E\ndrop 6\n");
  ASSERT_TRUE(playUntilDropped());
  const int64_t dropped = clock.now();
  ScriptedClient again;
  EXPECT_EQ(table->join("me", &again), -1) << "the seat is held";
  while (table->held() && clock.step()) {
  }
  EXPECT_EQ(table->held(), nullptr);
  EXPECT_GE(clock.now() - dropped, 20000);
  EXPECT_THAT(notes.back(), HasSubstr("no reconnect 20000 ms after the drop"));
  EXPECT_EQ(table->join("me", &again), seat);
  while (again.of(kDeal).empty() && clock.step()) {
  }
  EXPECT_EQ(again.of(kDeal).size(), 1u) << "a new hand for the client";

  // The first hand's scenario drops it again; its reconnect is refused this time.
  clients.push_back(std::make_unique<ScriptedClient>());
  seen = 0;
  table->leave(seat);
  ASSERT_EQ(table->join("me", &client()), seat);
  ASSERT_TRUE(playUntilDropped());
  ASSERT_NE(table->held(), nullptr);
  table->giveUpHeld(QStringLiteral("its client's reconnect was refused"));
  EXPECT_EQ(table->held(), nullptr);
  EXPECT_EQ(table->silences(), 2);
  ScriptedClient third;
  EXPECT_EQ(table->join("me", &third), seat);
  EXPECT_THAT(errors, IsEmpty());
}

// Every seat's gold as the client counts it from what it is told: the player infos set it, a
// settlement moves it by its change, the gold messages beside the game by theirs (91 the own,
// 92 another seat's), never below 0.
class GoldCount {
 public:
  explicit GoldCount(QByteArray own) : own_(std::move(own)) {}
  void see(const Frame& f) {
    switch (command(f)) {
      case kSeatName:
        accountOf_[seatBit(f)] = textAt(f, 16, 16);
        break;
      case kUserInfo:
        gold[textAt(f, 168, 16)] = int64_t(getLe(f, 96, 8));
        break;
      case kSettle:
        move(accountOf_[seatBit(f)], int64_t(getLe(f, 36, 8)), f[44] == 2);
        break;
      case kMyGold:
        move(own_, int64_t(getLe(f, 17, 8)), f[16] != 0);
        break;
      case kSeatGold:
        if (textAt(f, 25, 17) != own_) move(textAt(f, 25, 17), int64_t(getLe(f, 17, 8)), f[16]);
        break;
      default:
        break;
    }
  }
  std::map<QByteArray, int64_t> gold;

 private:
  void move(const QByteArray& account, int64_t amount, bool down) {
    if (gold.count(account))
      gold[account] = std::max<int64_t>(0, gold[account] + (down ? -amount : amount));
  }
  QByteArray own_;
  std::map<int, QByteArray> accountOf_;
};

// After a won hand with a reward to every seat beside it, a drop in the next hand: the player
// infos of the restore carry the gold the client counted, and the settlement carried the level
// the client shows under each seat.
TEST_F(TableRestoreTest, TheRestoresPlayerInfosCarryTheGoldTheClientCounted) {
  hands = 2;
  // South passes West's North wind and draws 8b; East draws the 5c and wins.
  build(
      "seat S\ndealer W\nindicator 9d\n"
      "hand W 2c 3c 4c 5c 6c 7c 2b 3b 4b 5b 6b 8d 8d N\n"
      "hand S N N 1b 2b 3b 7c 8c 9c W W 9d 9d 8b\n"
      "hand E 1c 1c 1c 2d 3d 4d 5d 6d 7d 9b 9b 9b 5c\n"
      "draws 8b 5c\n");
  table->afterHand = [](int clientSeat, int, const std::array<QByteArray, 4>& accounts) {
    std::vector<Frame> out{GoodsServer::myGold(10, "reward %d")};
    for (int s = 0; s < 4; ++s)
      if (s != clientSeat) out.push_back(GoodsServer::seatGold(10, accounts[size_t(s)]));
    return out;
  };
  EXPECT_FALSE(playUntilDropped());
  ASSERT_EQ(table->handsPlayed(), 1);
  const std::vector<Frame> settlements = client().of(kSettle);
  ASSERT_EQ(settlements.size(), 4u) << "East won";
  for (const Frame& f : settlements)
    EXPECT_EQ(textAt(f, 45, 16), QByteArray::fromHex("d0c2cad6")) << "新手, seat " << seatBit(f);

  table->receive(seat, makeFrame(kTableState, me, {0, 0, 0, 1}));
  table->requestDrop();
  ASSERT_TRUE(playUntilDropped());
  GoldCount counted("me");
  for (const Frame& f : client().frames) counted.see(f);
  ASSERT_EQ(counted.gold.size(), 4u);
  reconnect();
  const std::vector<Frame> infos = client().of(kUserInfo);
  ASSERT_EQ(infos.size(), 4u);
  for (const Frame& f : infos) {
    const QByteArray account = textAt(f, 168, 16);
    EXPECT_EQ(int64_t(getLe(f, 96, 8)), counted.gold[account]) << account.constData();
  }
  EXPECT_NE(counted.gold["bot-east"], counted.gold["bot-north"]) << "the winner's gold moved";
  EXPECT_THAT(errors, IsEmpty());
}

// A restore with the head counts a test asks for: each seat's snapshot carries its own.
TEST_F(TableRestoreTest, TheSnapshotsCarryTheHeadCountsAsked) {
  build("seat S\ndealer E\ndrop 6\n", *parseHeadCounts(QStringLiteral("20,-1,+0,22"), nullptr));
  ASSERT_TRUE(playUntilDropped());
  reconnect();
  const int drawn = table->headDraws();
  const int want[] = {20, drawn - 1, drawn, 22};
  for (int s = 0; s < 4; ++s) {
    const Frame snap = client().of(kSnapshot).at(size_t(s));
    EXPECT_EQ(seatBit(snap), bitOf(s));
    EXPECT_EQ(value(snap, 1), want[s]) << s;
  }
  EXPECT_FALSE(playUntilDropped());
  EXPECT_EQ(table->handsPlayed(), 1);
  EXPECT_THAT(errors, IsEmpty());
}

}  // namespace
}  // namespace tablesim
