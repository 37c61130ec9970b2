#include "chat/side_buttons.h"

#include "art/art_resources.h"
#include "chat/chat_side_windows.h"
#include "support/client_fixture.h"

namespace zq::test {
namespace {

class SideButtonsTest : public ClientFixture {
 protected:
  SideButtonsTest() {
    initArtResources();
    // A 1040 x 796 window at (30, 20) with its 1024 x 768 table at (8, 20).
    client.MainForm.windowPlace = QRectF(30, 20, 1040, 796);
    client.MainForm.Pic1.setPlace(QRectF(8, 20, 1024, 768));
    client.game.ScaleX = client.game.ScaleY = 1;
    f.imgword1.setTag(QStringLiteral("0"));
    f.imgword2.setTag(QStringLiteral("0"));
  }

  MainFormModel& f = client.MainForm;
  Control& talk = client.Talk.Form;
  Control& huifu = client.huifu.Form;
  Control& picker = client.frmBiaoqing.Form;
  ChatSideWindows side{client};
};

// The chat log opens at its place and hides the quick replies only; a second click hides it.
// With a table 11940 twips high at main Top 0 its Top is 8011.74 twips below the table's.
TEST_F(SideButtonsTest, ChatLogTogglesAndHidesOnlyTheQuickReplies) {
  client.MainForm.windowPlace = QRectF(0, 0, 1040, 816);
  client.MainForm.Pic1.setPlace(QRectF(8, 20, 1024, 11940 / 15.0));
  huifu.show();
  picker.show();
  f.Lbchat.click();
  EXPECT_TRUE(talk.visible());
  EXPECT_FALSE(huifu.visible());
  EXPECT_TRUE(picker.visible());
  EXPECT_NEAR((talk.Top() - 20) * 15, 8011.74, 1e-6);
  EXPECT_NEAR(talk.Left(), 8 + 0.3 * 1024, 1e-9);
  f.Lbchat.click();
  EXPECT_FALSE(talk.visible());
  EXPECT_TRUE(picker.visible());
}

// Each image button opens its window at its place at either scale, after putting the other
// side windows away; a second click closes it.
TEST_F(SideButtonsTest, ImageButtonsOpenTheirWindowsAtTheirPlaces) {
  struct Case {
    const char* name;
    Control* button;
    Control* window;
    double scale;
    QPointF at;
  };
  const double s = 0.78125;
  for (const Case& k : {
           Case{"picker", &f.imgword1, &picker, 1, {30 + 8 + 0.288 * 1024, 20 + 20 + 0.576 * 768}},
           Case{"picker small",
                &f.imgword1,
                &picker,
                s,
                {30 + 8 + 0.258 * 1040, 20 + 20 + 0.5 * 796}},
           Case{"replies", &f.imgword2, &huifu, 1, {30 + 8 + 0.3 * 1024, 20 + 20 + 0.63 * 768}},
           Case{"replies small",
                &f.imgword2,
                &huifu,
                s,
                {30 + 8 + 0.27 * 1040, 20 + 20 + 0.54 * 796}},
       }) {
    client.game.ScaleX = client.game.ScaleY = k.scale;
    for (Control* w : {&talk, &huifu, &picker}) w->show();
    k.window->hide();
    k.button->click();
    EXPECT_TRUE(k.window->visible()) << k.name;
    EXPECT_NEAR(k.window->Left(), k.at.x(), 1e-9) << k.name;
    EXPECT_NEAR(k.window->Top(), k.at.y(), 1e-9) << k.name;
    for (Control* w : {&talk, &huifu, &picker}) {
      if (w != k.window) {
        EXPECT_FALSE(w->visible()) << k.name;
      }
    }
    k.button->click();
    EXPECT_FALSE(k.window->visible()) << k.name;
  }
}

// The quick-reply button on the voice list switches to the text list; a second click closes.
TEST_F(SideButtonsTest, QuickRepliesOnTheVoiceListSwitchBackFirst) {
  f.imgword2.click();
  HuifuModel& h = client.huifu;
  EXPECT_TRUE(h.List1.visible());
  h.Picture2.click();
  f.imgword2.click();
  EXPECT_TRUE(huifu.visible());
  EXPECT_TRUE(h.List1.visible());
  EXPECT_FALSE(h.List2.visible());
  f.imgword2.click();
  EXPECT_FALSE(huifu.visible());
}

// Hover pictures on every visit, taken back by the strip around the buttons, which also puts
// the bank button back; a disabled button does not hover.
TEST_F(SideButtonsTest, ButtonsHoverOnEveryVisit) {
  client.game.BankHover = true;
  for (int visit = 0; visit < 2; ++visit) {
    f.imgword1.mouseMove(MouseButton::None, {});
    f.imgword2.mouseMove(MouseButton::None, {});
    EXPECT_EQ(f.imgword1.picture(), kEmoticonButtonHover) << visit;
    EXPECT_EQ(f.imgword2.picture(), kQuickReplyButtonHover) << visit;
    EXPECT_EQ(f.imgword1.tag(), QStringLiteral("1"));
    f.imgLocation.mouseMove(MouseButton::None, {});
    EXPECT_EQ(f.imgword1.picture(), kEmoticonButtonNormal) << visit;
    EXPECT_EQ(f.imgword2.picture(), kQuickReplyButtonNormal) << visit;
    EXPECT_EQ(f.imgword2.tag(), QStringLiteral("0"));
  }
  EXPECT_FALSE(client.game.BankHover);
  EXPECT_EQ(f.Bank.picture(), 450);
  f.imgword1.setEnabled(false);
  f.imgword1.mouseMove(MouseButton::None, {});
  EXPECT_EQ(f.imgword1.picture(), kEmoticonButtonNormal);
}

}  // namespace
}  // namespace zq::test
