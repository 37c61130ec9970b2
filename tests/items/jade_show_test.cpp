// The jade show between the start button and the ready message, stepped by the real main tick
// on the fake clock: the jade number and its digits, the 5-second step, the held settlement
// board, the 2-second end phases and the ready frame that ends them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "art/art_resources.h"
#include "core/command_bar.h"
#include "items/items.h"
#include "items/jade/jade_task_file.h"
#include "platform/text_codec.h"
#include "support/client_fixture.h"

namespace zq {
namespace {

// Copies the text's bytes from byte 19 on with no length check, so the text must fit in what the
// packet has left.
NetPacket ownPrize(const char* text) {
  NetPacket f = test::frameOf(95, {{16, 7}});
  const QByteArray bytes(text);
  std::copy(bytes.begin(), bytes.end(), f.begin() + 19);
  return f;
}

// Compares the command, the seat in byte 6 and bytes 8 to 15. Byte 15 must be 1 and bytes 8 to 14
// zero; byte 7 and everything from byte 16 on are not looked at.
bool isReadyFrame(const NetPacket& f, uint8_t seat) {
  const NetPacket want = [seat] {
    NetPacket r{};
    r[kFrameCmd] = Cmd16_TableState;
    r[6] = seat;
    r[15] = 1;
    return r;
  }();
  return f[kFrameCmd] == want[kFrameCmd] && f[6] == seat &&
         std::equal(f.begin() + 8, f.begin() + 16, want.begin() + 8);
}

class JadeShowTest : public test::ClientFixture {
 protected:
  JadeShowTest() {
    initArtResources();
    // At scale 1 the places checked below are plain design pixels.
    client.game.ScaleX = client.game.ScaleY = 1;
    // readiesAfter expects this seat in byte 6 of the ready frames.
    client.game.custom[0].Seat = 4;
    client.MainForm.windowPlace = QRectF(0, 0, 1040, 796);
    // The ready callback is the real sendReadyFrame, so a finished show leaves a frame in the
    // client's queue for readiesAfter to count. The raw pointer is taken before the move and is
    // good for as long as the client keeps this service.
    auto owned = std::make_unique<Items>(client, [this] { sendReadyFrame(client); });
    service = owned.get();
    client.services.items = std::move(owned);
    service->initChipFrm();
    service->initJadeTask();
  }

  void receive(const char* text) { service->PrizeMessage(ownPrize(text)); }
  // The settlement display asks for its board.
  void settlementShown() {
    client.items.JadeFinishFlg = true;
    // The board's 2000 ms wait counts from this moment on the fake clock.
    client.items.JadeFinishTime = fake.clock.monotonicMs();
  }
  void pressStart() { service->showJadeDigits(); }
  // Main ticks covering `ms`; the ready frames queued meanwhile.
  int readiesAfter(int ms) {
    // One main tick is 50 ms, so 1950 gives 39 ticks and 2000 gives 40. The division drops any
    // rest, so pass multiples of 50.
    tick(ms / 50);
    int n = 0;
    // Taking the frames empties the queue, so each call counts what was queued since the last one.
    for (const NetPacket& f : test::takeQueued(client)) {
      // Any other frame fails the test, so a result of 0 also means that nothing else was sent.
      EXPECT_TRUE(isReadyFrame(f, 4)) << "frame " << int(f[kFrameCmd]);
      n += isReadyFrame(f, 4);
    }
    return n;
  }
  // The visible jade digits, left to right, as the cells they hold.
  std::vector<int> jadeRow() const {
    // Hidden digits are skipped whatever cell they hold, so an empty row means that nothing is
    // visible.
    std::vector<int> row;
    for (const SpriteControl& digit : j.APNG_JadeNum)
      if (digit.visible()) row.push_back(digit.frame());
    return row;
  }
  std::vector<int> prizeRow() const {
    std::vector<int> row;
    for (const SpriteControl& digit : client.MainForm.prize.APNG_prizenum)
      if (digit.visible()) row.push_back(digit.frame());
    return row;
  }

  Items* service;
  JadeControls& j = client.MainForm.jade;
  ItemsData& it = client.items;
};

using ::testing::ElementsAre;
using ::testing::IsEmpty;

TEST_F(JadeShowTest, ThePlainPressSendsReadyAt2000Ms) {
  pressStart();
  // The 39th tick ends at 1950 ms and must send nothing; the 40th reaches 2000 ms and sends the
  // frame.
  EXPECT_EQ(readiesAfter(1950), 0);
  EXPECT_EQ(readiesAfter(50), 1);
  EXPECT_FALSE(it.JadeEndFlg);
  EXPECT_EQ(readiesAfter(5000), 0) << "one ready per press";
}

// Counted from the press, the jade number holds until 2000 ms, the prize until 4000 ms and the
// board until 6000 ms, when the ready frame goes out. Each phase is checked one tick before its
// end or right at it.
TEST_F(JadeShowTest, JadeAndOwnPrizeAndBoardEachTakeTwoSecondsBeforeTheReady) {
  settlementShown();
  // The fields are split at the semicolons: the second, 25000, becomes the prize row and the
  // fourth, 12, the jade row.
  receive("0;25000;0;12");
  EXPECT_TRUE(j.APNG_JadeKuang.visible());
  EXPECT_TRUE(j.APNG_Jadefinish.running());
  EXPECT_EQ(j.APNG_Jadefinish.interval(), 200);
  EXPECT_THAT(jadeRow(), ElementsAre(1, 2));
  pressStart();
  EXPECT_THAT(jadeRow(), ElementsAre(1, 2)) << "the final digits at once";
  EXPECT_FALSE(it.jade.JadeShowPending);

  EXPECT_EQ(readiesAfter(1950), 0);
  EXPECT_THAT(prizeRow(), IsEmpty());
  EXPECT_EQ(readiesAfter(50), 0);
  EXPECT_THAT(prizeRow(), ElementsAre(2, 5, 0, 0, 0)) << "the prize in full";
  EXPECT_TRUE(client.MainForm.prize.APNG_prize.visible());
  EXPECT_THAT(jadeRow(), IsEmpty());
  EXPECT_FALSE(client.Score.Form.visible());

  EXPECT_EQ(readiesAfter(2000), 0);
  EXPECT_TRUE(client.Score.Form.visible()) << "then the held board";
  EXPECT_EQ(client.Score.Form.Left(), (1040 - client.Score.Form.Width()) / 2);
  EXPECT_FALSE(client.MainForm.prize.APNG_prize.visible());
  // Showing the board clears the request, so it does not get a second phase.
  EXPECT_FALSE(it.JadeFinishFlg);

  EXPECT_EQ(readiesAfter(1950), 0);
  EXPECT_EQ(readiesAfter(50), 1);
  EXPECT_FALSE(it.JadeEndFlg);
  EXPECT_FALSE(j.APNG_JadeKuang.visible());
}

TEST_F(JadeShowTest, AfterTheFiveSecondStepTheBoardShowsAndThePressOnlyArmsTheEnd) {
  settlementShown();
  receive("0;0;0;7");
  // 42 ticks make 2100 ms, past the wait after which a board with nothing else pending would show.
  // The 58 ticks that follow complete the 5000 ms of the jade step.
  tick(2100 / 50);
  EXPECT_FALSE(client.Score.Form.visible()) << "the board waits for the jade number";
  tick(2900 / 50);
  EXPECT_TRUE(client.Score.Form.visible());
  EXPECT_FALSE(it.JadeStepFlg);
  EXPECT_FALSE(it.jade.JadeShowPending);
  EXPECT_THAT(jadeRow(), IsEmpty());
  EXPECT_FALSE(j.APNG_Jadefinish.visible());

  // Nothing is left to show by now, so the press leads straight into one 2-second phase and then
  // the ready frame.
  pressStart();
  EXPECT_THAT(jadeRow(), IsEmpty()) << "the digit row is not touched";
  EXPECT_EQ(readiesAfter(1950), 0);
  EXPECT_EQ(readiesAfter(50), 1);
}

TEST_F(JadeShowTest, ABoardWithNothingElsePendingShowsAfterTwoSeconds) {
  settlementShown();
  // 40 ticks land exactly on 2000 ms, which is not yet enough; the 41st, at 2050 ms, shows the
  // board.
  tick(2000 / 50);
  EXPECT_FALSE(client.Score.Form.visible()) << "only more than 2000 ms later";
  tick(1);
  EXPECT_TRUE(client.Score.Form.visible());
  EXPECT_FALSE(it.JadeFinishFlg);
}

TEST_F(JadeShowTest, AJadeNumberTooLongForItsDigitsStillEndsInReady) {
  receive("0;0;0;5");
  ASSERT_TRUE(it.jade.JadeShowPending);
  // A later message changes the number without showing it: three characters, one element.
  receive("0;0;0;000");
  ASSERT_EQ(it.prize.JadeNumText, "000");
  ASSERT_EQ(it.jade.JadeNumCount, 1);
  // The press now finds three characters for a row laid out for one. It must leave the row alone
  // and still arm the end, or the ready frame would never be sent.
  pressStart();
  EXPECT_THAT(jadeRow(), ElementsAre(5)) << "the row stays as it was";
  EXPECT_TRUE(it.JadeEndFlg);
  EXPECT_EQ(readiesAfter(2000), 1);
}

TEST_F(JadeShowTest, DigitsArePlacedByTheNumbersLength) {
  // The x values are offsets from the frame's left edge. Up to four digits stand 20 apart and
  // start 10 further left for each one added; five stand 16 apart, from 140 to 204.
  struct Case {
    const char* text;
    std::vector<double> x;
  } cases[] = {
      {"0;0;0;5", {190}},
      {"0;0;0;12", {180, 200}},
      {"0;0;0;123", {170, 190, 210}},
      {"0;0;0;1234", {160, 180, 200, 220}},
      {"0;0;0;12345", {140, 156, 172, 188, 204}},
  };
  for (const Case& c : cases) {
    receive(c.text);
    const SpriteControl& frame = j.APNG_JadeKuang;
    ASSERT_EQ(it.jade.JadeNumCount, int(c.x.size())) << c.text;
    for (size_t k = 0; k < c.x.size(); ++k) {
      const SpriteControl& digit = j.APNG_JadeNum[k];
      EXPECT_EQ(digit.Left(), frame.Left() + c.x[k]) << c.text << " digit " << k;
      EXPECT_EQ(digit.Top(), frame.Top() + 30) << c.text;
      EXPECT_TRUE(digit.visible()) << c.text;
      EXPECT_EQ(digit.sheet().resId, 804);
    }
    for (size_t k = c.x.size(); k < size_t(kJadeDigitMax); ++k)
      EXPECT_FALSE(j.APNG_JadeNum[k].visible()) << c.text << " digit " << k;
  }
  // Not a jade number above 0, or too long for the row: nothing shows.
  service->initJadeTask();
  // The set-up before this loop matters: the last good case left the frame visible and the step
  // running, which would fail these checks.
  for (const char* text : {"0;0;0;0", "0;0;0;12a", "0;0;0;12345678901234567"}) {
    receive(text);
    EXPECT_FALSE(it.JadeStepFlg) << text;
    EXPECT_FALSE(j.APNG_JadeKuang.visible()) << text;
  }
}

TEST_F(JadeShowTest, SetUpHidesEverythingAndABrokenTaskFileNeverBlocksReady) {
  // The file breaks off inside an attribute, so the set-up has to manage with the single empty
  // task record.
  ASSERT_TRUE(fake.files.write(kJadeTaskFile, QByteArray("<jade><task n=")));
  // Prize, jade number, board request and end flag are all set first, so the checks below show
  // what the set-up itself clears.
  receive("0;30000;0;42");
  settlementShown();
  it.JadeEndFlg = true;
  service->initJadeTask();
  EXPECT_EQ(it.jade.JadeTasks.size(), 1u);
  EXPECT_FALSE(j.Pic_Jadetask.visible());
  EXPECT_FALSE(j.APNG_Jadefinish.visible());
  EXPECT_TRUE(j.APNG_Jadefinish.running()) << "the animation runs hidden";
  EXPECT_EQ(j.APNG_Jadefinish.sheet().resId, 803);
  EXPECT_EQ(j.APNG_Jadefinish.place(), QRectF(340, 171, 350, 350));
  EXPECT_FALSE(j.APNG_JadeKuang.visible());
  EXPECT_TRUE(j.APNG_JadeKuang.running());
  EXPECT_EQ(j.APNG_JadeKuang.place(), QRectF(310, 471, 418, 86));
  EXPECT_THAT(jadeRow(), IsEmpty());
  EXPECT_EQ(it.jade.JadeNumCount, 1);
  EXPECT_EQ(j.APNG_JadeNum[0].place(), QRectF(444, 501, 22, 29));
  EXPECT_FALSE(it.JadeStepFlg);
  EXPECT_FALSE(it.JadeFinishFlg);
  EXPECT_FALSE(it.prize.MyPrizeShowFlg);
  EXPECT_FALSE(it.jade.JadeShowPending);
  EXPECT_TRUE(it.JadeEndFlg) << "kept through the set-up";

  // The set-up keeps this flag, so it is cleared by hand; the ready frame can then come from the
  // press alone.
  it.JadeEndFlg = false;
  pressStart();
  EXPECT_EQ(readiesAfter(2000), 1);
}

}  // namespace
}  // namespace zq
