// The cigarette stake: the stake rules, the room chip limit, the stake file and request 93.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QFile>
#include <algorithm>

#include "common/ini_file.h"
#include "items/prize/prize_text.h"
#include "prize_test_support.h"

namespace zq {
namespace {

using test::PrizeFixture;

// Dividing by 65536 and rounding gives the room, of which the low eight bits count: 256 + 7
// becomes 7. The row of that id wins, then "other"; a table with neither gives 0, but one with no
// rows at all gives 99. Index 0 of the table is a filler, so real rows start at 1.
TEST(ChipLimitTest, RoomRowsOtherRowAndEmptyTable) {
  const std::vector<RoomChipRec> rows{{}, {QStringLiteral("7"), 20}, {QStringLiteral("other"), 5}};
  const std::vector<RoomChipRec> noOther{{}, {QStringLiteral("7"), 20}};
  const std::vector<RoomChipRec> empty{{}};
  struct Case {
    const char* what;
    double uextra4;
    const std::vector<RoomChipRec>* rows;
    int32_t limit;
  } cases[] = {
      {"own room row", 7.0 * 65536, &rows, 20},
      {"another room takes other", 9.0 * 65536, &rows, 5},
      {"room 0 reads other as 0", 0, &rows, 5},
      {"an empty table", 7.0 * 65536, &empty, 99},
      {"no row and no other", 9.0 * 65536, &noOther, 0},
      {"bits above 23 are dropped", (256.0 + 7) * 65536, &rows, 20},
      {"rounded halves to even: 6.5 is 6", 6.5 * 65536, &rows, 5},
      {"rounded: 6.75 is 7", 6.75 * 65536, &rows, 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(chipLimitFor(roomCode(c.uextra4), *c.rows), c.limit);
  }
}

// The first argument lands in byte 16, 3 for a stake and 2 for a purchase, and the amount starts
// at byte 21, low byte first: 300 is 0x012C and gives 2C 01. 70000 does not fit in two bytes, so
// the purchase shows that the third is written too.
TEST(Request93Test, BytesOfAStakeAndAPurchase) {
  const NetPacket stake = request93(3, 3, 300);
  EXPECT_EQ(stake[3], 93);
  const uint8_t expected[] = {0x03, 0x03, 0x00, 0x00, 0x00, 0x2C, 0x01, 0x00, 0x00};
  for (size_t i = 0; i < 9; ++i) EXPECT_EQ(stake[16 + i], expected[i]) << "byte " << 16 + i;
  const NetPacket buy = request93(2, 3, 70000);
  EXPECT_EQ(buy[16], 2);
  EXPECT_EQ(buy[21] | buy[22] << 8 | buy[23] << 16, 70000);
  for (size_t i = 25; i < kFrameSize; ++i) ASSERT_EQ(buy[i], 0) << "byte " << i;
}

class StakeTest : public PrizeFixture {};

TEST_F(StakeTest, TypedTextFollowsTheRules) {
  rooms({{QStringLiteral("0"), 30}});  // room code 0 takes the row of id 0
  own(50);
  // Reading stops at the first character that is not a digit, so 3.7 gives 3. A negative stake
  // becomes 1, and 40 is cut to the room limit of 30. That is below the 50 owned, so the shop
  // stays closed.
  struct Case {
    const char* typed;
    const char* shown;
  } cases[] = {{"12abc", "12"}, {"3.7", "3"}, {"-5", "1"}, {"40", "30"}, {"7", "7"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    type(QString::fromUtf8(c.typed));
    EXPECT_EQ(chipText(), QString::fromUtf8(c.shown));
    EXPECT_FALSE(client.MainForm.Pic_buy.visible());
  }
}

TEST_F(StakeTest, ReachingTheOwnedCountOpensTheShop) {
  rooms({});
  own(5);
  type(QStringLiteral("8"));
  EXPECT_EQ(chipText(), "5");
  EXPECT_TRUE(client.MainForm.Pic_buy.visible());
  EXPECT_EQ(client.MainForm.prize.Txt_buy_num.caption(), "1");
  EXPECT_EQ(client.MainForm.Pic_buy.Left(), 360);

  // Hidden again so that the next check sees a fresh opening, not the one left over from the step
  // before.
  client.MainForm.Pic_buy.hide();
  own(0);
  type(QString());
  EXPECT_EQ(chipText(), "0");
  EXPECT_TRUE(client.MainForm.Pic_buy.visible());

  client.MainForm.Pic_buy.hide();
  // Without a price the shop has nothing to sell, so the stake drops to 0 and the panel stays
  // closed.
  setPrice(0);
  type(QStringLiteral("3"));
  EXPECT_EQ(chipText(), "0");
  EXPECT_FALSE(client.MainForm.Pic_buy.visible()) << "no price, no shop";
}

TEST_F(StakeTest, LimitFoundBeforeTheRoomTableStaysForTheRun) {
  // Room 7, whose row arrives only later. The first typed stake meets an empty table and fixes the
  // limit at 99; the row's 20 then comes too late. initChipFrm sets ChipLimit back to 0, after
  // which the limit can be found anew.
  client.game.Detail[0].uextra4 = 7.0 * 65536;
  own(200);
  type(QStringLiteral("150"));
  EXPECT_EQ(chipText(), "99");
  rooms({{QStringLiteral("7"), 20}});
  type(QStringLiteral("150"));
  EXPECT_EQ(chipText(), "99") << "a limit of 2 or more is not recomputed";
  EXPECT_EQ(client.items.prize.ChipLimit, 99);
}

TEST_F(StakeTest, StakeFileKeepsOneEntryPerAccount) {
  classIniFile ini(fake.files);
  ini.setINIFileName(QStringLiteral("userinfo.ini"));
  // "num" counts the entries, and each account has a numbered pair, usernameN and chipN. A stored
  // 0, as for b, loads as 1, the same as for an account not in the file. Saving for the new
  // account c appends entry 3 and raises "num"; saving for a rewrites chip1 in place.
  ini.WriteIniKey("user", "num", "2");
  ini.WriteIniKey("user", "username1", "a");
  ini.WriteIniKey("user", "chip1", "4");
  ini.WriteIniKey("user", "username2", "b");
  ini.WriteIniKey("user", "chip2", "0");
  ChipStake& stake = prize.stake();
  client.game.custom[0].Name = AccountId::fromText(u"b");
  EXPECT_EQ(stake.loadChip(), 1);
  client.game.custom[0].Name = AccountId::fromText(u"a");
  EXPECT_EQ(stake.loadChip(), 4);
  client.game.custom[0].Name = AccountId::fromText(u"A");
  EXPECT_EQ(stake.loadChip(), 1) << "accounts compare case-sensitively";
  client.game.custom[0].Name = AccountId::fromText(u"c");
  stake.saveChip(6);
  EXPECT_EQ(ini.GetIniKey("user", "num"), "3");
  EXPECT_EQ(ini.GetIniKey("user", "username3"), "c");
  EXPECT_EQ(ini.GetIniKey("user", "chip3"), "6");
  client.game.custom[0].Name = AccountId::fromText(u"a");
  stake.saveChip(9);
  EXPECT_EQ(ini.GetIniKey("user", "chip1"), "9");
  EXPECT_EQ(ini.GetIniKey("user", "num"), "3");
}

// A "num" larger than the file can hold: the search ends with the file, and a new account
// goes right after what the file holds.
TEST_F(StakeTest, StakeFileCountBeyondItsLines) {
  // The last value does not even fit in 32 bits. The search must not run up to such a count, nor
  // may the new entry be numbered from it.
  for (const char* num : {"20000", "2147483647", "99999999999"}) {
    SCOPED_TRACE(num);
    // Each count needs a fresh file; otherwise the entry for c from the round before would be
    // found.
    QFile::remove(fake.files.resolve(QStringLiteral("userinfo.ini")));
    classIniFile ini(fake.files);
    ini.setINIFileName(QStringLiteral("userinfo.ini"));
    ini.WriteIniKey("user", "num", num);
    ini.WriteIniKey("user", "username1", "a");
    ini.WriteIniKey("user", "chip1", "4");
    ChipStake& stake = prize.stake();
    client.game.custom[0].Name = AccountId::fromText(u"c");
    EXPECT_EQ(stake.loadChip(), 1);
    stake.saveChip(6);
    EXPECT_EQ(stake.loadChip(), 6);
    // Saving replaces the oversized "num" with the number of the new entry. It must be above 1,
    // because entry 1 belongs to a, whose stake is read back at the end to show it was not
    // overwritten.
    const int stored = ini.GetIniKey("user", "num").toInt();
    EXPECT_GT(stored, 1);
    EXPECT_LE(stored, 6) << "the file held four lines";
    EXPECT_EQ(ini.GetIniKey("user", QStringLiteral("username%1").arg(stored)), "c");
    client.game.custom[0].Name = AccountId::fromText(u"a");
    EXPECT_EQ(stake.loadChip(), 4);
  }
}

TEST_F(StakeTest, ApplyChipSendsOnChangeOrWhenForced) {
  rooms({});
  ChipStake& stake = prize.stake();
  stake.saveChip(10);
  // Three owned against a saved stake of 10: the stake falls back to 1 and is not cut to 3.
  own(3);
  queued();
  EXPECT_TRUE(stake.applyChip(false));
  EXPECT_EQ(chipText(), "1") << "a saved stake above the owned count gives 1";
  auto frames = queued();
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_EQ(frames[0], request93(3, 3, 1));

  EXPECT_FALSE(stake.applyChip(false)) << "unchanged and not forced";
  EXPECT_TRUE(queued().empty());
  EXPECT_TRUE(stake.applyChip(true));
  EXPECT_EQ(queued().size(), 1u);

  // The result tells whether a request went out. Owning nothing outweighs the force flag, so it is
  // false here.
  own(0);
  EXPECT_FALSE(stake.applyChip(true));
  EXPECT_EQ(chipText(), "0");
  EXPECT_TRUE(queued().empty()) << "nothing is staked without cigarettes";
}

TEST_F(StakeTest, ConfirmSendsOnceSavesAndDisablesUntilTheResults) {
  rooms({});
  own(30);
  type(QStringLiteral("4"));
  queued();
  client.MainForm.Img_chip_bt.click();
  auto frames = queued();
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_EQ(frames[0], request93(3, 3, 4));
  EXPECT_FALSE(client.MainForm.Img_chip_bt.enabled());
  EXPECT_EQ(client.MainForm.Img_chip_bt.tag(), "2");
  EXPECT_EQ(client.MainForm.Img_chip_bt.picture(), 654);
  EXPECT_EQ(prize.stake().loadChip(), 4);

  // The first confirmation disabled the button, so it is enabled by hand; otherwise the click
  // might be ignored for that reason and not because the stake is 0.
  client.MainForm.Img_chip_bt.setEnabled(true);
  type(QStringLiteral("0"));
  client.MainForm.Img_chip_bt.click();
  EXPECT_TRUE(queued().empty()) << "a stake of 0 is not sent";
}

// The room limit of 3 is the cap here, below the 10 owned: the second add changes nothing. Going
// down, 3 becomes 2, then 1, and the third click stays at 1 because cigarettes are owned.
TEST_F(StakeTest, StepButtonsStayWithinTheRules) {
  rooms({{QStringLiteral("0"), 3}});
  own(10);
  type(QStringLiteral("2"));
  client.MainForm.prize.Img_add_bt.click();
  EXPECT_EQ(chipText(), "3");
  client.MainForm.prize.Img_add_bt.click();
  EXPECT_EQ(chipText(), "3");
  client.MainForm.prize.Img_reduce_bt.click();
  client.MainForm.prize.Img_reduce_bt.click();
  client.MainForm.prize.Img_reduce_bt.click();
  EXPECT_EQ(chipText(), "1");
}

// Whatever the room limit holds, a negative or a huge one, the stake rules and the buttons end
// on a stake from 0 up to the limit and the cigarettes owned.
TEST_F(StakeTest, AnyLimitKeepsTheStakeWithinItsCaps) {
  // Besides the extremes, the list has values on both sides of 2, from which on a limit is kept
  // and not looked up again.
  const int32_t limits[] = {-1, -1000000, INT32_MIN, 0, 1, 2, INT32_MAX};
  const char* typed[] = {"5", "-5", "", "abc", "3.7", "99999999999999999999999"};
  for (int32_t limit : limits) {
    for (int32_t owned : {0, 3}) {
      for (const char* text : typed) {
        SCOPED_TRACE(testing::Message()
                     << "limit " << limit << ", owned " << owned << ", typed \"" << text << '"');
        rooms({{QStringLiteral("other"), limit}});  // the limit of room 0, found again
        // Set directly as well as through the table: a limit below 2 is looked up again and finds
        // the same number, while a larger one is used as it stands.
        client.items.prize.ChipLimit = limit;
        own(owned);
        type(QString::fromUtf8(text));
        // Typing, both step buttons, the confirmation and a forced apply all run in turn, so each
        // works on whatever stake the one before it left.
        client.MainForm.prize.Img_add_bt.click();
        client.MainForm.prize.Img_reduce_bt.click();
        // A confirmation in an earlier round may have disabled the button.
        client.MainForm.Img_chip_bt.setEnabled(true);
        client.MainForm.Img_chip_bt.click();
        prize.stake().applyChip(true);
        const QString shown = chipText();
        // Digits alone rule out a minus sign, so a negative limit has to end at 0, which the
        // maximum in the next check allows for.
        ASSERT_TRUE(prize::isDigits(shown)) << shown.toStdString();
        EXPECT_LE(shown.toLongLong(), std::max(limit, 0));
        EXPECT_LE(shown.toLongLong(), owned);
      }
    }
  }
}

TEST_F(StakeTest, CigaretteCountMessagesAdjustTheStake) {
  rooms({});
  prize.stake().saveChip(5);
  own(10);
  type(QStringLiteral("8"));
  // Cleared first, so that finding it set below proves the change in the count did it.
  client.items.ChipSetFlg = false;
  queued();
  // The count falls below the stake: the saved stake is applied and the next start skips.
  own(6);
  // The owned count is updated before the call, which gets the old and the new number. The stake
  // of 8 no longer fits in 6, the saved 5 does, so 5 is shown and sent once.
  prize.stake().cigarettesChanged(10, 6);
  EXPECT_EQ(chipText(), "5");
  EXPECT_EQ(client.MainForm.prize.Lb_mysmoke.caption(), "6");
  EXPECT_TRUE(client.items.ChipSetFlg);
  EXPECT_EQ(queued().size(), 1u);
  // A rise while the stake is the saved one changes nothing.
  own(20);
  prize.stake().cigarettesChanged(6, 20);
  EXPECT_TRUE(queued().empty());
  EXPECT_EQ(client.MainForm.prize.Lb_mysmoke.caption(), "20");
}

TEST_F(StakeTest, ResetEmptiesTheStakeWithoutOpeningTheShop) {
  rooms({});
  own(10);
  type(QStringLiteral("4"));
  // Typing may have opened the panel, so it is closed here to make the check below speak for the
  // reset alone.
  client.MainForm.Pic_buy.hide();
  // The reset empties the stake text directly. It must not pass for a player's input, since an
  // empty stake typed with no cigarettes owned opens the shop. The limit goes back to 0 so that
  // the next stake looks it up again.
  prize.pool().initChipFrm();
  EXPECT_EQ(chipText(), "");
  EXPECT_FALSE(client.MainForm.Pic_buy.visible());
  EXPECT_TRUE(client.items.ChipSetFlg);
  EXPECT_EQ(client.items.prize.ChipLimit, 0);
}

}  // namespace
}  // namespace zq
