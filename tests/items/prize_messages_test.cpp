// Messages 93 and 95: the banner text, and the pool, system, marquee, own-prize and wealth
// sub-kinds.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/text_codec.h"
#include "prize_test_support.h"

namespace zq {
namespace {

using test::PrizeFixture;
using ::testing::_;

// The GBK bytes go in after the fixed `bytes`, so text that reaches one of those offsets replaces
// it. Nothing checks the length here: `at` plus the encoded text has to fit within the frame.
NetPacket withText(int cmd, int at, const QString& text,
                   std::initializer_list<std::pair<int, int>> bytes = {}) {
  NetPacket f = test::frameOf(cmd, bytes);
  const QByteArray gbkText = gbk::encode(text);
  std::copy(gbkText.begin(), gbkText.end(), f.begin() + at);
  return f;
}

// The sub-kind takes two bytes, low byte first: 300 is 0x012C, so byte 16 gets 0x2C and byte 17
// gets 0x01. The text starts at 18, except for kinds 7 and 8, where it starts at 19 and leaves
// byte 18 for the caller to fill through `more`.
NetPacket msg95(int kind, const QString& text,
                std::initializer_list<std::pair<int, int>> more = {}) {
  NetPacket f = withText(95, kind == 7 || kind == 8 ? 19 : 18, text, more);
  f[16] = uint8_t(kind);
  f[17] = uint8_t(kind >> 8);
  return f;
}

class PrizeMessagesTest : public PrizeFixture {
 protected:
  void receive(const NetPacket& f) { prize.messages().PrizeMessage(f); }
};

TEST_F(PrizeMessagesTest, Message93GoesToTheBannerOnly) {
  EXPECT_CALL(*banner, Add(QStringLiteral("欢迎"), QColor(), QColor(), false));
  EXPECT_CALL(*chat, ShowSysMsg(_)).Times(0);
  receive(withText(93, 16, QStringLiteral("欢迎")));
}

TEST_F(PrizeMessagesTest, SystemTextsBySubKind) {
  struct Case {
    int kind;
    const char* text;
    const char* line;
  } cases[] = {
      {5, "XX游戏XX开始了", "Zarquen麻将开始了"},
      {2, "二", "二"},
      {3, "三", "三"},
      {9, "九", "九"},
      {300, "大号", "大号"},
  };
  EXPECT_CALL(*banner, Add(_, _, _, _)).Times(0);
  for (const Case& c : cases) {
    // Set anew before each message, because gmock tries the newest expectation first; each message
    // must produce its own line. Of these kinds only 5 rewrites its text.
    EXPECT_CALL(*chat, ShowSysMsg(QString::fromUtf8(c.line)));
    receive(msg95(c.kind, QString::fromUtf8(c.text)));
  }
}

// The leading "XX5XX" is cut off for the banner and the chat alike, and byte 9 supplies the red of
// the text colour. A lone "XX" inside the text is no marker and stays, and with no colour byte
// given the banner gets a default QColor.
TEST_F(PrizeMessagesTest, MarqueeDropsItsMarkerAndTakesItsColour) {
  EXPECT_CALL(*banner, Add(QStringLiteral("大奖出现"), QColor(255, 0, 0), QColor(), false));
  EXPECT_CALL(*chat, ShowSysMsg(QStringLiteral("大奖出现")));
  receive(msg95(6, QStringLiteral("XX5XX大奖出现"), {{9, 255}}));
  EXPECT_CALL(*banner, Add(QStringLiteral("一XX个"), QColor(), QColor(), false));
  EXPECT_CALL(*chat, ShowSysMsg(QStringLiteral("一XX个")));
  receive(msg95(6, QStringLiteral("一XX个")));
}

// The second field is the amount and the fourth the jade number. An amount of 800 is too small to
// be kept or to raise the show flag, while 25000 does both.
TEST_F(PrizeMessagesTest, OwnPrizeAndJadeNumber) {
  PrizeData& d = client.items.prize;
  receive(msg95(7, QStringLiteral("0;800;0;12"), {{18, '9'}}));
  EXPECT_EQ(d.NewMyPrize, 0);
  EXPECT_EQ(d.JadeNumText, "12");
  EXPECT_FALSE(d.MyPrizeShowFlg);
  receive(msg95(7, QStringLiteral("0;25000;0;0")));
  EXPECT_EQ(d.NewMyPrize, 25000);
  EXPECT_TRUE(d.MyPrizeShowFlg);
}

TEST_F(PrizeMessagesTest, WealthOdds) {
  receive(msg95(8, QStringLiteral("×3"), {{18, 'z'}}));
  EXPECT_EQ(client.MainForm.lbwealth.caption(), QStringLiteral("×3"));
  EXPECT_EQ(client.game.WealthRate, QStringLiteral("×3"));
}

TEST_F(PrizeMessagesTest, MalformedMessagesChangeNothing) {
  PrizeData& d = client.items.prize;
  EXPECT_CALL(*chat, ShowSysMsg(_)).Times(0);
  // 0x8001 has 1 as its low byte, so it would pass for the pool sub-kind if byte 17 were ignored.
  // "0;abc;0;1" has a good fourth field, yet JadeNumText must stay empty: one bad field rejects
  // the whole message.
  const NetPacket bad[] = {
      msg95(0x8001, QStringLiteral("高位")),  // sub-kind byte 17 at 128 or more
      msg95(1, QStringLiteral("12x")),       msg95(1, QStringLiteral("")),
      msg95(7, QStringLiteral("0;abc;0;1")), msg95(7, QStringLiteral("0;5000;0")),
  };
  for (const NetPacket& f : bad) receive(f);
  EXPECT_EQ(d.NewPrizePool, 0);
  EXPECT_EQ(d.NewMyPrize, 0);
  EXPECT_FALSE(d.MyPrizeShowFlg);
  EXPECT_TRUE(d.JadeNumText.isEmpty());
}

}  // namespace
}  // namespace zq
