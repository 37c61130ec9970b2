// The claims service over a client: the score board and the history window as the link writes
// them, their close buttons, and the small windows centred over the table.
#include "art/art_resources.h"
#include "support/client_fixture.h"
#include "support/control_watch.h"
#include "table/claims/claims.h"

namespace zq::test {
namespace {

// Swaps the fixture's mock claims service for a real Claims on the same client, so the tests call
// the service and read the results straight from the client's controls.
class ClaimsServiceTest : public ClientFixture {
 protected:
  ClaimsServiceTest() {
    initArtResources();
    // Sets up client.pics at scale 1.0; the tests look up the expected avatar pictures there.
    InitPicID(client.pics, 1.0);
    auto real = std::make_unique<Claims>(client);
    // The plain pointer is taken before the move, which leaves the unique_ptr empty. The client
    // owns the service from then on.
    service = real.get();
    client.services.claims = std::move(real);
    claims = nullptr;  // the mock is gone
  }

  Claims* service = nullptr;
};

TEST_F(ClaimsServiceTest, ScoreWindowCallsWriteTheirControlsAndIgnoreOtherIndexes) {
  // 0 and 7 are the first and last valid lists; the loop below takes -1 and 8, the nearest indexes
  // outside.
  for (int16_t list : {int16_t(0), int16_t(7)}) {
    service->AddScoreState(list, QStringLiteral("line"));
    EXPECT_EQ(client.Score.State[size_t(list)].lines(), QStringList({QStringLiteral("line")}));
    service->ClearScoreState(list);
    EXPECT_TRUE(client.Score.State[size_t(list)].lines().isEmpty());
  }
  for (int16_t bad : {int16_t(-1), int16_t(8)}) {
    service->AddScoreState(bad, QStringLiteral("x"));
    service->ClearScoreState(bad);
    service->SetScoreSeat(bad, 1, QStringLiteral("x"));
    service->SetHeroSeat(bad, 1, QStringLiteral("x"));
    service->AddHeroGrade(bad, QStringLiteral("x"));
    service->SetScoreAvatarTag(bad, 1);
  }
  // The loop over valid indexes cleared its own lines, so any text found here would come from an
  // out-of-range call.
  for (const Control& list : client.Score.State) EXPECT_TRUE(list.lines().isEmpty());

  service->SetScoreSeat(2, 12, QStringLiteral("西施"));
  EXPECT_EQ(client.Score.Tou[2].picture(), client.pics.TouPicID[12]);
  EXPECT_EQ(client.Score.ID[2].caption(), QStringLiteral("西施"));
  service->SetScoreSeat(2, -1, QStringLiteral("北斗"));
  EXPECT_EQ(client.Score.Tou[2].picture(), client.pics.TouPicID[12]) << "-1 keeps the avatar";
  EXPECT_EQ(client.Score.ID[2].caption(), QStringLiteral("北斗"));
  // The avatar number is kept in the tag as decimal text.
  service->SetScoreAvatarTag(1, 9);
  EXPECT_EQ(client.Score.Tou[1].tag(), QStringLiteral("9"));

  service->SetHeroSeat(3, 4, QStringLiteral("东方"));
  service->AddHeroNum(QStringLiteral("           1"));
  service->AddHeroGrade(3, QStringLiteral("      -50金币"));
  EXPECT_EQ(client.Hero.Tou[3].picture(), client.pics.TouPicID[4]);
  EXPECT_EQ(client.Hero.ID[3].caption(), QStringLiteral("东方"));
  EXPECT_EQ(client.Hero.Num.lines().size(), 1);
  EXPECT_EQ(client.Hero.Grade[3].lines(), QStringList({QStringLiteral("      -50金币")}));
}

TEST_F(ClaimsServiceTest, WindowsAreCentredOverTheTablePicture) {
  client.MainForm.windowPlace = QRectF(100, 50, 1024, 768);
  client.MainForm.Pic1.setPlace(QRectF(3, 25, 1000, 700));

  service->ShowScoreBoard();
  EXPECT_TRUE(client.Score.Form.visible());
  // The offsets of the window and of the picture inside it add up, then half the spare room
  // follows. For the score board the left edge is 103 + 169 = 272 and the top 75 + 97 = 172.
  EXPECT_EQ(client.Score.Form.place(),
            QRectF(100 + 3 + (1000 - 662) / 2.0, 50 + 25 + (700 - 506) / 2.0, 662, 506));
  service->ShowHero();
  EXPECT_TRUE(client.Hero.Form.visible());
  EXPECT_EQ(client.Hero.Form.place(),
            QRectF(100 + 3 + (1000 - 666) / 2.0, 50 + 25 + (700 - 482) / 2.0, 666, 482));
}

TEST_F(ClaimsServiceTest, LeavingEmptiesAndHidesBothWindows) {
  // Both windows are filled and shown first, so that each empty value checked below is the work of
  // ClearScoreWindows().
  service->SetScoreSeat(0, 1, QStringLiteral("a"));
  service->SetHeroSeat(0, 1, QStringLiteral("a"));
  service->AddScoreState(4, QStringLiteral("x"));
  service->AddHeroNum(QStringLiteral("1"));
  service->AddHeroGrade(0, QStringLiteral("1"));
  client.Hero.sumScore[0].setCaption(QStringLiteral("10金币"));
  service->ShowScoreBoard();
  service->ShowHero();

  service->ClearScoreWindows();
  EXPECT_FALSE(client.Score.Form.visible());
  EXPECT_FALSE(client.Hero.Form.visible());
  EXPECT_EQ(client.Score.Tou[0].picture(), 0);
  EXPECT_EQ(client.Hero.Tou[0].picture(), 0);
  EXPECT_EQ(client.Score.ID[0].caption(), QString());
  EXPECT_EQ(client.Hero.ID[0].caption(), QString());
  EXPECT_TRUE(client.Score.State[4].lines().isEmpty());
  EXPECT_TRUE(client.Hero.Num.lines().isEmpty());
  EXPECT_TRUE(client.Hero.Grade[0].lines().isEmpty());
  EXPECT_EQ(client.Hero.sumScore[0].caption(), QString());
}

// The close button shows 455 under the pointer and 454 once the pointer is back on the
// window's background; either close area hides its window.
TEST_F(ClaimsServiceTest, CloseButtonsHoverOnceAndClose) {
  // The members are references, so the loop acts on the client's own controls although the table
  // is const.
  struct Window {
    const char* name;
    Control& form;
    ControlArray<2>& Image1;
  };
  const Window windows[] = {{"Score", client.Score.Form, client.Score.Image1},
                            {"Hero", client.Hero.Form, client.Hero.Image1}};
  for (const Window& w : windows) {
    SCOPED_TRACE(w.name);
    Control& close = w.Image1[1];
    EXPECT_EQ(close.picture(), 454);
    EXPECT_EQ(close.mousePointer(), kPointerCustom);
    {
      // Records each picture the button is given. The four moves below must add just two entries,
      // since a second move over the background finds the tag already back at 0.
      PictureLog log(close);
      w.form.mouseMove(MouseButton::None, {});  // nothing marked: nothing reloaded
      close.mouseMove(MouseButton::None, {});
      EXPECT_EQ(close.tag(), QStringLiteral("1"));
      w.form.mouseMove(MouseButton::None, {});
      w.form.mouseMove(MouseButton::None, {});
      EXPECT_EQ(log.pictures, std::vector<int>({455, 454}));
      EXPECT_EQ(close.tag(), QStringLiteral("0"));
    }
    // The form is shown again before each click, so both close areas are tested separately.
    for (Control& button : w.Image1) {
      w.form.show();
      button.click();
      EXPECT_FALSE(w.form.visible());
    }
  }
}

TEST_F(ClaimsServiceTest, HandRecordCallsGoToTheFile) {
  client.game.JuUser[1] = {QStringLiteral("小明"), QStringLiteral("3")};
  service->AddScoreState(1, QStringLiteral("房间底金:  100"));
  // Saved while the list still holds its line and JuUser the name; the load below uses the same
  // number, 4.
  service->SaveJuInfo(4);
  // Emptied between saving and loading, so the line checked afterwards can only have come from the
  // record.
  service->ClearScoreState(1);
  service->LoadJuInfo(4);
  EXPECT_EQ(client.Score.State[1].lines(), QStringList({QStringLiteral("房间底金:  100")}));
  // The test never writes this caption itself: the name set in JuUser reaches it through the save
  // and the load.
  EXPECT_EQ(client.Score.ID[1].caption(), QStringLiteral("小明"));
}

}  // namespace
}  // namespace zq::test
