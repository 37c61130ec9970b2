// Four players seated by the scripted game server over a real socket: the seat names, then a
// player info for each, and every seat's controls and records as the table shows them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "art/art_resources.h"
#include "core/commands.h"
#include "support/client_fixture.h"
#include "support/control_watch.h"
#include "support/loopback_client.h"
#include "support/player_frames.h"

namespace zq::test {
namespace {

using ::testing::IsEmpty;

// Seats four players through the server's script and compares the table with the rows given here.
// Each row pairs the player info the server sends with the view, avatar and name colour expected
// from it. After the login is accepted, the seat names go out first and the infos follow. Once the
// client has taken them in, the records and controls of each row's view are checked against that
// row.
struct Seat {
  // One bit per seat. Seen from the own seat 4, halving the bit goes one view further: 4 is view
  // 0, 2 is view 1, 1 is view 2, and 8 follows as view 3.
  int seatBit;
  int view;  // where the own player at South sees it
  PlayerFrame info;
  int avatar;  // TouPicID entry
  QColor nameColour;
};

TEST(Seating, TheServerSeatsFourPlayersAndTheTableShowsEach) {
  initArtResources();
  LoopbackClient c;
  Client& client = c.client;
  InitPicID(client.pics, 1.0);
  client.game.ScaleX = client.game.ScaleY = 1.0f;
  client.game.custom[0].Name = AccountId::fromText(u"me");

  // The rows are in sending order, which gives the views 0, 3, 2, 1. A client that filled the
  // views in order of arrival would fail. The own info begins with 15, where the others begin with
  // their seat bit.
  const Seat seats[] = {
      {4,
       0,
       {15, QStringLiteral("自己"), "m2", 1, 5000, QStringLiteral("新手"), QStringLiteral("雀友"),
        "me", false, 0, 0, 1},
       1,
       QColor(128, 255, 255)},
      {8,
       3,
       {8, QStringLiteral("东风"), "w3", 0, 12000, QStringLiteral("高手"), QStringLiteral("雀圣"),
        "east", true, 3, 0, 2},
       12,
       QColor(255, 255, 0)},
      {1,
       2,
       {1, QStringLiteral("北风"), "m10", 1, 800, QStringLiteral("新手"), QStringLiteral("雀友"),
        "north", false, 6, 0, 3},
       9,
       QColor(255, 132, 0)},
      {2,
       1,
       {2, QStringLiteral("西风"), "w1", 0, 0, QStringLiteral("大师"), QStringLiteral("雀神"),
        "west", true, 1, 0, 4},
       10,
       QColor(112, 245, 137)},
  };
  c.server.ignoreCommands({Cmd24_HeartBeat});
  c.server.expect("login", fields(Cmd18_Login))
      .send({frameOf(Cmd18_Login, {{11, 10}, {15, 1}})})
      .send({seatName(1, "north"), seatName(2, "west"), seatName(4, "me"), seatName(8, "east")});
  for (const Seat& s : seats) c.server.send({playerInfo(s.info)});
  // The script gets past its sends before the client has handled the frames, so the end of the
  // script has to wait for their effect on the client.
  c.server.waitUntil("four players seated", [&] {
    return !client.MainForm.Nid[1].caption().isEmpty() &&
           !client.MainForm.Nid[2].caption().isEmpty() &&
           !client.MainForm.Nid[3].caption().isEmpty() && client.game.SeatMsgCount == 5;
  });
  ASSERT_TRUE(c.startLogin(QStringLiteral("me"), QStringLiteral("key")));
  ASSERT_TRUE(c.server.runToEnd(c.stepper(), 800)) << c.server.describe();
  EXPECT_THAT(c.server.mismatches(), IsEmpty());

  const MainFormModel& f = client.MainForm;
  for (const Seat& s : seats) {
    SCOPED_TRACE(s.info.uid.toStdString());
    const size_t v = size_t(s.view);
    const UserInfo& d = client.game.Detail[v];
    EXPECT_EQ(d.username, s.info.username);
    // Amounts of this size are exact in a double, so they can be compared without a tolerance.
    EXPECT_EQ(d.ucoin, double(s.info.ucoin));
    EXPECT_EQ(d.uvip, s.info.uvip);
    EXPECT_EQ(client.game.custom[v].Seat, s.seatBit);
    EXPECT_EQ(client.game.custom[v].Name, AccountId::fromText(s.info.uid));
    EXPECT_EQ(f.Nid[v].caption(), "[" + s.info.utitle + "] " + s.info.username);
    EXPECT_EQ(f.Nid[v].foreColor(), s.nameColour);
    EXPECT_EQ(f.Cash[v].caption(), QString::number(s.info.ucoin) + "金币");
    EXPECT_EQ(f.Level[v].caption(), s.info.ulevel);
    // The picture shown is turned back into its entry in TouPicID, so the rows can name avatars by
    // number and not by picture.
    EXPECT_EQ(entryOf(client.pics.TouPicID, f.Tou[v]), s.avatar);
    EXPECT_EQ(f.img_vip[v].visible(), s.info.uvip > 0);
    if (s.info.uvip > 0) {
      // Pictures lie four apart per level, so level 3 gives kVipPictureBase + 12. At level 0 the
      // image is hidden and its picture does not matter.
      EXPECT_EQ(f.img_vip[v].picture(), kVipPictureBase + 4 * s.info.uvip);
    }
    // The ready mark is compared for the three other seats only.
    if (v > 0) {
      EXPECT_EQ(f.OK[v].visible(), s.info.ready);
    }
  }
  EXPECT_FALSE(client.game.NeedSeatDraw) << "the seat-wind draw ran once";
}

}  // namespace
}  // namespace zq::test
