// Account ids with bytes of 0x80 and more: the seat names, the player infos, the ready marks and
// the leave messages all name one player by the same bytes.
#include "common/account_id.h"
#include "link/hand_fixture.h"

namespace zq {
namespace {

using test::handFrame;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

struct AccountCase {
  const char* what;
  QByteArray bytes;  // as the server sends it, at most 16
};

const AccountCase kAccounts[] = {
    {"张三", QByteArray::fromHex("d5c5c8fd")},
    {"letters and a GBK character", QByteArray("ab") + QByteArray::fromHex("d5c5")},
    {"a lone 0x80", QByteArray::fromHex("80") + QByteArray("x")},
    {"a byte pair that is no GBK character", QByteArray::fromHex("817f") + QByteArray("z")},
    {"a first byte of 0xff", QByteArray::fromHex("ff41")},
    {"sixteen bytes, no zero after them", QByteArray::fromHex("d5c5").repeated(8)},
};

class AccountIdsTest : public test::HandFixture {
 protected:
  GameData& g = client.game;
  MainFormModel& f = client.MainForm;

  // Bytes 16..31: the account, with the first byte sent one up when `shifted`.
  static NetPacket withAccount(NetPacket frame, const QByteArray& account, bool shifted = false) {
    for (qsizetype i = 0; i < account.size(); ++i)
      frame[size_t(16 + i)] = uint8_t(account[i]) + (i == 0 && shifted ? 1 : 0);
    return frame;
  }
  static NetPacket seatName(int seat, const QByteArray& account) {
    return withAccount(handFrame(Cmd3_SeatName, seat), account);
  }
  static NetPacket ready(const QByteArray& account) {
    return withAccount(handFrame(Cmd23_UserReady, 0, {0, 0, 0, 1}), account);
  }
  static NetPacket leave(const QByteArray& account, bool shifted) {
    NetPacket frame = withAccount(handFrame(Cmd21_UserLeave, 0), account, shifted);
    frame[8] = shifted ? 1 : 0;
    return frame;
  }
  static NetPacket playerInfo(int seat, const QByteArray& account) {
    NetPacket frame = handFrame(Cmd20_UserInfo, seat);
    const QByteArray nick = QByteArray::fromHex("d0a1c3f7");  // 小明
    std::copy(nick.begin(), nick.end(), frame.begin() + 16);
    std::copy(account.begin(), account.end(), frame.begin() + 168);
    return frame;
  }

  // A table with nobody seated yet and the own account `own`.
  void emptyTable(const AccountId& own) {
    for (auto& seat : g.custom) seat = SeatInfo{};
    g.custom[0].Name = own;
    g.PlayerName = {};  // the table reset, a mock here, empties them between seatings
    g.SeatMsgCount = 0;
    for (Control& c : f.Nid) c.setCaption({});
    for (Control& c : f.OK) c.hide();
    g.PlayerNum = 0;
    g.GameRunning = false;
    fake.process.endCalls.clear();
  }

  // The four seat names as the server sends them, through the receive ring.
  void seatNames(const std::array<QByteArray, 4>& bySeatIndex) {
    serverSends({seatName(1, bySeatIndex[0]), seatName(2, bySeatIndex[1]),
                 seatName(4, bySeatIndex[2]), seatName(8, bySeatIndex[3])});
    tick(12);
  }
};

TEST_F(AccountIdsTest, AnotherPlayersAccountSeatsMarksReadyAndLeaves) {
  for (const AccountCase& a : kAccounts) {
    for (bool shifted : {false, true}) {
      if (shifted && uint8_t(a.bytes[0]) == 0xFF) continue;  // no byte is one above 0xff
      SCOPED_TRACE(std::string(a.what) + (shifted ? ", leave shifted" : ""));
      emptyTable(AccountId::fromText(u"me"));
      // West is the player: view 1 from the own seat South.
      seatNames({"north", a.bytes, "me", "east"});
      ASSERT_EQ(g.custom[0].Seat, 4);
      EXPECT_EQ(g.custom[1].Name, AccountId::fromBytes(a.bytes));
      dispatch(playerInfo(2, a.bytes));
      EXPECT_EQ(g.Detail[1].uid, AccountId::fromBytes(a.bytes));
      ASSERT_FALSE(f.Nid[1].caption().isEmpty());

      dispatch(ready(a.bytes));
      EXPECT_TRUE(f.OK[1].visible()) << "the ready mark";
      EXPECT_FALSE(f.OK[2].visible() || f.OK[3].visible());

      g.PlayerNum = 3;
      dispatch(leave(a.bytes, shifted));
      EXPECT_TRUE(g.custom[1].Name.isEmpty()) << "the seat empties";
      EXPECT_TRUE(f.Nid[1].caption().isEmpty());
      EXPECT_FALSE(f.OK[1].visible());
      EXPECT_EQ(g.PlayerNum, 2);
      EXPECT_THAT(fake.process.endCalls, IsEmpty());
    }
  }
}

TEST_F(AccountIdsTest, TheOwnAccountIsSeatedMarkedReadyAndItsLeaveEndsTheProgram) {
  for (const AccountCase& a : kAccounts) {
    for (bool shifted : {false, true}) {
      if (shifted && uint8_t(a.bytes[0]) == 0xFF) continue;
      SCOPED_TRACE(std::string(a.what) + (shifted ? ", leave shifted" : ""));
      emptyTable(AccountId::fromBytes(a.bytes));
      seatNames({"north", "west", a.bytes, "east"});
      EXPECT_EQ(g.custom[0].Seat, 4) << "the own seat found by its name";
      EXPECT_EQ(g.custom[1].Seat, 2);
      dispatch(playerInfo(15, a.bytes));
      ASSERT_FALSE(f.Nid[0].caption().isEmpty());

      dispatch(ready(a.bytes));
      EXPECT_TRUE(f.OK[0].visible()) << "the own ready mark";

      dispatch(leave(a.bytes, shifted));
      EXPECT_THAT(fake.process.endCalls, ElementsAre(0));
    }
  }
}

// The hall's line carries the account as text: it is turned into the bytes the server sends
// for it once, and a seat name with those bytes is the own one.
TEST_F(AccountIdsTest, TheCommandLinesAccountIsTheServersGbkBytes) {
  const struct {
    const char16_t* text;
    QByteArray bytes;
  } cases[] = {
      {u"张三", QByteArray::fromHex("d5c5c8fd")},
      {u"player1", "player1"},
      // Whole characters while they fit the 16 bytes of the login frame's field.
      {u"张三张三张三张三张", QByteArray::fromHex("d5c5c8fd").repeated(4)},
      {u"abcdefghijklmno张", "abcdefghijklmno"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(QString::fromUtf16(c.text).toStdString());
    const AccountId own = AccountId::fromText(QString::fromUtf16(c.text));
    EXPECT_EQ(own.bytes(), c.bytes);
    EXPECT_EQ(own.text(), QString::fromUtf16(c.text).left(own.text().size()));
    emptyTable(own);
    seatNames({"north", "west", "south", c.bytes});
    EXPECT_EQ(g.custom[0].Seat, 8);
  }
}

}  // namespace
}  // namespace zq
