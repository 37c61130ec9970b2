// Messages 91 and 92: the own gold with its notice, another seat's gold by its account.
#include "items/goods/gold_notices.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/text_codec.h"
#include "support/client_fixture.h"

namespace zq {
namespace {

using ::testing::_;

// Byte 16 holds the sign, bytes 17 to 24 the amount with its low byte first, and the text starts
// at byte 25. An amount of 250 thus puts 0xFA in byte 17 and 0 in the seven after it. The text is
// copied without a length check, so a caller must keep it within the packet.
NetPacket goldFrame(int cmd, int sign, uint64_t amount, const QByteArray& text) {
  NetPacket f = test::frameOf(cmd);
  f[16] = uint8_t(sign);
  for (size_t b = 0; b < 8; ++b) f[17 + b] = uint8_t(amount >> (8 * b));
  std::copy(text.begin(), text.end(), f.begin() + 25);
  return f;
}

// Seat 0 carries the own account and the other three seats an account each, so a test can address
// a seat by name. All start with 1000 gold, which the expected sums build on.
class GoldNoticesTest : public test::ClientFixture {
 protected:
  GoldNoticesTest() {
    const char* accounts[4] = {"me", "west", "north", "east"};
    for (size_t st = 0; st < 4; ++st) {
      client.game.Detail[st].uid = AccountId::fromBytes(accounts[st]);
      client.game.Detail[st].ucoin = 1000;
    }
  }
  QString cash(size_t st) const { return client.MainForm.Cash[st].caption(); }
};

TEST_F(GoldNoticesTest, OwnGoldChangesAndTheNoticeIsShown) {
  struct Case {
    const char* what;
    double before;
    int sign;
    uint64_t amount;
    const char* notice;
    double after;
    const char* shown;  // nullptr: nothing shown
  } cases[] = {
      {"an increase", 1000, 0, 250, "得到%d金币", 1250, "得到250金币"},
      {"a fall below 0 stops at 0", 300, 1, 500, "扣除%d金币", 0, "扣除500金币"},
      {"%d twice, and %D", 10, 0, 5, "%d和%D", 15, "5和5"},
      {"a blank notice", 10, 0, 5, "  ", 15, nullptr},
      {"any non-zero sign byte decreases", 100, 7, 40, "", 60, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    client.game.Detail[0].ucoin = c.before;
    // The expectation has to stand before the message is handled, because gmock matches calls as
    // they happen.
    if (c.shown)
      EXPECT_CALL(*chat, ShowSysMsg(QString::fromUtf8(c.shown)));
    else
      EXPECT_CALL(*chat, ShowSysMsg(_)).Times(0);
    MsgMyGold(client, goldFrame(91, c.sign, c.amount, gbk::encode(QString::fromUtf8(c.notice))));
    ::testing::Mock::VerifyAndClearExpectations(chat);
    // The amount is applied with its sign and held at 0: 300 less 500 would be -200 and is
    // expected as 0.
    EXPECT_EQ(client.game.Detail[0].ucoin, c.after);
    // QString::number writes a double with six significant digits, so larger results in the table
    // would turn to exponent form here; the tests of goldText cover long numbers.
    EXPECT_EQ(cash(0), QString::number(c.after) + QStringLiteral("金币"));
  }
}

TEST_F(GoldNoticesTest, AnotherSeatsGoldFollowsItsAccount) {
  MsgSeatGold(client, goldFrame(92, 0, 77, "north"));
  EXPECT_EQ(client.game.Detail[2].ucoin, 1077);
  EXPECT_EQ(cash(2), QStringLiteral("1077金币"));
  MsgSeatGold(client, goldFrame(92, 1, 5000, "east"));
  EXPECT_EQ(client.game.Detail[3].ucoin, 0);
  EXPECT_EQ(cash(3), QStringLiteral("0金币"));

  // Not at the table, the own account, another letter case, an empty account: no change.
  client.game.Detail[1].uid.clear();
  for (const char* account : {"nobody", "me", "NORTH", ""})
    MsgSeatGold(client, goldFrame(92, 0, 1, account));
  EXPECT_EQ(client.game.Detail[0].ucoin, 1000);
  EXPECT_EQ(client.game.Detail[1].ucoin, 1000);
  EXPECT_EQ(client.game.Detail[2].ucoin, 1077);
}

TEST_F(GoldNoticesTest, TextFieldsEndAtTheirLastByte) {
  NetPacket f{};
  // The notice field 25..255 filled without a NUL: it ends after byte 255.
  std::fill(f.begin() + 25, f.begin() + 256, uint8_t('a'));
  // This byte lies just past the field; a read that went one too far would show a z at the end.
  f[256] = 'z';
  // Both ends count: 255 - 25 + 1 = 231 characters.
  EXPECT_EQ(goldFieldText(f, 25, 255), QString(231, QLatin1Char('a')));
  // A double-byte character that starts at the last byte is read whole.
  const QByteArray zhong = gbk::encode(QStringLiteral("中"));
  f[255] = uint8_t(zhong[0]);
  f[256] = uint8_t(zhong[1]);
  // Bytes 25 to 254 give 230 letters, and the pair at 255 and 256 gives one more character.
  EXPECT_EQ(goldFieldText(f, 25, 255), QString(230, QLatin1Char('a')) + QStringLiteral("中"));
  // The account field ends after byte 41.
  NetPacket g{};
  std::fill(g.begin() + 25, g.begin() + 60, uint8_t('b'));
  // The fill runs on to byte 59, yet only 41 - 25 + 1 = 17 bytes belong to the field.
  EXPECT_EQ(goldFieldText(g, 25, 41), QString(17, QLatin1Char('b')));
}

TEST_F(GoldNoticesTest, AmountsAreUnsigned64BitLittleEndian) {
  // The value needs five bytes, all different, so a 32-bit read or a reversed byte order would
  // give another number.
  EXPECT_EQ(signedGoldAmount(goldFrame(91, 0, 0x0102030405ull, "")), double(0x0102030405ull));
  EXPECT_EQ(signedGoldAmount(goldFrame(91, 1, 3, "")), -3.0);
  EXPECT_EQ(goldText(12345678901.0), QStringLiteral("12345678901"));
}

}  // namespace
}  // namespace zq
