// A table with four players seated, on the real main window offscreen: the widgets show what
// the player infos put on the seats, and the picture is written for a person to look at.
#include <QDir>
#include <QImage>

#include "link/table_messages.h"
#include "support/player_frames.h"
#include "ui/main_window_fixture.h"

namespace zq::test {
namespace {

class SeatedTableTest : public MainWindowFixture {};

TEST_F(SeatedTableTest, FourPlayersOnTheTable) {
  ASSERT_TRUE(startUp(hallLineFields()));
  client.services.messages = std::make_unique<TableMessages>(client);
  client.game.custom[0].Name = AccountId::fromText(u"player1");

  const PlayerFrame players[] = {
      {15, QStringLiteral("小明"), "m2", 1, 52000, QStringLiteral("新手"), QStringLiteral("雀友"),
       "player1", false, 2, 0, 1},
      {8, QStringLiteral("东方不败"), "w3", 0, 123400, QStringLiteral("高手"),
       QStringLiteral("雀圣"), "east", true, 5, 0, 2},
      {1, QStringLiteral("北斗"), "m7", 1, 800, QStringLiteral("新手"), QStringLiteral("雀友"),
       "north", true, 0, 0, 3},
      {2, QStringLiteral("西施"), "w1", 0, 9900, QStringLiteral("大师"), QStringLiteral("雀神"),
       "west", false, 6, 0, 4},
  };
  serverSends(
      {seatName(1, "north"), seatName(2, "west"), seatName(4, "player1"), seatName(8, "east")});
  for (const PlayerFrame& p : players) serverSends({playerInfo(p)});
  tick(20);

  // What the seats show, through the widgets: left West, opposite North, right East.
  const char* names[4] = {"[雀友] 小明", "[雀神] 西施", "[雀友] 北斗", "[雀圣] 东方不败"};
  for (size_t v = 0; v < 4; ++v) {
    SCOPED_TRACE(v);
    EXPECT_EQ(form->Nid[v]->text(), QString::fromUtf8(names[v]));
    EXPECT_FALSE(form->Tou[v]->pixmap().isNull());
    EXPECT_FALSE(form->Nid[v]->isHidden());
  }
  EXPECT_EQ(form->Cash[3]->text(), QStringLiteral("123400金币"));
  EXPECT_FALSE(form->img_vip[3]->isHidden());
  EXPECT_TRUE(form->img_vip[2]->isHidden()) << "no VIP level, no badge";
  EXPECT_FALSE(form->OK[3]->isHidden()) << "East is ready";

  form->resize(1024, 768);
  const QImage shot = form->grab().toImage();
  ASSERT_EQ(shot.size(), QSize(1024, 768));
  QDir().mkpath(QStringLiteral(ZQ_SCREENSHOT_DIR));
  EXPECT_TRUE(shot.save(QStringLiteral(ZQ_SCREENSHOT_DIR "/seated-table-1024x768.png")));
}

}  // namespace
}  // namespace zq::test
