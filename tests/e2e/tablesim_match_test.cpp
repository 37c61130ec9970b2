// The match panels against the local table server: its configuration fetched over HTTP, the
// match button on the table, the match panel zooming open over the table, its list paged, a
// sign-up turning the button into the signed stamp; after the first hand the instance runs and
// the ranking panel opens on the server's ranking in parts, pages through it and refreshes.
// Every action sends exactly one request, counted in the frames the server received. Pictures
// of each panel over the table go to the screenshots folder for a person to look at.
#include <QLabel>
#include <QMouseEvent>
#include <QTest>

#include "app/wiring.h"
#include "e2e/loopback_table.h"
#include "e2e/tablesim_process.h"
#include "e2e/tablesim_run.h"
#include "platform/http_get.h"

namespace zq::test {
namespace {

class TableSimMatchTest : public MouseTable, public ::testing::Test {
 protected:
  TableSimMatchTest() {
    platform.http = http.get();
    wireServices(client, link);
  }

  // Ticks of the client, the panel zoom's timer stepping with them, until the condition holds.
  bool play(const std::function<bool()>& condition, int maxTicks = 3000) {
    return pumpUntil(
        condition,
        [this] {
          oneTick();
          FakeTimer* zoom = fake.timers.find(QStringLiteral("PanelZoom"));
          if (zoom && zoom->isActive()) zoom->fire();
        },
        maxTicks * timeScale(), 2);
  }

  QWidget* widget(const Control& c) const { return form->binder().widgetOf(c); }
  void click(const Control& c) { QTest::mouseClick(widget(c), Qt::LeftButton); }
  // The pointer moving over a widget with no button held.
  void hover(const Control& c) {
    QWidget* w = widget(c);
    const QPointF at(w->width() / 2.0, w->height() / 2.0);
    QMouseEvent move(QEvent::MouseMove, at, w->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(w, &move);
  }

  // The requests of one command the server received from the client.
  int requests(TableSimProcess& table, int cmd) {
    return int(table.logWith(QStringLiteral("in  S cmd %1 ").arg(cmd)).size());
  }
  // The printed ranking rows: place, name and score texts by row.
  QStringList printedRows() const {
    const auto& print = client.MatchPanels.sortPrint;
    QStringList rows;
    for (size_t i = 3; i + 2 < print.size(); i += 3)
      rows << print[i].text + ' ' + print[i + 1].text + ' ' + print[i + 2].text;
    return rows;
  }
  // The one-line labels of a panel whose text is wider than the label: cut off on the screen.
  QStringList clippedLabels(const Control& panel) const {
    QStringList cut;
    for (const QLabel* label : widget(panel)->findChildren<QLabel*>()) {
      if (!label->isVisible() || label->wordWrap() || label->text().isEmpty()) continue;
      if (label->fontMetrics().horizontalAdvance(label->text()) > label->width())
        cut << label->text();
    }
    return cut;
  }
  bool panelOnTable(const Control& panel) const {
    return panel.visible() && panel.place() == QRectF(202, 184, 620, 400);
  }

  std::unique_ptr<HttpGet> http = makeQtHttpGet(scaledMs(5000));
};

TEST_F(TableSimMatchTest, TheMatchPanelsOpenPageSignUpAndTheRankingRefreshes) {
  TableSimProcess table({"--matches", "--match-count", "7", "--hands", "1", "--turn-seconds", "2",
                         "--robot-ms", "20", "--start-ms", "300", "--seed", "7", "--grace-ms",
                         kPatientGraceMs, "--end-wait-ms", "600000"},
                        timeOutHand());
  const uint16_t port = table.port();
  ASSERT_NE(port, 0) << table.describe();
  ASSERT_TRUE(startUp(QStringLiteral("player1"), port));
  MainFormModel& f = client.MainForm;
  MatchPanelModel& p = client.MatchPanels;
  const MatchData& m = client.match;

  // The configuration arrives over HTTP and the match button and its toggle appear.
  ASSERT_TRUE(play([&] { return f.ImgShowMatch.visible() && m.CurMatchShowNum() == 7; }))
      << table.describe();
  EXPECT_TRUE(f.ImgOpenMatchBtn.visible());
  EXPECT_TRUE(widget(f.ImgShowMatch)->isVisible());
  hover(f.ImgOpenMatchBtn);
  EXPECT_EQ(f.ImgOpenMatchBtn.picture(), 565);
  hover(f.Pic1);
  EXPECT_EQ(f.ImgOpenMatchBtn.picture(), 564);

  // The server signs nobody up; its automatic sign-up window (90) has the client sign the player
  // up for the first match, which starts within it, and the answer marks the instance signed.
  ASSERT_TRUE(play([&] { return m.CurMatch[1].CSignFlg == 1; })) << table.describe();
  EXPECT_EQ(requests(table, 72), 1) << "the automatic sign-up";

  // The match panel grows out of the button onto the middle of the table.
  click(f.ImgShowMatch);
  EXPECT_TRUE(p.ShowMatchBusy != 0);
  ASSERT_TRUE(play([&] { return panelOnTable(f.Pic_matchDetail) && p.ShowMatchBusy == 0; }, 40));
  EXPECT_TRUE(widget(f.Pic_matchDetail)->isVisible());
  EXPECT_EQ(p.LblshowPage[0].caption(), QStringLiteral("1/2"));
  for (int r = 0; r < 5; ++r) EXPECT_TRUE(widget(p.ImgMatch[size_t(r)])->isVisible()) << r;
  EXPECT_EQ(p.LblMathName[0].caption(), QStringLiteral("Zarquen麻将快速赛"));
  EXPECT_EQ(p.LblShowName.caption(), QStringLiteral("Zarquen麻将快速赛"));
  EXPECT_TRUE(p.ImgShowSign.visible()) << "signed up for the first match by the client";
  save(form.get(), "match_list.png");

  // The next page holds rows 6 and 7; its first row's detail shows.
  click(p.ImgDownpage[0]);
  EXPECT_EQ(p.LblshowPage[0].caption(), QStringLiteral("2/2"));
  EXPECT_TRUE(p.ImgMatch[1].visible());
  EXPECT_FALSE(p.ImgMatch[2].visible());
  EXPECT_EQ(p.LblShowName.caption(), QStringLiteral("Zarquen麻将夜间赛6"));
  click(p.ImgUppage[0]);
  EXPECT_EQ(p.LblshowPage[0].caption(), QStringLiteral("1/2"));

  // A click on the second row shows its detail with the sign-up button; the click sends one
  // request and the server's answer turns the button into the signed stamp.
  click(p.LblMathStart[1]);
  EXPECT_EQ(p.LblShowName.caption(), QStringLiteral("Zarquen麻将夜间赛"));
  ASSERT_TRUE(p.ImgSign.visible());
  EXPECT_TRUE(widget(p.ImgSign)->isVisible());
  EXPECT_EQ(clippedLabels(f.Pic_matchDetail), QStringList());
  save(form.get(), "match_detail.png");
  click(p.ImgSign);
  click(p.ImgSign);  // waiting: ignored
  ASSERT_TRUE(play([&] { return p.ImgShowSign.visible() && !p.ImgSign.visible(); }))
      << table.describe();
  EXPECT_EQ(p.ImgShowSign.picture(), 526);
  EXPECT_EQ(m.CurMatch[2].CSignFlg, 1);
  EXPECT_EQ(requests(table, 72), 2) << table.describe();
  save(form.get(), "match_signed.png");
  click(p.ImgCloseList[0]);
  EXPECT_FALSE(f.Pic_matchDetail.visible());

  // The first hand ends; the first match starts with the player in it.
  ASSERT_TRUE(play([&] { return f.ImgShowSort.visible(); }, 6000)) << table.describe();
  ASSERT_EQ(m.ListSortTag, 101);

  // The ranking panel zooms open and asks for the ranking once; its 23 places come in parts.
  click(f.ImgShowSort);
  ASSERT_TRUE(play([&] {
    return panelOnTable(f.Pic_sortDetail) && p.ShowSortBusy == 0 &&
           p.LblshowPage[1].caption() == QStringLiteral("1/3");
  })) << table.describe();
  EXPECT_EQ(requests(table, 79), 1) << table.describe();
  EXPECT_EQ(m.CurMatch[1].CSortList.size(), 24u);
  QStringList rows = printedRows();
  ASSERT_EQ(rows.size(), 10);
  EXPECT_EQ(rows[0], QStringLiteral("1 雀圣 975"));
  EXPECT_EQ(rows[6], QStringLiteral("7 小明 795"));
  EXPECT_EQ(p.LblSortInfo[0].caption(), QStringLiteral("7/23")) << "own place of all signed up";
  EXPECT_EQ(p.LblSortInfo[2].caption(), QStringLiteral("180"));
  EXPECT_TRUE(widget(p.ImgDownpage[1])->isVisible());
  EXPECT_FALSE(p.ImgRefresh.enabled()) << "the request is pending";
  EXPECT_EQ(clippedLabels(f.Pic_sortDetail), QStringList());
  save(form.get(), "match_ranking.png");

  // Pages 2 and 3 (places 21 to 23); past the last page nothing changes; back to page 2.
  click(p.ImgDownpage[1]);
  EXPECT_EQ(p.LblshowPage[1].caption(), QStringLiteral("2/3"));
  EXPECT_TRUE(printedRows().first().startsWith(QStringLiteral("11 ")));
  click(p.ImgDownpage[1]);
  EXPECT_EQ(p.LblshowPage[1].caption(), QStringLiteral("3/3"));
  EXPECT_EQ(printedRows().size(), 3);
  save(form.get(), "match_ranking_last.png");
  click(p.ImgDownpage[1]);
  EXPECT_EQ(p.LblshowPage[1].caption(), QStringLiteral("3/3"));
  click(p.ImgUppage[1]);
  EXPECT_EQ(p.LblshowPage[1].caption(), QStringLiteral("2/3"));

  // The refresh button comes back once the request is 15.5 s old; a refresh asks once more and
  // the answer's new scores show from the first page.
  ASSERT_TRUE(play([&] { return p.ImgRefresh.enabled(); }, 400)) << table.describe();
  EXPECT_EQ(p.ImgRefresh.picture(), 552);
  hover(p.ImgRefresh);
  EXPECT_EQ(p.ImgRefresh.picture(), 553);
  hover(f.Pic1);  // the bare table puts the normal look back while the panel is open
  EXPECT_EQ(p.ImgRefresh.picture(), 552);
  click(p.ImgRefresh);
  click(p.ImgRefresh);  // waiting: ignored
  // The parts come one a tick: the first ones redraw the first page, the last ones only
  // lengthen the list.
  ASSERT_TRUE(play([&] {
    return printedRows().value(0) == QStringLiteral("1 雀圣 980") &&
           m.CurMatch[1].CSortList.size() == 24u;
  })) << table.describe();
  EXPECT_EQ(requests(table, 79), 2) << table.describe();
  EXPECT_EQ(p.LblshowPage[1].caption(), QStringLiteral("1/3"));
  EXPECT_TRUE(p.ImgDownpage[1].visible());
  EXPECT_EQ(p.ImgRefresh.picture(), 554);

  // Opening the match panel closes the ranking panel.
  click(f.ImgShowMatch);
  EXPECT_FALSE(f.Pic_sortDetail.visible());
  ASSERT_TRUE(play([&] { return panelOnTable(f.Pic_matchDetail); }, 40));
  EXPECT_EQ(requests(table, 79), 2);
  EXPECT_EQ(requests(table, 72), 2);
  EXPECT_EQ(table.logWith(QStringLiteral("PROTOCOL ERROR")).size(), 0) << table.describe();
  EXPECT_TRUE(fake.process.fatalCalls.empty());
}

}  // namespace
}  // namespace zq::test
