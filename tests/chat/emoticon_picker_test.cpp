#include "chat/emoticon_picker.h"

#include "chat/chat_fixture.h"

namespace zq::test {
namespace {

using ::testing::_;

class EmoticonPickerTest : public ChatFixture {
 protected:
  EmoticonPickerTest() {
    client.game.Detail[0].ucoin = 5000;
    m.Load();
    m.Form.show();
  }

  std::vector<int> cells() const {
    std::vector<int> out;
    for (const Control& cell : m.ucAni_DBQ) out.push_back(cell.picture());
    return out;
  }

  // The cells' GIF ids for a run of emoticons from `first`, the rest empty.
  static std::vector<int> gifs(int first, int count) {
    std::vector<int> out(8, 0);
    for (int i = 0; i < count; ++i) out[size_t(i)] = 667 + first + i;
    return out;
  }

  FrmBiaoqingModel& m = client.frmBiaoqing;
  EmoticonPicker picker{client};
};

// The paging table: which cells each click fills, the page and the buttons' states.
TEST_F(EmoticonPickerTest, PagesThroughTheEighteenEmoticons) {
  EXPECT_EQ(cells(), gifs(1, 8));
  EXPECT_EQ(m.Lbl_Dcp.caption(), QStringLiteral("1"));
  EXPECT_FALSE(m.Cmd_Dpp.enabled());
  EXPECT_EQ(m.Cmd_Dpp.picture(), 772);
  EXPECT_EQ(m.Cmd_Dnp.picture(), 773);
  EXPECT_EQ(m.Cmd_Dpp.tag(), QStringLiteral("0"));

  enum Button { Next, Prev };
  struct Step {
    Button button;
    std::vector<int> cells;
    int16_t page;
    bool prevOn;
    int prevPic;
    bool nextOn;
    int nextPic;
  };
  const std::vector<Step> steps = {
      {Next, gifs(9, 8), 2, true, 769, true, 773},  {Next, gifs(17, 2), 3, true, 769, false, 776},
      {Next, gifs(1, 0), 3, true, 769, false, 776},  // out of step with its button: emptied
      {Prev, gifs(9, 8), 2, true, 769, true, 773},   // back from 3 reloads all eight
      {Prev, gifs(1, 8), 1, false, 772, true, 773}, {Prev, gifs(1, 0), 1, false, 772, true, 773},
  };
  for (size_t i = 0; i < steps.size(); ++i) {
    const Step& s = steps[i];
    if (s.button == Next)
      picker.frmBiaoqing_Cmd_Dnp_Click();
    else
      picker.frmBiaoqing_Cmd_Dpp_Click();
    EXPECT_EQ(cells(), s.cells) << "step " << i;
    EXPECT_EQ(m.DBQPage, s.page) << "step " << i;
    EXPECT_EQ(m.Lbl_Dcp.caption(), QString::number(s.page)) << "step " << i;
    EXPECT_EQ(m.Cmd_Dpp.enabled(), s.prevOn) << "step " << i;
    EXPECT_EQ(m.Cmd_Dpp.picture(), s.prevPic) << "step " << i;
    EXPECT_EQ(m.Cmd_Dnp.enabled(), s.nextOn) << "step " << i;
    EXPECT_EQ(m.Cmd_Dnp.picture(), s.nextPic) << "step " << i;
  }
}

// Hover: an enabled button shows its hover picture once; the window's own surface puts it
// back; a disabled button never hovers.
TEST_F(EmoticonPickerTest, PageButtonsHoverWhileEnabled) {
  picker.frmBiaoqing_Cmd_Dpp_MouseMove();
  EXPECT_EQ(m.Cmd_Dpp.picture(), 772) << "disabled on page 1";
  EXPECT_EQ(m.Cmd_Dpp.tag(), QStringLiteral("0"));
  m.Cmd_Dnp.mouseMove(MouseButton::None, {});
  EXPECT_EQ(m.Cmd_Dnp.picture(), 774);
  EXPECT_EQ(m.Cmd_Dnp.tag(), QStringLiteral("1"));
  m.Form.mouseMove(MouseButton::None, {});
  EXPECT_EQ(m.Cmd_Dnp.picture(), 773);
  EXPECT_EQ(m.Cmd_Dnp.tag(), QStringLiteral("0"));
}

// Gold of exactly 1000 is refused with the system line; 1001 sends, shows the own emoticon
// for 3 seconds and puts the picker away.
TEST_F(EmoticonPickerTest, SendsOnlyAbove1000Gold) {
  client.game.Detail[0].ucoin = 1000;
  m.ucAni_DBQ[4].click();
  EXPECT_TRUE(takeQueued().empty());
  EXPECT_TRUE(ticker().first().contains(QStringLiteral("您的金币低于1000，不能发送表情!")));
  EXPECT_TRUE(m.Form.visible());
  EXPECT_FALSE(client.chat.DBQ_clicked) << "a refused click starts no wait";

  client.game.Detail[0].ucoin = 1001;
  const QByteArray gif = *client.resources.read(QStringLiteral("GIF"), 672);
  EXPECT_CALL(*controls, PlaceAnimatedGIF(0, QRectF(510, 441, 65, 65), true));
  EXPECT_CALL(*controls, LoadAnimatedGIF_Array(0, gif));
  m.ucAni_DBQ[4].click();
  const std::vector<NetPacket> sent = takeQueued();
  ASSERT_EQ(sent.size(), 1u);
  const MsgInfo info = decodeHeader(sent[0]);
  EXPECT_EQ(info.cmd, Cmd19_Chat);
  EXPECT_EQ(info.Seat, 4);
  EXPECT_EQ(info.value, (std::array<int16_t, 4>{ChatKind_Emoticon, 0, 0, 5}));
  EXPECT_EQ(sent[0][kChatTextAt], 0);
  EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(sent[0].data() + kChatNameAt)), "acct0");
  EXPECT_TRUE(client.chat.DBQS_flag);
  EXPECT_EQ(client.chat.DBQS_Num, 0);
  EXPECT_FALSE(m.Form.visible());
}

// One emoticon every 7 seconds: 6.9 s after the last one that counted is too soon, 7.0 s is
// not. The first click counts even when the clock reads 0, and a click too soon does not move
// the wait on.
TEST_F(EmoticonPickerTest, PacesEmoticonsSevenSecondsApart) {
  fake.clock.advance(-fake.clock.monotonicMs());
  struct Click {
    int64_t atMs;
    bool sent;
  };
  int64_t now = 0;
  for (const Click& k : {Click{0, true}, Click{3000, false}, Click{6999, false}, Click{7000, true},
                         Click{13900, false}, Click{14000, true}}) {
    fake.clock.advance(k.atMs - now);
    now = k.atMs;
    m.Form.show();
    m.ucAni_DBQ[0].click();
    EXPECT_EQ(takeQueued().size(), k.sent ? 1u : 0u) << "at " << k.atMs << " ms";
    EXPECT_EQ(m.Form.visible(), !k.sent) << "at " << k.atMs << " ms";
  }
}

// On page 3 the empty cells send nothing and keep the picker open, but the wait starts.
TEST_F(EmoticonPickerTest, AnEmptyCellSendsNothingButStartsTheWait) {
  picker.frmBiaoqing_Cmd_Dnp_Click();
  picker.frmBiaoqing_Cmd_Dnp_Click();
  EXPECT_CALL(*controls, LoadAnimatedGIF_Array(_, _)).Times(0);
  m.ucAni_DBQ[5].click();
  EXPECT_TRUE(takeQueued().empty());
  EXPECT_TRUE(m.Form.visible());
  ::testing::Mock::VerifyAndClearExpectations(controls);
  fake.clock.advance(1000);
  m.ucAni_DBQ[1].click();
  EXPECT_TRUE(takeQueued().empty()) << "emoticon 18 within 7 s of the empty cell";
  fake.clock.advance(6000);
  m.ucAni_DBQ[1].click();
  const std::vector<NetPacket> sent = takeQueued();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(decodeHeader(sent[0]).value[3], 18);
}

// With a private prefix active the emoticon goes to that seat and the private mode ends.
TEST_F(EmoticonPickerTest, GoesToThePrivateAddresseeAndEndsThePrivateMode) {
  client.chat.ChatToText = QStringLiteral("你对Left说: ");
  client.chat.ChatToSeat = 8;
  m.ucAni_DBQ[2].click();
  const std::vector<NetPacket> sent = takeQueued();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(decodeHeader(sent[0]).value[1], 8);
  EXPECT_TRUE(client.chat.ChatToText.isEmpty());
}

}  // namespace
}  // namespace zq::test
