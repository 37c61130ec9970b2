/*
 * Plays server frames into a Match object and checks the match state, the texts and the form that
 * result, then the frames the client queues in return. The simulated server keeps its own state,
 * which its frames follow, so the order of the calls matters: configuration (80), instance list
 * (82), sign list (74), then sign-up, start, end and champion. Nothing is downloaded, because the
 * configuration is stored before message 80 names it. Other tests cover values out of range, the
 * send ring, the standings of message 47 and the routing of codes.
 */
#include <QDir>

#include "common/time_texts.h"
#include "match/match.h"
#include "match_server.h"
#include "support/client_fixture.h"

namespace zq {
namespace {

using ::testing::_;
using ::testing::Invoke;

constexpr uint32_t kNow = 20 * 3600;  // 20:00:00 on the first day

class MatchMessages : public test::ClientFixture {
 protected:
  MatchMessages() {
    auto owned = std::make_unique<Match>(client);
    m = owned.get();
    client.services.match = std::move(owned);
    client.match.G_MatchType = 1;
    // System messages go to the mocked chat service; collecting them lets the tests check the
    // texts the player would read.
    ON_CALL(*chat, ShowSysMsg(_)).WillByDefault(Invoke([this](const QString& t) {
      sysLines << t;
    }));
    m->initMatchData();
  }

  // The server's configuration is stored already and message 80 names it.
  void storeServersConfig() {
    const QString path =
        QLatin1String(Match::kConfigFolder) + QLatin1Char('/') + tablesim::MatchServer::fileName();
    QDir().mkpath(fake.files.resolve(QLatin1String(Match::kConfigFolder)));
    ASSERT_TRUE(fake.files.write(path, server.configXml()));
  }
  // The stored file is the one the message names, so it is loaded within this call and the address
  // at port 1 serves only to carry the file name.
  void loadServersConfig() {
    storeServersConfig();
    m->MsgDecode_Match(server.configMessage(QStringLiteral("http://127.0.0.1:1/m/") +
                                            tablesim::MatchServer::fileName()));
  }
  // Instances count from 1: with CurMatchNum() at 2 they are inst(1) and inst(2).
  MatchInstance& inst(int k) { return client.match.CurMatch[std::size_t(k)]; }
  // Expected times are built with the client's own formatter, because the instances keep their
  // times as text.
  static QString at(uint32_t s) { return TimeNumToStr(int32_t(s), true, 1); }
  void play(const NetPacket& f) { m->MsgDecode_Match(f); }

  Match* m = nullptr;
  tablesim::MatchServer server{kNow};
  QStringList sysLines;
};

// A new start of the match data forgets the goods owned and their cells, along with the matches.
TEST_F(MatchMessages, StartingAgainEmptiesMatchesAndGoodsOwned) {
  loadServersConfig();
  // A record is added to each list so that the restart has something to remove. Afterwards each
  // holds one entry, not none: that is the size of these lists after a start.
  client.items.MyGoods.push_back(MyGoodsRec{});
  client.items.GoodsStack.push_back(MyGoodsRec{});
  ASSERT_GT(client.match.AllMatchNum(), 0);
  m->initMatchData();
  EXPECT_EQ(client.match.AllMatchNum(), 0);
  EXPECT_EQ(client.items.MyGoods.size(), 1u);
  EXPECT_EQ(client.items.GoodsStack.size(), 1u);
}

TEST_F(MatchMessages, AnInstanceLivesFromTheListToTheNextInstance) {
  MatchData& d = client.match;
  loadServersConfig();
  ASSERT_TRUE(d.MatchOpenFlg);
  ASSERT_TRUE(d.MatchLoadFlg);
  EXPECT_EQ(d.roombase, 10000);
  EXPECT_EQ(d.AllMatchNum(), 2);

  play(server.instanceList());  // 82
  ASSERT_EQ(d.CurMatchNum(), 2);
  EXPECT_EQ(inst(1).CId, 101);
  EXPECT_EQ(inst(1).StratTime, at(kNow + 120));
  EXPECT_EQ(inst(1).CDurationText, QStringLiteral("10分"));
  EXPECT_EQ(inst(1).CJadePool, 1200);
  // Still 0, as the instance is not yet tied to a match of the configuration. Building the list on
  // the sign list below sets it to 1, the first entry of AllMatch.
  EXPECT_EQ(inst(1).CMatchIndex, 0);
  EXPECT_FALSE(d.MatchShowFlg);

  play(server.signList());  // 74: nothing signed yet; the list is built
  EXPECT_TRUE(d.MySignFlg);
  EXPECT_TRUE(d.MatchShowFlg);
  EXPECT_TRUE(client.MainForm.ImgShowMatch.visible());
  EXPECT_TRUE(client.MainForm.ImgOpenMatchBtn.visible());
  EXPECT_EQ(inst(1).CMatchIndex, 1);
  // The jade comes from the pool of 1200 in the instance list: the first place gets 1200 / 2 = 600
  // and the second 300, a quarter.
  EXPECT_EQ(inst(1).CPrizeTab[0][1], QStringLiteral("1000金币+600个翡翠"));
  EXPECT_EQ(inst(1).CPrizeTab[1][1], QStringLiteral("500金币+300个翡翠"));
  EXPECT_EQ(d.CurMatchShowNum(), 2);

  // 72: the player signs up; the server's answer comes back.
  ASSERT_TRUE(m->SendSignUp(inst(1)));
  NetPacket request{};
  // Copies the oldest unread frame out of the send ring without moving SendRead, and hands the
  // server the very bytes the client queued, so request and answer are tested together.
  std::copy_n(client.link.SendBuf.begin() + client.link.SendRead, kFrameSize, request.begin());
  EXPECT_EQ(request[kFrameCmd], 72);
  play(server.answer(request, kNow));
  EXPECT_EQ(inst(1).CSignFlg, 1);
  EXPECT_EQ(inst(1).CSignNum, tablesim::MatchServer::kRankingPlaces);
  EXPECT_NE(inst(1).CReqTime, 0u);
  EXPECT_EQ(sysLines.last(),
            QStringLiteral("报名(") + at(kNow + 120) + QStringLiteral(")：报名成功"));
  EXPECT_TRUE(client.MainForm.pic_Tips.visible());

  play(server.state(0, 1));  // 75 started, with the player
  EXPECT_EQ(inst(1).CMstate, 1);
  EXPECT_EQ(d.LastMatchState, 1);
  EXPECT_TRUE(client.MainForm.ImgShowSort.visible());
  EXPECT_EQ(d.ListSortTag, 101);
  EXPECT_TRUE(sysLines.contains(at(kNow + 120) + QStringLiteral("比赛开始了！")));

  const uint32_t firstStart = kNow + 120;
  play(server.nextInstance(0));  // 83 during the run: only recorded
  // While the match runs, the start of the next instance waits in CSignTime; StratTime must keep
  // the running one, or the end frame could no longer be matched to it.
  EXPECT_EQ(inst(1).CSignTime, at(firstStart + 3600));
  EXPECT_EQ(inst(1).StratTime, at(firstStart));
  EXPECT_EQ(d.LastMatchState, 0);

  play(server.state(0, 2));  // 75 ended with results: the state frame names the new start,
  // which is not the instance's, so only its text shows; the next 83 then moves it in.
  EXPECT_EQ(inst(1).StratTime, at(firstStart));
  // The server has already moved its own start an hour on in nextInstance(0). Set back, the end
  // frame names the start the client holds in StratTime and is taken as the end of that instance.
  server.instances()[0].start = firstStart;
  play(server.state(0, 2));
  // The ended instance's time and prizes are kept in the fields beginning with L before the
  // waiting start takes over StratTime and clears the sign-up and the state.
  EXPECT_EQ(inst(1).LEndedTime, at(firstStart));
  EXPECT_EQ(inst(1).StratTime, at(firstStart + 3600));  // the next instance moved in
  EXPECT_EQ(inst(1).CSignFlg, 0);
  EXPECT_EQ(inst(1).CMstate, 0);
  EXPECT_EQ(inst(1).LPrizeTab[0][1], QStringLiteral("1000金币+600个翡翠"));
  EXPECT_TRUE(sysLines.contains(at(firstStart) + QStringLiteral("比赛结束了！")));

  // The start is passed along because the champion belongs to the ended instance, while inst(1)
  // already holds the next one.
  play(server.champion(0, firstStart));  // 89
  EXPECT_TRUE(inst(1).CLastFlg);
  EXPECT_EQ(inst(1).LFirstName, QStringLiteral("robot1"));
  EXPECT_EQ(inst(1).LFirstPri, QStringLiteral("1000金币"));
  EXPECT_EQ(d.CurMatchShowNum(), 3);  // two instance rows and the result row of match 101
  EXPECT_TRUE(d.CurMatchShow[2].CLastFlg);
  EXPECT_EQ(d.CurMatchShow[2].StratTime, at(firstStart));
}

// The life the play command shows: the server's frames after the login and after each hand.
// The server signs nobody up by itself: it gives the automatic sign-up window, and the player
// is in an instance only once a sign-up request has been answered (the client's own, by the
// window or by the button), with the count of players signed up.
TEST_F(MatchMessages, ThePlayLifeRunsTwoInstancesThroughStartEndAndChampion) {
  MatchData& d = client.match;
  storeServersConfig();
  // Unlike loadServersConfig(), this plays the whole series after a login, so configuration, lists
  // and the automatic sign-up window all arrive in the server's own order.
  for (const NetPacket& f : server.afterLogin(QStringLiteral("http://127.0.0.1:1/match/") +
                                              tablesim::MatchServer::fileName()))
    play(f);
  ASSERT_TRUE(d.MatchShowFlg);
  EXPECT_EQ(d.AutoSignSeconds, int32_t(tablesim::MatchServer::kAutoSignSeconds));
  EXPECT_EQ(inst(1).CSignFlg, 0);
  EXPECT_EQ(inst(2).CSignFlg, 0);
  uint32_t start = kNow + 120;
  for (int round = 0; round < 2; ++round) {
    // The sign-up is needed in each round, since the end of an instance clears CSignFlg. The
    // request is written by hand here: only the server's answer marks the player as signed up.
    play(server.answer(test::frameOf(72, {{16, 101}}), kNow));  // the player signs up
    EXPECT_EQ(inst(1).CSignFlg, 1) << round;
    EXPECT_EQ(inst(1).CSignNum, tablesim::MatchServer::kRankingPlaces) << round;
    // Each call of afterHand() moves the server one step on, so the three calls of a round must
    // stay in this order: start, score, end.
    for (const NetPacket& f : server.afterHand()) play(f);  // start
    EXPECT_EQ(inst(1).CMstate, 1) << round;
    EXPECT_EQ(inst(1).StratTime, at(start)) << round;
    // The pool is expected to be 100 higher in each round: (1200 + 100) / 2 = 650 jades in the
    // first and (1200 + 200) / 2 = 700 in the second.
    EXPECT_EQ(inst(1).CPrizeTab[0][1],
              QStringLiteral("1000金币+%1个翡翠").arg((1200 + 100 * (round + 1)) / 2))
        << round;
    for (const NetPacket& f : server.afterHand()) play(f);  // score
    for (const NetPacket& f : server.afterHand()) play(f);  // end, champion, next
    EXPECT_EQ(inst(1).LEndedTime, at(start)) << round;
    EXPECT_EQ(inst(1).StratTime, at(start + 3600)) << round;
    EXPECT_EQ(inst(1).CSignFlg, 0) << round;
    EXPECT_TRUE(inst(1).CLastFlg) << round;
    EXPECT_EQ(inst(1).LFirstName, QStringLiteral("robot1")) << round;
    start += 3600;
  }
  EXPECT_TRUE(sysLines.contains(QStringLiteral("冠军奖励：1000金币")));

  // Not signed up again, the instance runs without the player: no score, no standing.
  for (const NetPacket& f : server.afterHand()) play(f);  // start
  EXPECT_EQ(inst(1).CSignFlg, 0);
  EXPECT_TRUE(inst(1).StratTime.isEmpty()) << "running without the player";
  EXPECT_TRUE(server.afterHand().empty()) << "no score for a player not in the match";
}

TEST_F(MatchMessages, FramesWithValuesOutOfRangeChangeNothing) {
  loadServersConfig();
  play(server.instanceList());
  play(server.signList());
  const auto before = client.match.CurMatch.size();
  const QString start = inst(1).StratTime;
  const struct {
    const char* why;
    NetPacket f;
  } cases[] = {
      {"82 with 18 records", test::frameOf(82, {{16, 18}})},
      {"82 with an id of 2^31", test::frameOf(82, {{16, 1}, {20, 0x80}})},
      {"82 with a pool above 32767", test::frameOf(82, {{16, 1}, {17, 1}, {30, 0x80}})},
      {"74 with 28 records", test::frameOf(74, {{16, 28}})},
      {"72 with a count above 32767", test::frameOf(72, {{16, 101}, {24, 1}, {26, 0x80}})},
      {"79 with 7 entries", test::frameOf(79, {{16, 101}, {24, 1}, {26, 7}})},
      {"75 with a start of 2^31", test::frameOf(75, {{16, 101}, {23, 0x80}, {24, 1}})},
      {"87 with a pool of 2^31", test::frameOf(87, {{16, 101}, {29, 0x80}})},
      {"90 with 2^31 seconds", test::frameOf(90, {{19, 0x80}})},
  };
  for (const auto& c : cases) {
    play(c.f);
    EXPECT_EQ(client.match.CurMatch.size(), before) << c.why;
    EXPECT_EQ(inst(1).StratTime, start) << c.why;
    EXPECT_EQ(inst(1).CSignNum, 0) << c.why;
    EXPECT_EQ(client.match.AutoSignSeconds, 0) << c.why;
    EXPECT_TRUE(client.match.MatchOpenFlg) << c.why;
  }

  NetPacket t47 = test::frameOf(47, {{16, 9}, {24, 5}});  // five records do not fit the table
  // A standings frame that is accepted sets this count to 0, so the 3 that remains shows that the
  // frame was refused.
  client.game.SeatMsgCount = 3;
  m->MsgDecode_47(t47);
  EXPECT_EQ(client.game.SeatMsgCount, 3);
}

TEST_F(MatchMessages, MySignListSortsTheStartTexts) {
  loadServersConfig();
  play(server.instanceList());
  inst(1).StratTime = QStringLiteral("20:00:00");
  const struct {
    uint32_t start;
    const char* strat;
    const char* next;
  } cases[] = {{19 * 3600, "19:00:00", "20:00:00"}, {21 * 3600, "20:00:00", "21:00:00"}};
  for (const auto& c : cases) {
    inst(1).StratTime = QStringLiteral("20:00:00");
    // Cleared for each case, or the text left by the first one would stand in for the second
    // start.
    inst(1).CSignTime.clear();
    // Whichever start is earlier goes to StratTime and the later one to CSignTime: 19:00 from the
    // server pushes the held 20:00 back, 21:00 is put behind it. The start lies at byte 21, low
    // byte first; 19:00 is 68400 = 0x010B30, sent as 0x30, 0x0B, 0x01. Three bytes are enough for
    // the seconds of a day.
    play(test::frameOf(74, {{16, 1},
                            {17, 101},
                            {21, int(c.start & 0xFF)},
                            {22, int(c.start >> 8 & 0xFF)},
                            {23, int(c.start >> 16 & 0xFF)},
                            {25, 2}}));
    EXPECT_EQ(inst(1).StratTime, QString::fromLatin1(c.strat));
    EXPECT_EQ(inst(1).CSignTime, QString::fromLatin1(c.next));
    EXPECT_EQ(inst(1).CMstate, 1);
  }
}

TEST_F(MatchMessages, AnEmptyInstanceListSwitchesMatchesOff) {
  loadServersConfig();
  // Shown first, so that hiding it is a visible change. A count of zero is a valid frame with a
  // meaning of its own, unlike the refused counts of the test above.
  client.MainForm.ImgShowMatch.show();
  play(test::frameOf(82, {{16, 0}}));
  EXPECT_FALSE(client.match.MatchOpenFlg);
  EXPECT_FALSE(client.MainForm.ImgShowMatch.visible());
  EXPECT_FALSE(client.MainForm.ImgShowMatch.enabled());
  EXPECT_FALSE(client.MainForm.ImgOpenMatchBtn.visible());
}

TEST_F(MatchMessages, JadeCountsTruncateAndStayWithinRange) {
  loadServersConfig();
  play(server.instanceList());
  play(server.signList());
  const struct {
    uint32_t pool;
    const char* first;
  } cases[] = {{7, "1000金币+3个翡翠"},
               {0, "1000金币+600个翡翠"},
               {2147483647, "1000金币+1073741823个翡翠"}};
  for (const auto& c : cases) {
    ASSERT_TRUE(m->SetMatchPrize(101, int32_t(c.pool), QString()));
    EXPECT_EQ(inst(1).CPrizeTab[0][1], QString::fromUtf8(c.first)) << c.pool;
  }
  // Replaces the first prize with a jade factor so large that the product passes 32 bits; the
  // count stops at 2147483647 instead of wrapping. With no coins in this prize, the text names the
  // jades alone.
  client.match.AllMatch[1].MPrizeTab[0] = {QStringLiteral("第1名"),
                                           QStringLiteral("翡翠奖励×99999999999"),
                                           QStringLiteral("99999999999")};
  ASSERT_TRUE(m->SetMatchPrize(101, 2147483647, QString()));
  EXPECT_EQ(inst(1).CPrizeTab[0][1], QStringLiteral("2147483647个翡翠"));
  // False is the answer when no instance fits: here no instance of match 101 has this start, and
  // below there is no match 0.
  EXPECT_FALSE(m->SetMatchPrize(101, 5, QStringLiteral("01:02:03")));
  EXPECT_FALSE(m->SetMatchPrize(0, 5, QString()));
}

TEST_F(MatchMessages, RequestsCarryTheirBytesAndTheCurrentStamp) {
  client.link.CurSeqNum = {0x12, 0x34};
  MatchInstance in;
  // 70000 is 0x00011170, so bytes 16 to 19 must read 0x70, 0x11, 0x01, 0x00.
  in.CId = 70000;
  ASSERT_TRUE(m->SendSignUp(in));
  ASSERT_TRUE(m->SendGetSortList(70000));
  ASSERT_TRUE(m->SendGetServerTime());
  EXPECT_NE(client.match.TimeReqTick, 0u);
  // Changed after the frames are queued: they must still carry 0x12, 0x34, which shows that the
  // stamp is copied when a request is queued and not when it is sent.
  client.link.CurSeqNum = {0, 0};
  const struct {
    int cmd;
    std::array<uint8_t, 4> id;
  } expected[] = {
      {72, {0x70, 0x11, 0x01, 0x00}}, {79, {0x70, 0x11, 0x01, 0x00}}, {81, {0, 0, 0, 0}}};
  for (int i = 0; i < 3; ++i) {
    const uint8_t* f = client.link.SendBuf.data() + i * kFrameSize;
    EXPECT_EQ(f[kFrameCmd], expected[i].cmd);
    for (int b = 0; b < 4; ++b) EXPECT_EQ(f[16 + b], expected[i].id[std::size_t(b)]);
    EXPECT_EQ(f[260], 0x12);
    EXPECT_EQ(f[261], 0x34);
    // The bytes are unsigned, so a sum of zero proves that each one outside the code, the id and
    // the stamp is zero.
    int others = 0;
    for (int b = 0; b < kFrameSize; ++b)
      if (b != kFrameCmd && (b < 16 || b > 19) && b != 260 && b != 261) others += f[b];
    EXPECT_EQ(others, 0);
  }
}

TEST_F(MatchMessages, AFullSendRingRefusesTheRequestAndKeepsTheQueuedFrames) {
  MatchInstance in;
  in.CId = 5;
  int queued = 0;
  while (m->SendSignUp(in)) ++queued;
  // One frame's place stays free, the usual way for a ring to tell full from empty.
  EXPECT_EQ(queued, kRingFrames - 1);
  EXPECT_EQ(client.link.sendUnread(), uint32_t(queued * kFrameSize));
  // The first frame is still in place, so the refused request did not write over the oldest one.
  EXPECT_EQ(client.link.SendBuf[kFrameCmd], 72);
}

TEST_F(MatchMessages, MatchTableStandingsFillTheTableAndResetTheSeating) {
  // The match id at byte 16 is 0x012C = 300, and the number of records stands at byte 24. Records
  // are 28 bytes long from byte 28 on: name at the start, score 20 bytes in, place 24 bytes in.
  // The second one therefore has its name at 56, its score at 76 and its place at 80.
  NetPacket f = test::frameOf(47, {{16, 0x2C},
                                   {17, 0x01},
                                   {24, 2},
                                   {28, 'a'},
                                   {48, 50},
                                   {52, 3},
                                   {56, 'b'},
                                   {76, 40},
                                   {80, 4}});
  // Lies past the two records sent, so it must survive: only the entries the frame covers are
  // written.
  client.match.TableMatchInfo[2].username = QStringLiteral("old");
  client.game.SeatMsgCount = 4;
  client.game.PlayerName[1] = AccountId::fromText(u"x");
  m->MsgDecode_47(f);
  EXPECT_EQ(client.MainForm.lbl_matchinfo[2].caption(), QStringLiteral("300"));
  EXPECT_EQ(client.match.TableMatchInfo[0].username, QStringLiteral("a"));
  EXPECT_EQ(client.match.TableMatchInfo[0].match_score, 50);
  EXPECT_EQ(client.match.TableMatchInfo[1].match_sort, 4);
  EXPECT_EQ(client.match.TableMatchInfo[2].username, QStringLiteral("old"));
  EXPECT_EQ(client.game.SeatMsgCount, 0);
  EXPECT_TRUE(client.game.PlayerName[1].isEmpty());
  EXPECT_EQ(m->GetMatchTypeById(0), 1);
}

TEST_F(MatchMessages, MatchTableStandingsReachTheSeatsOfTheirPlayersByName) {
  // The seats are filled in another order than the records, so a copy by position would fail: seat
  // 0 must get the second record and seat 2 the first.
  client.game.Detail[0].username = QStringLiteral("b");
  client.game.Detail[2].username = QStringLiteral("a");
  client.game.Detail[3].username = QStringLiteral("nobody");
  client.MainForm.lbl_score[3].setCaption(QStringLiteral("7"));
  m->MsgDecode_47(
      test::frameOf(47, {{24, 2}, {28, 'a'}, {48, 50}, {52, 3}, {56, 'b'}, {76, 40}, {80, 4}}));
  EXPECT_EQ(client.MainForm.lbl_score[0].caption(), QStringLiteral("40"));
  EXPECT_EQ(client.MainForm.lbl_sort[0].caption(), QStringLiteral("4"));
  EXPECT_EQ(client.MainForm.lbl_score[2].caption(), QStringLiteral("50"));
  EXPECT_EQ(client.MainForm.lbl_sort[2].caption(), QStringLiteral("3"));
  EXPECT_TRUE(client.MainForm.lbl_score[1].caption().isEmpty());           // an empty seat
  EXPECT_EQ(client.MainForm.lbl_score[3].caption(), QStringLiteral("7"));  // no record
}

TEST_F(MatchMessages, EachCodeGoesToItsBranch) {
  std::vector<int> prize;
  // Replaces the branch for prize codes with a recorder, so the test sees which codes arrive there
  // and in what order.
  m->prizeBranch = [&](const NetPacket& f) { prize.push_back(f[kFrameCmd]); };
  loadServersConfig();
  play(server.instanceList());
  for (int code : {85, 86, 91, 92})
    EXPECT_CALL(*items, GoodsMessage(::testing::Truly(
                            [code](const NetPacket& f) { return f[kFrameCmd] == code; })));
  for (int code = 71; code <= 99; ++code) {
    if (code >= 72 && code <= 75) continue;  // their own tests
    if (code == 80 || code == 82 || code == 83) continue;
    play(test::frameOf(code));
  }
  EXPECT_EQ(prize, (std::vector<int>{93, 94, 95}));
  EXPECT_EQ(client.match.CurMatchNum(), 2);  // codes without a branch changed nothing
  EXPECT_TRUE(client.match.MatchOpenFlg);
  EXPECT_EQ(client.link.sendUnread(), 0u);
}

}  // namespace
}  // namespace zq
