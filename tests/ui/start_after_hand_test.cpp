// The start button after a hand, in the order the table server plays it: the hand information
// before the deal disables the send, chat and start buttons; the hand ends; the server pays jade;
// the player presses start. A disabled widget takes no click, so the press only counts when the
// hand's end has made the button usable again; then the jade show sends the ready frame after
// its 2-second end phases on the main tick's clock.
#include "core/command_bar.h"
#include "items/items.h"
#include "link/table_messages.h"
#include "support/snapshot_frames.h"
#include "table/claims/settlement_screen.h"
#include "ui/command_bar_fixture.h"

namespace zq::test {
namespace {

NetPacket jadePaid(const char* text) {
  NetPacket f = frameOf(95, {{16, 7}});
  const QByteArray bytes(text);
  std::copy(bytes.begin(), bytes.end(), f.begin() + 19);
  return f;
}

class StartAfterHandTest : public TableScreenFixture {
 protected:
  StartAfterHandTest() {
    client.services.messages = std::make_unique<TableMessages>(client);
    messages = nullptr;  // the real message branches
    GameData& g = client.game;
    g.ReconnectFlag = true;
    g.custom[0].Seat = 4;
    for (int j = 1; j < kSeatCount; ++j) g.custom[size_t(j)].Seat = uint8_t(1 << ((2 + 4 - j) & 3));
    g.JuNum = 1;
    client.items.Prop_GameDll = nullptr;
    client.items.Prop_GameDllState = 0;
    auto owned = std::make_unique<Items>(client, [this] { sendReadyFrame(client); });
    jade = owned.get();
    client.services.items = std::move(owned);
    jade->initChipFrm();
    jade->initJadeTask();
  }

  void dispatch(const NetPacket& frame) {
    client.link.Msg = frame;
    client.link.RecvInfo = decodeHeader(frame);
    link.dispatcher.DealMsg(client.link.RecvInfo);
  }
  Control& button(int i) { return client.MainForm.AnNiu[size_t(i)]; }
  // A press on the start button's widget: the widget of a disabled control takes no click.
  void pressStartWidget() {
    if (button(2).enabled()) button(2).click();
  }
  int readyFrames() {
    int n = 0;
    for (const NetPacket& f : takeQueued(client))
      n += f[kFrameCmd] == Cmd16_TableState && f[kFrameValues + 7] == 1;
    return n;
  }

  Items* jade = nullptr;
};

struct HandEnd {
  const char* name;
  std::function<void()> end;
  int readyTicks;  // the won hand's board waits and takes an end phase of its own
};

TEST_F(StartAfterHandTest, StartAfterAHandWithHandInfoReadiesAfterTheEndPhases) {
  const HandEnd ends[] = {
      {"settlement of a won hand", [this] { ShowResult(client); }, 80},
      {"drawn hand",
       [this] {
         for (int seat : {1, 2, 4, 8}) dispatch(handFrame(Cmd9_Result, seat, {0, 1, 0, 0}));
       },
       40},
  };
  for (const HandEnd& e : ends) {
    SCOPED_TRACE(e.name);
    dispatch(handInfoFrame(8, 7, 3, 0x15, 0x14));
    for (int b = 0; b <= 2; ++b) EXPECT_FALSE(button(b).enabled()) << b;

    e.end();
    EXPECT_EQ(client.game.AnNiuFlag[2], 0);
    EXPECT_TRUE(client.link.timers.NextHandFlg);
    for (int b = 0; b <= 2; ++b) {
      EXPECT_TRUE(button(b).enabled()) << b;
      EXPECT_EQ(button(b).picture(),
                client.pics.AnNiuPicID[size_t(commandButtonEntry(client.game, int16_t(b), false))])
          << b;
    }
    jade->PrizeMessage(jadePaid("0;0;0;12"));
    ASSERT_TRUE(client.MainForm.jade.APNG_JadeKuang.visible());
    tick(10);  // the jade number shows a while before the press
    takeQueued(client);

    pressStartWidget();
    EXPECT_FALSE(client.link.timers.NextHandFlg);
    EXPECT_TRUE(client.items.JadeEndFlg);
    tick(e.readyTicks - 1);
    EXPECT_EQ(readyFrames(), 0);
    tick(1);
    EXPECT_EQ(readyFrames(), 1);
    EXPECT_FALSE(client.MainForm.jade.APNG_JadeKuang.visible());
    tick(400);  // nothing more: the countdown was stopped by the press
    EXPECT_EQ(readyFrames(), 0);
  }
}

// Buttons that no hand information disabled keep what they show: the chat button's blink picture
// is not put back by the hand's end.
TEST_F(StartAfterHandTest, EnabledButtonsKeepTheirPicture) {
  setCommandButtonPicture(client, 1, 3);
  const int blink = button(1).picture();
  ShowResult(client);
  EXPECT_TRUE(button(1).enabled());
  EXPECT_EQ(button(1).picture(), blink);
}

}  // namespace
}  // namespace zq::test
