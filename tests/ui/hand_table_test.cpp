// The scripted hand on the real main window offscreen, at both screen sizes: the tile widgets
// follow the hand, and a picture of the table in the middle of the hand is written for a
// person to look at (walls, hands, discards, the centre discard and the wild-tile indicator).
#include <QDir>
#include <QImage>

#include "link/seat_display.h"
#include "link/table_messages.h"
#include "support/hand_frames.h"
#include "table/hand_flow/hand_flow.h"
#include "ui/main_window_fixture.h"
#include "ui/mainwindow/table_controls.h"

namespace zq::test {
namespace {

using H = ScriptedHand;

struct Screen {
  QSize size;
  const char* file;
};

class HandTableTest : public MainWindowFixture, public ::testing::WithParamInterface<Screen> {
 protected:
  // Every frame is dispatched on its own tick; the blink of the last discard ends in 2 s.
  void play(const std::vector<NetPacket>& frames) {
    for (const NetPacket& f : frames) serverSends({f});
    tick(3 * int(frames.size()) + 40);
  }
};

TEST_P(HandTableTest, MidHand) {
  const Screen& s = GetParam();
  ASSERT_TRUE(startUp(hallLineFields(), s.size));
  client.services.messages = std::make_unique<TableMessages>(client);
  client.services.handFlow = std::make_unique<HandFlow>(client);
  client.game.custom[0].Name = AccountId::fromText(u"me");

  play(H::seating());
  clearTableForNextHand(client);  // the player pressed start
  // The hand's wild tile and its indicator, as the hand information gives them.
  client.game.WildTile = 0x15;
  client.game.FanPai = 0x14;
  for (const HandStep& step : H::steps()) play(step.frames);
  // The indicator lies on the tail stack as a watcher's table shows it.
  client.services.handFlow->ShowFanPai();

  const GameData& g = client.game;
  ASSERT_TRUE(fake.process.fatalCalls.empty());
  ASSERT_EQ(g.WallHead, H::kHead + 59);
  for (int i = 0; i < kTileCount; ++i) {
    const Control& model = client.MainForm.MJ_Image[size_t(i)];
    const PictureBox* widget = form->MJ_Image[size_t(i)];
    EXPECT_EQ(widget->isVisibleTo(form->Pic1), model.visible()) << i;
    EXPECT_EQ(widget->geometry(), roundedPlace(model.place())) << i;
    EXPECT_EQ(PictureIdOf(widget), model.picture()) << i;
  }
  EXPECT_TRUE(form->QX_Image->isVisibleTo(form->Pic1));

  form->resize(s.size);
  const QImage shot = form->grab().toImage();
  ASSERT_EQ(shot.size(), s.size);
  QDir().mkpath(QStringLiteral(ZQ_SCREENSHOT_DIR));
  EXPECT_TRUE(shot.save(QStringLiteral(ZQ_SCREENSHOT_DIR) + QLatin1String(s.file)));
}

INSTANTIATE_TEST_SUITE_P(Screens, HandTableTest,
                         ::testing::Values(Screen{QSize(1024, 768), "/hand-table-1024x768.png"},
                                           Screen{QSize(800, 600), "/hand-table-800x600.png"}),
                         [](const auto& info) {
                           return std::to_string(info.param.size.width()) + "x" +
                                  std::to_string(info.param.size.height());
                         });

}  // namespace
}  // namespace zq::test
