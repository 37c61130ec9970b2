// Whole hands at the table against a scripted client: the greeting and seating, the deal, the
// prompts with exactly what the hand allows, claims and kongs confirmed, the win with its
// results and settlement, the ready between hands; and faulty answers reported as protocol
// errors that change nothing. Time is a queue the test steps.
#include "table.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>

#include "frame.h"
#include "session.h"
#include "table_fakes.h"

namespace tablesim {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

class TableTest : public ::testing::Test {
 protected:
  void build(const char* scenario = nullptr) {
    TableOptions o;
    o.seed = 5;
    o.turnSeconds = 3;
    o.hands = 2;
    if (tweak) tweak(o);
    if (scenario) {
      QString error;
      o.scenario = parseScenario(QString::fromLatin1(scenario), &error);
      ASSERT_TRUE(o.scenario) << error.toStdString();
    }
    table = std::make_unique<Table>(o, clock);
    table->protocolError = [this](int, const QString& why) {
      errors.push_back(why.toStdString());
      if (qEnvironmentVariableIsSet("TABLESIM_TEST_LOG"))
        fprintf(stderr, "error: %s\n", qPrintable(why));
    };
    table->note = [this](const QString& line) {
      notes.push_back(line.toStdString());
      if (qEnvironmentVariableIsSet("TABLESIM_TEST_LOG"))
        fprintf(stderr, "note: %s\n", qPrintable(line));
    };
    table->finished = [this] { finished = true; };
    seat = table->join(account, &client);
    ASSERT_GE(seat, 0);
    me = bitOf(seat);
  }

  // Steps time until the last frame is an own prompt (returned) or the hand is over.
  const Frame* runToOwnPrompt() {
    for (int i = 0; i < 5000; ++i) {
      for (; seen < client.frames.size(); ++seen) {
        const Frame& f = client.frames[seen];
        if (command(f) == kPrompt && seatBit(f) == me) {
          ++seen;
          lastPrompt = f;
          return &lastPrompt;
        }
        if (command(f) == kResult) {
          seen = client.frames.size();
          return nullptr;
        }
      }
      if (!clock.step()) return nullptr;
    }
    return nullptr;
  }

  // Steps time until a frame of `cmd` has come after the first `from` frames; the first such.
  Frame runUntil(int cmd, size_t from) {
    while (!sinceHas(from, cmd))
      if (!clock.step()) return Frame{};
    for (size_t i = from;; ++i)
      if (command(client.frames[i]) == cmd) return client.frames[i];
  }
  bool sinceHas(size_t from, int cmd) const {
    for (size_t i = from; i < client.frames.size(); ++i)
      if (command(client.frames[i]) == cmd) return true;
    return false;
  }

  void playByTimeOut(const Frame& prompt) { tablesim::playByTimeOut(*table, seat, me, prompt); }

  std::function<void(TableOptions&)> tweak;  // options a test changes before the table is built
  QByteArray account = "me";                 // the client's login
  StepScheduler clock;
  ScriptedClient client;
  std::unique_ptr<Table> table;
  std::vector<std::string> errors, notes;
  bool finished = false;
  int seat = -1, me = 0;
  Frame lastPrompt{};
  size_t seen = 0;  // frames the test has looked at
};

TEST_F(TableTest, GreetsSeatsAndDealsAsTheClientExpects) {
  build(
      "seat S\ndealer E\ndice 1 2 3 4\nindicator 4c\nhand S 1c 2c 3c 4c 5c 6c 7c 8c 9c 1d 1d 1d "
      "2d");
  EXPECT_THAT(client.commands(), ElementsAre(kLogin, kUserInfo, kUserInfo, kUserInfo, kUserInfo,
                                             kUserReady, kUserReady, kUserReady));
  const Frame& own = client.frames[1];
  EXPECT_EQ(seatBit(own), 15);
  EXPECT_EQ(textAt(own, 168, 16), "me");
  EXPECT_EQ(own[255], 1);
  EXPECT_EQ(seatBit(client.frames[2]), 0) << "the others without a seat yet";
  EXPECT_EQ(textAt(client.frames[2], 210, 8), "27") << "voices of the generated sets";
  EXPECT_EQ(value(client.frames[0], 3), 1);
  EXPECT_EQ(value(client.frames[0], 1), 10) << "the login reply's turn time is 10..15";

  ASSERT_NE(runToOwnPrompt(), nullptr);
  const std::vector<int> all = client.commands();
  ASSERT_GE(all.size(), 27u);
  EXPECT_THAT(std::vector<int>(all.begin() + 8, all.begin() + 27),
              ElementsAre(kSeatName, kSeatName, kSeatName, kSeatName, kUserInfo, kUserInfo,
                          kUserInfo, kUserInfo, kTableState, kHandInfo, kAnimation, kNewHand, kDeal,
                          kDraw, kDraw, kDraw, kDraw, kDraw, kPrompt));
  for (size_t i = 27; i < all.size(); ++i)
    EXPECT_THAT(all[i], ::testing::AnyOf(kDiscard, kDraw, kPrompt, kOperate)) << i;
  const auto names = client.of(kSeatName);
  EXPECT_EQ(textAt(names[2], 16, 16), "me");
  EXPECT_EQ(seatBit(names[2]), 4);
  EXPECT_EQ(seatBit(client.of(kUserInfo)[6]), 4) << "the own record with its seat bit";
  const Frame hand = client.of(kHandInfo).front();
  EXPECT_EQ(value(hand, 2), 0x45);
  EXPECT_EQ(value(hand, 3), 0x44);
  EXPECT_EQ(value(hand, 0), 3);
  EXPECT_EQ(value(hand, 1), 4) << "the spectator's dice recipe";
  const Frame deal = client.of(kDeal).front();
  EXPECT_EQ(seatBit(deal), 4);
  EXPECT_EQ(value(deal, 1), 12);
  EXPECT_EQ(deal[16], 0);
  EXPECT_EQ(deal[17], 0x41);
  EXPECT_EQ(deal[39], 0x81);
  const auto draws = client.of(kDraw);
  // The thirteenth of each seat from the dealer East on, then East's fourteenth.
  EXPECT_EQ(seatBit(draws[3]), 4);
  EXPECT_EQ(value(draws[3], 3), 0x82) << "the own thirteenth";
  EXPECT_EQ(seatBit(draws[4]), 8);
  EXPECT_EQ(value(draws[0], 3), 0) << "others' tiles are hidden";
  EXPECT_EQ(lastPrompt[100], 3);
  EXPECT_EQ(seatBit(lastPrompt), 4);
  EXPECT_THAT(errors, IsEmpty());
}

// Before the game starts the others come as players without a seat (seat 0), and the client
// puts each into the first empty place of its left, opposite and right seat. They come in the
// order of the places their seats give them, so that nobody moves when the game's start names
// the seats.
TEST(TableSeatingTest, TheOthersComeInTheOrderOfThePlacesTheirSeatsGiveThem) {
  const auto log2 = [](int bit) { return bit == 1 ? 0 : bit == 2 ? 1 : bit == 4 ? 2 : 3; };
  for (const char* own : {"N", "W", "S", "E"}) {
    SCOPED_TRACE(own);
    TableOptions o;
    o.seed = 3;
    QString error;
    o.scenario = parseScenario(QStringLiteral("seat %1\n").arg(QLatin1String(own)), &error);
    ASSERT_TRUE(o.scenario) << error.toStdString();
    StepScheduler clock;
    ScriptedClient client;
    Table table(o, clock);
    const int me = bitOf(table.join("me", &client));

    std::map<QByteArray, int> placeAtGreeting;  // account -> the client's place for it
    for (const Frame& f : client.of(kUserInfo))
      if (seatBit(f) == 0) {
        const int place = int(placeAtGreeting.size()) + 1;
        placeAtGreeting[textAt(f, 168, 16)] = place;
      }
    ASSERT_EQ(placeAtGreeting.size(), 3u);

    while (client.of(kTableState).empty() && clock.step()) {
    }
    int seated = 0;
    for (const Frame& f : client.of(kUserInfo)) {
      const int bit = seatBit(f);
      if (bit == 0 || bit == 15 || bit == me) continue;
      const int place = (log2(me) + 4 - log2(bit)) & 3;
      EXPECT_EQ(placeAtGreeting[textAt(f, 168, 16)], place) << textAt(f, 168, 16).constData();
      ++seated;
    }
    EXPECT_EQ(seated, 3) << "the game's start names every other seat";
  }
}

TEST_F(TableTest, VipPlayersCarryTheirLevelsAsMembers) {
  for (const bool vip : {false, true}) {
    client.frames.clear();
    tweak = [vip](TableOptions& o) { o.vip = vip; };
    build();
    const auto infos = client.of(kUserInfo);
    ASSERT_EQ(infos.size(), 4u);
    for (const Frame& info : infos) {
      const int s = int(info[226]) - 1;  // numeric user id: seat + 1
      const int level = vip ? std::min(2 * s + 1, 6) : 0;
      EXPECT_EQ(info[209], level) << "badge of seat " << s << (vip ? " with --vip" : "");
      EXPECT_EQ(info[88], level) << "member level of seat " << s;
    }
  }
}

TEST_F(TableTest, PlaysTwoHandsByTimeOutsAndWaitsForTheReady) {
  build();
  for (int hand = 1; hand <= 2; ++hand) {
    while (const Frame* prompt = runToOwnPrompt()) playByTimeOut(*prompt);
    ASSERT_EQ(table->handsPlayed(), hand);
    const auto results = client.of(kResult);
    ASSERT_EQ(results.size(), size_t(4 * hand));
    int64_t sum = 0;
    for (size_t k = results.size() - 4; k < results.size(); ++k) {
      sum += int64_t(getLe(results[k], 16, 8));
      // The subtotal (小计) is this hand's too, before any doubling (none at this table): the
      // same as the change, never the sum of the hands.
      EXPECT_EQ(getLe(results[k], 27, 8), getLe(results[k], 16, 8)) << "hand " << hand;
      EXPECT_EQ(results[k][26], 1);
    }
    EXPECT_EQ(sum, 0) << "what the winner gains the others pay";
    EXPECT_FALSE(finished) << "the table waits for the ready";
    const size_t before = client.frames.size();
    table->receive(seat, makeFrame(kTableState, me, {0, 0, 0, 1}));
    EXPECT_EQ(client.frames.size(), before + 4) << "four ready marks";
  }
  EXPECT_TRUE(finished);
  EXPECT_THAT(errors, IsEmpty());
  EXPECT_EQ(table->timeOuts(), 0);
}

// An account of GBK bytes comes back whole in every frame that names the client, and the
// dismissal after the last hand sends every seat's leave, the client's own last and one up.
TEST_F(TableTest, AGbkAccountComesBackWholeAndTheDismissalSendsEveryLeave) {
  account = QByteArray::fromHex("d5c5c8fd").repeated(4);  // 张三张三张三张三: the whole field
  tweak = [](TableOptions& o) {
    o.hands = 1;
    o.dismiss = true;
  };
  build();
  EXPECT_EQ(textAt(client.frames[1], 168, 16), account) << "the own player info";
  while (const Frame* prompt = runToOwnPrompt()) playByTimeOut(*prompt);
  ASSERT_EQ(table->handsPlayed(), 1);
  EXPECT_EQ(textAt(client.of(kSeatName)[size_t(seat)], 16, 16), account);
  EXPECT_TRUE(client.of(kUserLeave).empty());

  table->receive(seat, makeFrame(kTableState, me, {0, 0, 0, 1}));
  const auto ready = client.of(kUserReady);
  EXPECT_EQ(textAt(ready.back(), 16, 16), account) << "the client's own ready mark comes last";
  const auto leaves = client.of(kUserLeave);
  ASSERT_EQ(leaves.size(), 4u);
  for (size_t k = 0; k < 3; ++k) {
    EXPECT_EQ(leaves[k][8], 0);
    EXPECT_TRUE(textAt(leaves[k], 16, 16).startsWith("bot-")) << k;
  }
  QByteArray shifted = account;
  shifted[0] = char(0xD6);
  EXPECT_EQ(leaves[3][8], 1);
  EXPECT_EQ(textAt(leaves[3], 16, 16), shifted);
  EXPECT_TRUE(finished);
  EXPECT_THAT(errors, IsEmpty());
}

TEST_F(TableTest, OffersAPungThenTheWinAndSettles) {
  // The client South holds two 9b and waits on 3c; East deals and lets go of a 9b, West of a 3c.
  build(
      "seat S\ndealer E\nindicator 5b\n"
      "hand S 9b 9b 1c 2c 4c 5c 6c 7d 8d 9d 1d 1d E\n"
      "hand E 9b 2d 2d 2d 3d 3d 3d 4d 4d 4d 5d 5d 5d 6d\n"
      "hand N 2b 2b 2b 3b 3b 3b 4b 4b 4b 8b 8b 8b W\n"
      "hand W 6d 6d 6d 7c 7c 7c 8c 8c 8c 9c 9c 9c 3c\ntail 5b\n");
  const Frame* p = runToOwnPrompt();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(value(*p, 0), kPass | kPung) << "the East discard 9b";
  size_t mark = client.frames.size();
  table->receive(seat, answer(kOperate, me, seqByte(*p), {kPung, 0x2029, 0x2029, 0x2029}));
  const Frame pung = runUntil(kOperate, mark);
  EXPECT_EQ(seatBit(pung), 4);
  EXPECT_EQ(value(pung, 0), kPung);
  EXPECT_EQ(value(pung, 3), 0x29);
  p = runToOwnPrompt();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(value(*p, 0), kOneTileKong) << "the single East";
  table->receive(seat, answer(kOperate, me, seqByte(*p), {kOneTileKong, 0, 0, 0x2011}));
  EXPECT_EQ(value(client.of(kOperate).back(), 0), kOneTileKong);
  EXPECT_EQ(seatBit(client.frames.back()), 4);
  EXPECT_EQ(command(client.frames[client.frames.size() - 2]), kDraw) << "the replacement";
  p = runToOwnPrompt();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(value(client.of(kDraw).back(), 3), 0x25);
  table->receive(seat, answer(kOperate, me, seqByte(*p), {kPass, 0, 0, 0}));
  table->receive(seat, answer(kDiscard, me, seqByte(*p), {0, 0, 0, kTagDiscard | 0x25}));
  ASSERT_THAT(errors, IsEmpty());
  // Until West's 3c every robot discards; the client passes whatever else it is offered.
  while ((p = runToOwnPrompt()) && !(value(*p, 0) & kWin)) playByTimeOut(*p);
  ASSERT_NE(p, nullptr);
  mark = client.frames.size();
  table->receive(seat, answer(kOperate, me, seqByte(*p), {kWin, 0, 0, 0}));
  table->receive(
      seat, answer(kOperate, me, seqByte(*p), {kPass, 0, 0, 0}));  // the client's own pass after
  const Frame won = runUntil(kOperate, mark);
  runUntil(kSettle, mark);
  EXPECT_EQ(value(won, 0), kWin);
  EXPECT_EQ(seatBit(won), 4);
  const auto results = client.of(kResult);
  ASSERT_EQ(results.size(), 4u);
  EXPECT_EQ(int64_t(getLe(results[2], 16, 8)), 400)
      << "South: 200 from the discarder, 100 from each other";
  const auto lines = client.of(kSettle);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[2][44], 1);
  EXPECT_EQ(lines[2][29], 1);
  EXPECT_EQ(lines[2][17], 1) << "opened by the pung";
  EXPECT_EQ(lines[2][16], 1) << "one kong";
  EXPECT_EQ(getLe(lines[1], 36, 8), 200u);
  EXPECT_EQ(lines[1][44], 2);
  EXPECT_EQ(lines[2][19], 2) << "West's discard";
  // The reveal: the client's own tiles and the others', the winning 3c not among South's.
  EXPECT_FALSE(client.of(kReveal).empty());
  EXPECT_THAT(errors, IsEmpty());
}

TEST_F(TableTest, FaultyAnswersAreReportedAndChangeNothing) {
  build("seat S\ndealer S\nhand S 1c 2c 3c 4c 5c 6c 7c 8c 9c 1d 1d 2d 3d 9b");
  const Frame* p = runToOwnPrompt();
  ASSERT_NE(p, nullptr);
  const int seq = seqByte(*p);
  struct Case {
    Frame frame;
    const char* why;
  } cases[] = {
      {answer(kDiscard, me, seq, {0, 0, 0, kTagDiscard | 0x29}), "without the pass"},
      {answer(kOperate, me, seq ^ 0x55, {kPass, 0, 0, 0}), "sequence"},
      {answer(kOperate, me, seq, {kWin, 0, 0, 0}), "win requested"},
      {answer(kOperate, me, seq, {kPung, 0x2029, 0x2029, 0x2029}), "pung requested"},
      {answer(kOperate, me, seq, {kPass, 0, 0, 0}), ""},
      {answer(kOperate, me, seq, {kPass, 0, 0, 0}), "second pass"},
      {answer(kDiscard, me, seq, {0, 0, 0, kTagDiscard | 0x99}), "does not hold"},
      {answer(kDiscard, me, seq, {0, 0, 0, 0x29}), "tag"},
      {makeFrame(kTableState, me, {0, 0, 0, 1}), "ready while no hand is over"},
  };
  const Tiles before = table->handOf(seat);
  for (const Case& c : cases) {
    errors.clear();
    table->receive(seat, c.frame);
    SCOPED_TRACE(describe(c.frame).toStdString());
    if (*c.why) {
      ASSERT_EQ(errors.size(), 1u);
      EXPECT_THAT(errors[0], ::testing::HasSubstr(c.why));
    } else {
      EXPECT_THAT(errors, IsEmpty());
    }
    EXPECT_EQ(table->handOf(seat), before);
  }
  table->receive(seat, answer(kDiscard, me, seq, {0, 0, 0, kTagDiscard | 0x29}));
  EXPECT_EQ(command(client.frames.back()), kDiscard);
  EXPECT_EQ(value(client.frames.back(), 3), 0x29);
}

// A client that falls silent is closed with the reason, and the table waits for its next
// login: after the prompts in a row the server answered for it (an answer starts the count
// again), or when its ready does not come after a hand.
TEST_F(TableTest, AClientSilentAtItsPromptsIsClosedAndItsNextLoginSeated) {
  tweak = [](TableOptions& o) { o.silentPrompts = 3; };
  build("seat S\ndealer S");
  ASSERT_NE(runToOwnPrompt(), nullptr);
  bool answered = false;
  while (client.closed.isEmpty() && clock.step()) {
    if (table->timeOuts() == 2 && !answered) {
      seen = client.frames.size();  // the next prompt, not one already played for it
      const Frame* p = runToOwnPrompt();
      ASSERT_NE(p, nullptr);
      playByTimeOut(*p);
      answered = true;
    }
  }
  EXPECT_THAT(client.closed.toStdString(), HasSubstr("answered none of its last 3 prompts"));
  EXPECT_EQ(table->timeOuts(), 5) << "two, an answer, then three";
  EXPECT_EQ(table->silences(), 1);
  const size_t sent = client.frames.size();
  for (int i = 0; i < 100 && clock.step(); ++i) {
  }
  EXPECT_EQ(client.frames.size(), sent) << "the table waits";

  ScriptedClient next;
  ASSERT_EQ(table->join(account, &next), seat);
  while (next.of(kDeal).empty() && clock.step()) {
  }
  EXPECT_EQ(next.of(kDeal).size(), 1u) << "a new hand for the client";
  EXPECT_THAT(errors, IsEmpty());
}

TEST_F(TableTest, AClientWhoseReadyDoesNotComeIsClosed) {
  tweak = [](TableOptions& o) { o.silenceMs = 20000; };
  build();
  while (const Frame* prompt = runToOwnPrompt()) playByTimeOut(*prompt);
  ASSERT_EQ(table->handsPlayed(), 1);
  const int64_t over = clock.now();
  while (client.closed.isEmpty() && clock.step()) {
  }
  EXPECT_THAT(client.closed.toStdString(),
              HasSubstr("no ready from the client 20000 ms after hand 1"));
  EXPECT_EQ(clock.now() - over, 20000);
  EXPECT_EQ(table->silences(), 1);
  EXPECT_FALSE(finished);
  EXPECT_THAT(errors, IsEmpty());
}

TEST_F(TableTest, AClientThatNeverAnswersIsPlayedForAndItsLateAnswerNoted) {
  build("seat S\ndealer S");
  const Frame* p = runToOwnPrompt();
  ASSERT_NE(p, nullptr);
  const Frame prompt = *p;
  const size_t before = client.frames.size();
  while (client.frames.size() == before && clock.step()) {
  }
  EXPECT_EQ(command(client.frames[before]), kDiscard) << "the server discarded for the client";
  EXPECT_EQ(clock.now() >= 3000 + 15000, true);
  EXPECT_EQ(table->timeOuts(), 1);
  table->receive(seat, answer(kOperate, me, seqByte(prompt), {kPass, 0, 0, 0}));
  EXPECT_THAT(errors, IsEmpty());
  EXPECT_EQ(table->lateAnswers(), 1);
}

}  // namespace
}  // namespace tablesim
