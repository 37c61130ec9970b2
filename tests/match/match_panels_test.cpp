/*
 * Drives the table's match panels through a fake client and checks the models they write to. The
 * fixture builds a match with its panels, fills in test instances, and the tests then send pointer
 * events, timer steps, clock advances and server frames. Results are read from the controls'
 * places, captions, pictures and tags, and from the frames waiting in the send queue. Most tests
 * build the controls with initMatchUI first, since what follows works on those controls. Lists of
 * matches, instances and rankings keep an unused entry at index 0, so real entries count from 1.
 */
#include "art/art_resources.h"
#include "common/time_texts.h"
#include "match/match.h"
#include "match/panels/table_panels.h"
#include "support/client_fixture.h"

namespace zq {
namespace {

class MatchPanelsTest : public test::ClientFixture {
 protected:
  MatchPanelsTest() {
    // The client's services own the match and the match owns the panels. The raw pointers kept by
    // the fixture stay valid only as long as neither owner is replaced.
    auto owned = std::make_unique<Match>(client);
    m = owned.get();
    client.services.match = std::move(owned);
    m->initMatchData();
    client.match.G_MatchType = 1;
    client.game.ScaleX = client.game.ScaleY = 1;
    // The table size decides where an opened panel lands: a 620 by 400 panel centred on 1024 by
    // 768 starts at (202, 184), since (1024 - 620) / 2 = 202 and (768 - 400) / 2 = 184.
    client.MainForm.Pic1.setPlace(QRectF(0, 0, 1024, 768));
    auto panels = std::make_unique<TablePanels>(client, *m);
    p = panels.get();
    m->setPanels(std::move(panels));
  }

  // `n` instances of one configured match, each starting 10 minutes after the one before.
  void instances(int n, uint8_t state = 0) {
    MatchData& d = client.match;
    MatchInfo info;
    info.MId = 7;
    info.MName = QStringLiteral("周赛");
    info.MPrizeTab = {PrizeRow{QStringLiteral("第1名"), QStringLiteral("100金币"), {}}};
    // Index 0 is a placeholder, so the configured match is entry 1. CurMatch is laid out the same
    // way: its first instance is entry 1.
    d.AllMatch = {MatchInfo{}, info};
    d.CurMatch.assign(1, MatchInstance{});
    for (int i = 0; i < n; ++i) {
      MatchInstance in;
      // Ties the instance to the match configured above through the same number, 7.
      in.CId = 7;
      // Starts are seconds of the day turned into text: instance 0 starts at 72000 s, which is
      // 20:00, and instance 1 at 72600 s, which is 20:10.
      in.StratTime = TimeNumToStr(20 * 3600 + 600 * i, true, 1);
      in.CDuration = 600;
      in.CMstate = state;
      d.CurMatch.push_back(in);
    }
    m->splitMatchInfo();
  }

  Match* m = nullptr;
  TablePanels* p = nullptr;
  // Both references alias models inside the client, so whatever any TablePanels object builds on
  // this client shows up here.
  MatchPanelModel& panel = client.MatchPanels;
  MainFormModel& form = client.MainForm;
};

TEST_F(MatchPanelsTest, TheFirstBuildMakesEveryElementAndASecondLeavesThemWhereTheyAre) {
  p->initMatchUI();
  EXPECT_EQ(panel.rowCount, 5);
  EXPECT_EQ(panel.detailLineCount, 4);
  EXPECT_EQ(panel.infoLineCount, 7);
  EXPECT_EQ(panel.prizeLineCount, 1);
  // The rows lie 65 apart from 55 down: 55, 120, 185, 250 and 315.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(panel.ImgMatch[i].Top(), 55 + 65 * i) << i;
  EXPECT_EQ(panel.LblMathLeft[0].Top(), 85);
  EXPECT_EQ(panel.LblShowTip[3].Top(), 107);
  // The prize caption stays hidden; the prize lines start where it lies, under the note.
  EXPECT_EQ(panel.LblPrizeTip.Top(), panel.LblNote.Top() + 78 + 5);
  EXPECT_EQ(panel.LblPrizeInfo[0].Top(), panel.LblNote.Top() + 78 + 9);
  EXPECT_FALSE(panel.LblPrizeTip.visible());
  EXPECT_EQ(form.ImgShowMatch.place(), QRectF(3, 220, 41, 41));
  EXPECT_EQ(form.ImgShowSort.Top(), 266);
  EXPECT_EQ(form.ImgOpenMatchBtn.Left(), 97);
  EXPECT_FALSE(form.Pic_matchDetail.visible());
  EXPECT_EQ(panel.LblshowPage[1].caption(), QStringLiteral("1/1"));
  EXPECT_FALSE(panel.LblshowPage[1].visible());
  EXPECT_EQ(panel.ImgRefresh.tag(), QStringLiteral("2"));

  std::vector<QRectF> before;
  for (const Control& c : panel.LblMathNum) before.push_back(c.place());
  // A leftover text that the second build has to clear, while the places saved above must come out
  // unchanged.
  panel.LblMathName[2].setCaption(QStringLiteral("x"));
  p->initMatchUI();
  EXPECT_EQ(panel.rowCount, 5);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(panel.LblMathNum[i].place(), before[std::size_t(i)]);
  EXPECT_TRUE(panel.LblMathName[2].caption().isEmpty());
}

// The table's two picture buttons get their normal and their hover looks.
TEST_F(MatchPanelsTest, TheTableButtonsGetTheirNormalAndHoverPictures) {
  // The art comes before the build, so that its pictures can be found when the buttons are given
  // theirs.
  initArtResources();
  p->initMatchUI();
  EXPECT_EQ(form.ImgShowMatch.picture(), 510);
  EXPECT_EQ(form.ImgShowMatch.hoverPicture(), 511);
  EXPECT_FALSE(form.ImgShowMatch.hoverImage().isNull());
  EXPECT_EQ(form.ImgShowSort.picture(), 512);
  EXPECT_EQ(form.ImgShowSort.hoverPicture(), 513);
  EXPECT_FALSE(form.ImgShowSort.hoverImage().isNull());
  EXPECT_EQ(panel.ImgMatchListName.hoverPicture(), 0);  // the title has none
}

TEST_F(MatchPanelsTest, OnTheSmallScreenTheButtonsMoveAndTheSecondLinesMoveDown) {
  // 0.78125 is 800 / 1024. The button's corner scales with it, 3 to 2.34375 and 220 to 171.875,
  // but its width stays 41 and the toggle stays 94 to its right.
  client.game.ScaleX = client.game.ScaleY = 0.78125f;
  p->initMatchUI();
  EXPECT_DOUBLE_EQ(form.ImgShowMatch.Left(), 2.34375);
  EXPECT_DOUBLE_EQ(form.ImgShowMatch.Top(), 171.875);
  EXPECT_EQ(form.ImgShowMatch.Width(), 41);
  EXPECT_DOUBLE_EQ(form.ImgOpenMatchBtn.Left(), 2.34375 + 94);
  // Two pixels lower than the 85 of the full screen; the 65 pixel row step is the same at both
  // scales.
  EXPECT_EQ(panel.LblMathLeft[0].Top(), 87);
  EXPECT_EQ(panel.LblMathLeft[4].Top(), 87 + 4 * 65);
  EXPECT_EQ(panel.ImgMatch[0].Top(), 55);  // inside the panel nothing else moves
  // Saved now because the full-screen build below writes to the same controls.
  const double note = panel.LblNote.Top(), prizeTip = panel.LblPrizeTip.Top(),
               prize = panel.LblPrizeInfo[0].Top();
  // The same build on the full screen: the note and the caption lie 3 pixels higher, the
  // first prize line 5.
  client.game.ScaleX = client.game.ScaleY = 1;
  TablePanels fullScreen(client, *m);
  fullScreen.initMatchUI();
  EXPECT_EQ(note - panel.LblNote.Top(), 3);
  EXPECT_EQ(prizeTip - panel.LblPrizeTip.Top(), 3);
  EXPECT_EQ(prize - panel.LblPrizeInfo[0].Top(), 5);
}

TEST_F(MatchPanelsTest, RowsArePagedFiveToAPage) {
  struct Case {
    int rows;
    int16_t asked;
    int16_t shown;
    const char* caption;
    bool arrows;
  };
  // Five rows make a page, so 11 rows make three. A page asked for past the end becomes the last
  // one and page 0 becomes the first. The arrows show whenever there is more than one page, even
  // on the last.
  for (const Case& k :
       {Case{5, 1, 1, "1/1", false}, Case{6, 2, 2, "2/2", true}, Case{11, 3, 3, "3/3", true},
        Case{11, 4, 3, "3/3", true}, Case{11, 0, 1, "1/3", true}}) {
    p->initMatchUI();
    instances(k.rows);
    int16_t page = k.asked;
    // The page goes in by reference and comes back as the page really shown.
    ASSERT_TRUE(m->InitCurMatchShow(page)) << k.rows;
    EXPECT_EQ(page, k.shown) << k.rows << " rows, page " << k.asked;
    EXPECT_EQ(panel.LblshowPage[0].caption(), QString::fromLatin1(k.caption));
    EXPECT_EQ(panel.ImgDownpage[0].visible(), k.arrows);
    // For 11 rows on page 3 this is min(5, 11 - 10) = 1, so only the top row shows, and the page's
    // first row is number 11.
    const int onPage = std::min(5, k.rows - (k.shown - 1) * 5);
    for (int r = 0; r < 5; ++r) EXPECT_EQ(panel.ImgMatch[r].visible(), r < onPage) << r;
    EXPECT_EQ(p->firstRowOfPage(), (k.shown - 1) * 5 + 1);
  }
}

TEST_F(MatchPanelsTest, SigningUpSendsOneRequestAndTheButtonWaits) {
  p->initMatchUI();
  instances(2);
  int16_t page = 1;
  m->InitCurMatchShow(page);
  p->ShowMatchDetail(1);
  ASSERT_TRUE(panel.ImgSign.visible());
  EXPECT_EQ(panel.LblShowInfo[1].caption(), QStringLiteral("0-0"));
  EXPECT_EQ(panel.LblPrizeInfo[0].caption(), QStringLiteral("第1名: 100金币"));
  EXPECT_FALSE(panel.LblPrizeTip.visible());  // the lines stand where the caption would
  panel.ImgSign.click();
  panel.ImgSign.click();  // disabled: nothing more
  // Takes the waiting frames out of the queue, so two clicks must have left exactly one there.
  const auto sent = test::takeQueued(client);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0][kFrameCmd], 72);
  // Byte 16 of the sign-up carries the number of the match, the 7 set by instances().
  EXPECT_EQ(sent[0][16], 7);
  EXPECT_FALSE(panel.ImgSign.enabled());
  EXPECT_EQ(panel.ImgSign.tag(), QStringLiteral("2"));
}

TEST_F(MatchPanelsTest, ThePanelZoomsOpenOnTimerStepsAndIgnoresAPressMeanwhile) {
  p->initMatchUI();
  instances(3);
  test::FakeTimer* timer = fake.timers.find(QStringLiteral("PanelZoom"));
  ASSERT_NE(timer, nullptr);
  // The press only starts the timer. The panel is still hidden until the first step fires.
  form.ImgShowMatch.mouseDown(MouseButton::Left, {});
  EXPECT_TRUE(timer->isActive());
  EXPECT_FALSE(form.Pic_matchDetail.visible());
  // The zoom takes ten steps of 20 ms, so after five the panel is half its final width: 620 / 2 =
  // 310.
  for (int i = 1; i <= 5; ++i) {
    fake.clock.advance(20);
    timer->fire();
  }
  EXPECT_TRUE(form.Pic_matchDetail.visible());
  EXPECT_DOUBLE_EQ(form.Pic_matchDetail.Width(), 310);
  // Once the zoom is over the same press closes the panel, as below, so taking it here would hide
  // a panel still opening.
  form.ImgShowMatch.mouseDown(MouseButton::Left, {});  // busy: ignored
  for (int i = 6; i <= 10; ++i) {
    fake.clock.advance(20);
    timer->fire();
  }
  EXPECT_FALSE(timer->isActive());
  EXPECT_EQ(form.Pic_matchDetail.place(), QRectF(202, 184, 620, 400));
  EXPECT_EQ(panel.LblShowName.caption(), QStringLiteral("Zarquen麻将周赛"));
  form.ImgShowMatch.mouseDown(MouseButton::Left, {});  // done: closes
  EXPECT_FALSE(form.Pic_matchDetail.visible());
}

TEST_F(MatchPanelsTest, ZoomStopsHiddenWhenTheUserLeaves) {
  p->initMatchUI();
  instances(1);
  form.ImgShowMatch.mouseDown(MouseButton::Left, {});
  // Set between the press and the first step, so the step itself has to notice it, leave the panel
  // hidden and clear the busy mark.
  client.match.AppClosing = true;
  fake.clock.advance(20);
  fake.timers.find(QStringLiteral("PanelZoom"))->fire();
  EXPECT_FALSE(form.Pic_matchDetail.visible());
  EXPECT_EQ(panel.ShowMatchBusy, 0u);
}

class ServerClock : public MatchPanelsTest {
 protected:
  ServerClock() {
    p->initMatchUI();
    instances(1);
    MatchData& d = client.match;
    d.MatchOpenFlg = d.MatchShowFlg = true;
    client.game.ReconnectFlag = true;
    int16_t page = 1;
    m->InitCurMatchShow(page);
    // The time is sent low byte first: 0x10 + 0x0E * 256 = 16 + 3584 = 3600.
    p->MsgDecode_ServerTime(test::frameOf(81, {{16, 0x10}, {17, 0x0E}}));  // 3600
    fake.clock.advance(50);
    p->refreshLeftTime();  // at once after the answer, adding nothing
  }
};

TEST_F(ServerClock, EachRefreshAddsWholeSecondsOnly) {
  MatchData& d = client.match;
  EXPECT_EQ(d.ServerTime, 3600);
  // An hour after the start of 1970, shown without any shift to a local time zone.
  EXPECT_EQ(panel.LblServerTime.caption(), QStringLiteral("1970-01-01 01:00:00"));
  struct Step {
    int ms;
    int64_t clock;
  };
  // A refresh that adds nothing must not lose the time passed: 999 ms leave the clock alone, and
  // 50 more make 1049 ms, one second. Then 2000 ms add two seconds and 1049 ms one.
  for (const Step& s : {Step{999, 3600}, Step{50, 3601}, Step{2000, 3603}, Step{1049, 3604}}) {
    fake.clock.advance(s.ms);
    p->refreshLeftTime();
    EXPECT_EQ(d.ServerTime, s.clock) << s.ms;
  }
}

TEST_F(ServerClock, AnUnansweredRequestIsLostAfterAMinuteAndAskedAgain) {
  MatchData& d = client.match;
  form.Pic_matchDetail.show();
  // Drops what the setup queued, so that only requests made from here on are counted.
  test::takeQueued(client);
  auto requestsAfter = [&](int seconds) {
    int n = 0;
    for (int i = 0; i < seconds; ++i) {
      fake.clock.advance(1000);
      p->refreshLeftTime();
      for (const auto& f : test::takeQueued(client)) n += f[kFrameCmd] == 81;
    }
    return n;
  };
  // The setup's 50 ms come on top of the 179 steps. The next step makes 180,050 ms, and the clock
  // is asked for again.
  EXPECT_EQ(requestsAfter(179), 0);  // 179,050 ms after the answer
  EXPECT_EQ(requestsAfter(1), 1);
  // A stamp other than zero marks a request still waiting for its answer.
  EXPECT_NE(d.TimeReqTick, 0u);
  EXPECT_EQ(requestsAfter(59), 0);  // pending
  EXPECT_EQ(requestsAfter(1), 1);   // lost after a minute: asked again
}

TEST_F(ServerClock, MillisecondStampsWrapSafely) {
  MatchData& d = client.match;
  // The counter about to wrap: the refresh stamp just below 2^32.
  d.RefreshTick = 0xFFFFFF00u;
  d.SyncTick = 1;
  const int64_t before = d.ServerTime;
  // Moves the clock on until its low 32 bits read 0x300. Counted modulo 2^32, the distance from
  // 0xFFFFFF00 is 0x400, or 1024 ms, which is one whole second. The sync stamp of 1 is then only
  // 767 ms old.
  fake.clock.advance((int64_t(1) << 32) - (fake.clock.monotonicMs() & 0xFFFFFFFF) + 0x300);
  p->refreshLeftTime();  // 0x400 ms later across the wrap
  EXPECT_EQ(d.ServerTime, before + 1);
}

TEST_F(ServerClock, TheTickerIndexIsTakenModuloItsLines) {
  form.ImgShowMatch.setEnabled(true);
  fake.clock.advance(15000);
  p->refreshLeftTime();
  ASSERT_EQ(client.match.TickerLines.size(), 3);
  form.ImgShowMatch.setTag(QStringLiteral("7"));  // stale
  fake.clock.advance(15000);
  p->refreshLeftTime();
  EXPECT_EQ(form.ImgShowMatch.caption(), client.match.TickerLines[1]);
  EXPECT_EQ(form.ImgShowMatch.tag(), QStringLiteral("2"));
}

// A sign-up the full send ring refuses is not taken as sent: the button stays ready and the
// automatic sign-up asks again on the next refresh.
TEST_F(ServerClock, SignUpsTheSendRingRefusesAreAskedAgain) {
  MatchData& d = client.match;
  initArtResources();
  p->ShowMatchDetail(1);
  // The same second of the day at which the fixture's single instance starts, 20:00.
  d.AutoSignSeconds = 20 * 3600;
  test::takeQueued(client);
  NetPacket filler{};
  // Queues empty packets until one is refused, which leaves no room for a sign-up.
  while (client.frames.QueueRawPacket(filler)) {
  }
  panel.ImgSign.click();
  EXPECT_TRUE(panel.ImgSign.enabled());
  EXPECT_EQ(panel.ImgSign.tag(), QStringLiteral("0"));
  EXPECT_EQ(panel.ImgSign.picture(), 527);
  fake.clock.advance(1000);
  p->refreshLeftTime();
  // Still zero because the automatic request was refused too; a stamp here would claim a request
  // that never left.
  EXPECT_EQ(d.CurMatch[1].CReqTime, 0u);

  test::takeQueued(client);  // room again
  panel.ImgSign.click();
  fake.clock.advance(1000);
  p->refreshLeftTime();
  int signUps = 0;
  for (const NetPacket& f : test::takeQueued(client)) signUps += f[kFrameCmd] == 72;
  // One from the click and one from the automatic sign-up during the refresh.
  EXPECT_EQ(signUps, 2);
  EXPECT_FALSE(panel.ImgSign.enabled());
  EXPECT_EQ(panel.ImgSign.tag(), QStringLiteral("2"));
  EXPECT_NE(d.CurMatch[1].CReqTime, 0u);
}

// With nothing signed up the ticker offers the first prize of the first match: the prize text
// of its first place, cut to 7 characters.
TEST_F(ServerClock, WithNothingSignedUpTheTickerOffersTheFirstPrize) {
  // The first text is cut after "1000金币+", its seventh character. The dots follow even a text
  // short enough to fit, such as "10金币". A blank prize or an empty table gives the general line
  // instead.
  const struct {
    PrizeTable prizes;
    const char* line;
  } cases[] = {
      {{{QStringLiteral("第1名"), QStringLiteral("1000金币+2包香烟"), {}},
        {QStringLiteral("第2-3名"), QStringLiteral("500金币"), {}}},
       " 1000金币+..."},
      {{{QStringLiteral("第1名"), QStringLiteral("10金币"), {}}}, " 10金币..."},
      {{{QStringLiteral("第1名"), QStringLiteral("  "), {}}}, "奖励丰富"},
      {{}, "奖励丰富"},
  };
  form.ImgShowMatch.setEnabled(true);
  for (const auto& c : cases) {
    client.match.AllMatch[1].MPrizeTab = c.prizes;
    // Puts back a single empty line, so each case has to build its three lines anew.
    client.match.TickerLines = QStringList{QString()};
    fake.clock.advance(1000);
    p->refreshLeftTime();
    ASSERT_EQ(client.match.TickerLines.size(), 3);
    EXPECT_EQ(client.match.TickerLines[1], QString::fromUtf8(c.line));
  }
}

TEST_F(MatchPanelsTest, RankingPartsOutsideTheListAreRefused) {
  p->initMatchUI();
  instances(1, 1);
  MatchInstance& in = client.match.CurMatch[1];
  auto part = [&](int first, int n) {
    // Bytes 20 to 22 hold the start time low byte first, 0x011940 = 72000 s. With the match number
    // at byte 16 they pick out the instance.
    NetPacket f = test::frameOf(79, {{16, 7}, {20, 0x40}, {21, 0x19}, {22, 0x01}});  // 20:00:00
    // Byte 24 is the first place in the part and byte 26 the number of entries, which follow from
    // byte 28 at 36 bytes each. Six entries end at byte 244; a seventh would need 280.
    f[24] = uint8_t(first);
    f[26] = uint8_t(n);
    for (int k = 0; k < n; ++k) f[std::size_t(28 + 36 * k)] = 'a' + k;
    return f;
  };
  // Places count from 1, so a part starting at 0 is refused and only the placeholder entry
  // remains.
  m->MsgDecode_Match(part(0, 2));
  EXPECT_EQ(in.CSortList.size(), 1u);
  m->MsgDecode_Match(part(1, 7));  // more than the frame holds
  EXPECT_EQ(in.CSortList.size(), 1u);
  m->MsgDecode_Match(part(1, 6));
  m->MsgDecode_Match(part(7, 5));
  ASSERT_EQ(in.CSortList.size(), 12u);
  // The second part starts at place 7 with "a", so place 8 holds its "b".
  EXPECT_EQ(in.CSortList[8].name, QStringLiteral("b"));

  QString page, pages, caption;
  // Eleven places at ten to a page make two pages. A start of 21 would open a third, so it is
  // pulled back to 11, the start of the last page.
  int start = 21;
  EXPECT_TRUE(p->DrawSortList(in.CSortList, page, pages, caption, start));
  EXPECT_EQ(caption, QStringLiteral("2/2"));
  EXPECT_EQ(start, 11);
}

TEST_F(MatchPanelsTest, TheMatchButtonsToggleLightsByWhetherTheMatchButtonShows) {
  initArtResources();
  p->initMatchUI();
  Control& toggle = form.ImgOpenMatchBtn;
  for (bool shown : {true, false}) {
    form.ImgShowMatch.setVisible(shown);
    // Tag "0" means unlit. Without this reset the second pass would find the button already lit
    // and leave its picture alone.
    toggle.setTag(QStringLiteral("0"));
    toggle.mouseMove(MouseButton::None, {});
    EXPECT_EQ(toggle.picture(), shown ? 565 : 563);
    EXPECT_EQ(toggle.tag(), QStringLiteral("1"));
  }
  // A picture that lighting never loads, so any reload by the next move would show.
  client.LoadResPic(toggle, 562);
  toggle.mouseMove(MouseButton::None, {});  // already lit: left as it is
  EXPECT_EQ(toggle.picture(), 562);
}

// Over the bare table the close buttons always lose their hover; the paging buttons and the
// refresh button only on the panel that is open.
TEST_F(MatchPanelsTest, OverTheTableTheOpenPanelsButtonsLoseTheirHover) {
  struct Case {
    bool listOpen, rankingOpen;
  };
  struct Button {
    Control* c;
    int normal, lit;
    bool onList;
  };
  // Index 0 of the paging buttons belongs to the match list; index 1 and the refresh button belong
  // to the ranking.
  const Button buttons[] = {
      {&panel.ImgUppage[0], 535, 536, true},  {&panel.ImgDownpage[0], 538, 539, true},
      {&panel.ImgUppage[1], 529, 530, false}, {&panel.ImgDownpage[1], 532, 533, false},
      {&panel.ImgRefresh, 552, 553, false},
  };
  initArtResources();
  p->initMatchUI();
  for (const Case k : {Case{false, false}, Case{true, false}, Case{false, true}}) {
    SCOPED_TRACE(testing::Message() << "list " << k.listOpen << " ranking " << k.rankingOpen);
    form.Pic_matchDetail.setVisible(k.listOpen);
    form.Pic_sortDetail.setVisible(k.rankingOpen);
    for (const Button& b : buttons) {
      // Each button is lit by a real pointer move first, so a picture that stays lit later shows
      // that the button was skipped.
      b.c->show();
      b.c->setEnabled(true);
      b.c->setTag(QStringLiteral("0"));
      b.c->mouseMove(MouseButton::None, {});
      ASSERT_EQ(b.c->picture(), b.lit);
    }
    for (Control& close : panel.ImgCloseList) {
      close.mouseMove(MouseButton::None, {});
      ASSERT_EQ(close.picture(), 515);
    }

    client.services.match->tablePointerMoved();

    for (const Control& close : panel.ImgCloseList) {
      EXPECT_EQ(close.picture(), 514);
      EXPECT_EQ(close.tag(), QStringLiteral("0"));
    }
    for (const Button& b : buttons) {
      const bool open = b.onList ? k.listOpen : k.rankingOpen;
      EXPECT_EQ(b.c->picture(), open ? b.normal : b.lit) << b.normal;
      EXPECT_EQ(b.c->tag(), open ? QStringLiteral("0") : QStringLiteral("1")) << b.normal;
    }
  }
}

}  // namespace
}  // namespace zq
