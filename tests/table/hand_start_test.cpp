// The seat-wind draw, the compass, the dice, the start animation and the seat-change text, read
// from the control model at each pause the routines take.
#include <set>

#include "common/voice_file.h"
#include "table/hand_flow_fixture.h"

namespace zq::test {
namespace {

using ::testing::_;

constexpr int kDiceFrameMs = 16;  // 15.6 ms, in the whole milliseconds the waits keep

class HandStartTest : public HandFlowFixture {
 protected:
  HandStartTest() {
    MainFormModel& f = client.MainForm;
    for (size_t i = 0; i < f.SZ_Image.size(); ++i)
      client.LoadResPic(f.SZ_Image[i], client.pics.DicePicID[i]);
    client.sound.SoundOn = true;
    client.sound.SoundFile[Sound_QuPai] = QStringLiteral("qupai.wav");
    client.sound.SoundFile[Sound_ZhiSe] = QStringLiteral("zhise.wav");
    // Each sound, with the number of pauses taken before it.
    ON_CALL(*sound, PlaySoundbyFile(_, _)).WillByDefault([this](const QString& file, bool) {
      sounds.push_back({file, fake.waits.calls.size()});
    });
  }

  struct Sound {
    QString file;
    size_t afterPauses;
    bool operator==(const Sound&) const = default;
    friend void PrintTo(const Sound& s, std::ostream* os) {
      *os << s.file.toStdString() << " after " << s.afterPauses << " pauses";
    }
  };
  std::vector<Sound> sounds;

  FakeTimer& timer(const char* name) { return *fake.timers.find(QString::fromLatin1(name)); }
};

// --- the dice

// What the two dice show during one pause.
struct DiceShot {
  bool isDelay;
  int ms;
  std::array<bool, 2> visible;
  std::array<int, 2> element;  // SZ_Image element shown, -1 none
};

class DiceTest : public HandStartTest {
 protected:
  DiceTest() {
    fake.waits.onPause = [this](const FakeWaits::Call& call) {
      MainFormModel& f = client.MainForm;
      DiceShot s{call.isDelay, call.ms, {}, {}};
      for (size_t i = 0; i < 2; ++i) {
        s.visible[i] = f.Sai_Image[i].visible();
        s.element[i] = entryOf(client.pics.DicePicID, f.Sai_Image[i]);
      }
      shots.push_back(s);
    };
  }

  // The frames of one roll starting at shot `from`: their count, or 0 when they are not a
  // roll (a wait of one frame time each, both dice shown, tumbling pictures until the last,
  // which shows the faces; a final element of -1 is a die left out of the last frame).
  size_t rollAt(size_t from, std::array<int, 2> finalElements) {
    size_t n = 0;
    while (from + n < shots.size() && !shots[from + n].isDelay) ++n;
    if (n == 0) return 0;
    for (size_t j = 0; j < n; ++j) {
      const DiceShot& s = shots[from + j];
      SCOPED_TRACE(testing::Message() << "frame " << j);
      EXPECT_EQ(s.ms, kDiceFrameMs);
      if (j + 1 == n) {
        for (size_t die = 0; die < 2; ++die) {
          EXPECT_EQ(s.visible[die], finalElements[die] >= 0) << "die " << die;
          if (finalElements[die] >= 0) {
            EXPECT_EQ(s.element[die], finalElements[die]) << die;
          }
        }
      } else {
        EXPECT_EQ(s.visible, (std::array<bool, 2>{true, true}));
        for (int e : s.element) {
          EXPECT_GE(e, 6);
          EXPECT_LE(e, 15);
        }
      }
    }
    return n;
  }

  std::vector<DiceShot> shots;
};

TEST_F(DiceTest, TwoRollsWithTheirPausesSoundsAndFinalFacesThenBothDiceGo) {
  std::array<int16_t, 4> dice{0, 0, 3, 4};
  hand->ShowSaiZi(2, dice);

  // The zeros are read as ones in the caller's array, which the wall break then uses.
  EXPECT_EQ(dice, (std::array<int16_t, 4>{1, 1, 3, 4}));

  const size_t first = rollAt(0, {0, 0});
  ASSERT_GE(first, 21u);
  ASSERT_LE(first, 25u);
  ASSERT_GT(shots.size(), first + 2);
  // The faces stay 0.6 s; then 0.5 s with no dice at all.
  const DiceShot& faces1 = shots[first];
  EXPECT_TRUE(faces1.isDelay);
  EXPECT_EQ(faces1.ms, 600);
  EXPECT_EQ(faces1.visible, (std::array<bool, 2>{true, true}));
  EXPECT_EQ(faces1.element, (std::array<int, 2>{0, 0}));
  const DiceShot& gap = shots[first + 1];
  EXPECT_TRUE(gap.isDelay);
  EXPECT_EQ(gap.ms, 500);
  EXPECT_EQ(gap.visible, (std::array<bool, 2>{false, false}));

  const size_t secondAt = first + 2;
  const size_t second = rollAt(secondAt, {2, 3});
  ASSERT_GE(second, 21u);
  ASSERT_LE(second, 25u);
  ASSERT_EQ(shots.size(), secondAt + second + 1);
  EXPECT_TRUE(shots.back().isDelay);
  EXPECT_EQ(shots.back().ms, 600);
  EXPECT_EQ(shots.back().element, (std::array<int, 2>{2, 3}));

  EXPECT_FALSE(client.MainForm.Sai_Image[0].visible());
  EXPECT_FALSE(client.MainForm.Sai_Image[1].visible());
  // A roll sound before each roll: the second after the 0.5 s gap.
  const QString zhise = QStringLiteral("zhise.wav");
  EXPECT_EQ(sounds, (std::vector<Sound>{{zhise, 0}, {zhise, secondAt}}));
}

TEST_F(DiceTest, FinalFacesOfEveryDieValue) {
  const struct {
    std::array<int16_t, 4> dice;
    std::array<int16_t, 4> after;  // the caller's array afterwards
    std::array<int, 2> first, second;
  } cases[] = {
      {{0, 0, 0, 0}, {1, 1, 1, 1}, {0, 0}, {0, 0}},
      {{6, 5, 2, 1}, {6, 5, 2, 1}, {5, 4}, {1, 0}},
      {{1, 6, 6, 3}, {1, 6, 6, 3}, {0, 5}, {5, 2}},
      // A value no face shows leaves its die without a face: it is out of the last frame.
      {{7, 255, -1, 16}, {7, 255, -1, 16}, {-1, -1}, {-1, -1}},
      {{6, 7, 0, 17}, {6, 7, 1, 17}, {5, -1}, {0, -1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.dice[0] << c.dice[1] << c.dice[2] << c.dice[3]);
    shots.clear();
    std::array<int16_t, 4> dice = c.dice;
    hand->ShowSaiZi(0, dice);
    EXPECT_EQ(dice, c.after);
    const size_t first = rollAt(0, c.first);
    ASSERT_GT(first, 0u);
    EXPECT_GT(rollAt(first + 2, c.second), 0u);
  }
}

TEST_F(DiceTest, NoSeatBeyondTheFourthRollsASecondTime) {
  std::array<int16_t, 4> dice{2, 3, 0, 0};
  hand->ShowSaiZi(4, dice);
  const size_t first = rollAt(0, {1, 2});
  ASSERT_GT(first, 0u);
  ASSERT_EQ(shots.size(), first + 1);  // the faces' 0.6 s and nothing after
  EXPECT_EQ(dice, (std::array<int16_t, 4>{2, 3, 0, 0}));
  EXPECT_EQ(sounds.size(), 1u);
  EXPECT_FALSE(client.MainForm.Sai_Image[0].visible());
  EXPECT_FALSE(client.MainForm.Sai_Image[1].visible());
}

TEST_F(DiceTest, TheDiceStandAtTheirPlacesAtBothScalesAtTheirPicturesSize) {
  for (double scale : {1.0, kSmallScale}) {
    SCOPED_TRACE(scale);
    setScale(scale);
    std::array<int16_t, 4> dice{1, 2, 3, 4};
    hand->ShowSaiZi(1, dice);
    const MainFormModel& f = client.MainForm;
    const double left[2] = {400 * scale, 560 * scale};
    for (size_t i = 0; i < 2; ++i) {
      const Control& die = f.Sai_Image[i];
      EXPECT_DOUBLE_EQ(die.Left(), left[i]);
      EXPECT_DOUBLE_EQ(die.Top(), 344 * scale);
      const QImage& face = f.SZ_Image[size_t(3 + i)].image();  // the last roll's 4 and 5
      ASSERT_FALSE(face.isNull());
      EXPECT_EQ(die.Width(), face.width());
      EXPECT_EQ(die.Height(), face.height());
    }
  }
}

TEST_F(DiceTest, TheRollsFollowTheClockAndVaryWithIt) {
  // The pictures of both dice at every pause of a call made at the given moment.
  auto rollAt = [this](int64_t ms) {
    fake.clock.advance(ms - fake.clock.monotonicMs());
    shots.clear();
    std::array<int16_t, 4> dice{1, 1, 1, 1};
    hand->ShowSaiZi(0, dice);
    std::vector<std::array<int, 2>> pictures;
    for (const DiceShot& s : shots) pictures.push_back(s.element);
    return pictures;
  };
  std::set<size_t> lengths;
  bool diceDiffer = false;
  for (int k = 0; k < 20; ++k) {
    const auto run = rollAt(1'000'000 + 137 * k);
    lengths.insert(run.size());
    for (const auto& [a, b] : run) diceDiffer = diceDiffer || a != b;
  }
  EXPECT_GE(lengths.size(), 3u);  // rolls of different lengths
  EXPECT_TRUE(diceDiffer);        // each die takes its own random frame
  EXPECT_EQ(rollAt(5'000'000), rollAt(5'000'000));
}

// --- the seat-wind draw

struct WindShot {
  bool isDelay;
  int ms;
  std::array<bool, 4> visible;
  std::array<int, 4> picture;  // PaiPic index
  std::array<QRectF, 4> place;
};

class SeatWindTest : public HandStartTest {
 protected:
  SeatWindTest() {
    // The main window's layout makes every tile image stretch its picture; no layout runs here.
    for (Control& t : client.MainForm.MJ_Image) t.setStretch(true);
    fake.waits.onPause = [this](const FakeWaits::Call& call) {
      WindShot s{call.isDelay, call.ms, {}, {}, {}};
      for (int i = 0; i < 4; ++i) {
        s.visible[size_t(i)] = tile(i).visible();
        s.picture[size_t(i)] = tilePicture(i);
        s.place[size_t(i)] = tile(i).place();
      }
      shots.push_back(s);
    };
  }
  std::vector<WindShot> shots;
};

TEST_F(SeatWindTest, FourBacksCentredThenOneTurnedToTheOwnWindThenAllGone) {
  const struct {
    double scale;
    int16_t seatIndex;
    int wind;                         // picture of the turned tile
    std::array<int16_t, 2> leftover;  // tile size some earlier layout left in PaiW/PaiH(0)
    double left0, top, w, h;
  } cases[] = {
      {1.0, 0, 147, {0, 0}, 416, 306, 48, 78},  // North; before any hand
      {1.0, 1, 146, {36, 50}, 416, 306, 48, 78},
      {1.0, 2, 145, {45, 60}, 416, 306, 48, 78},
      {1.0, 3, 144, {48, 78}, 416, 306, 48, 78},
      {kSmallScale, 0, 147, {0, 0}, 324, 239, 38, 61},
      {kSmallScale, 3, 144, {28, 39}, 324, 239, 38, 61},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.scale << " seat " << c.seatIndex);
    setScale(c.scale);
    client.game.PaiW[0] = c.leftover[0];
    client.game.PaiH[0] = c.leftover[1];
    shots.clear();
    sounds.clear();
    fake.waits.calls.clear();
    hand->DrawSeatWind(c.seatIndex);

    ASSERT_EQ(shots.size(), 2u);
    const WindShot& backs = shots[0];
    EXPECT_TRUE(backs.isDelay);
    EXPECT_EQ(backs.ms, 500);
    for (size_t i = 0; i < 4; ++i) {
      EXPECT_TRUE(backs.visible[i]) << i;
      EXPECT_EQ(backs.picture[i], 7) << i;
      EXPECT_EQ(backs.place[i], QRectF(c.left0 + double(i) * c.w, c.top, c.w, c.h)) << i;
    }
    const WindShot& turned = shots[1];
    EXPECT_TRUE(turned.isDelay);
    EXPECT_EQ(turned.ms, 500);
    EXPECT_EQ(std::count(turned.picture.begin(), turned.picture.end(), c.wind), 1);
    EXPECT_EQ(std::count(turned.picture.begin(), turned.picture.end(), 7), 3);
    EXPECT_EQ(turned.place, backs.place);
    EXPECT_EQ(turned.visible, (std::array<bool, 4>{true, true, true, true}));
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(tile(i).visible()) << i;
    EXPECT_EQ(sounds, (std::vector<Sound>{{QStringLiteral("qupai.wav"), 0}}));
  }
}

TEST_F(SeatWindTest, TheTurnedTileFollowsTheClockAndEachOfTheFourComesUp) {
  std::set<int> turnedAt;
  for (int k = 0; k < 40; ++k) {
    fake.clock.advance(97);
    shots.clear();
    hand->DrawSeatWind(2);
    ASSERT_EQ(shots.size(), 2u);
    const auto& p = shots[1].picture;
    turnedAt.insert(int(std::find(p.begin(), p.end(), 145) - p.begin()));
  }
  EXPECT_EQ(turnedAt, (std::set<int>{0, 1, 2, 3}));
}

TEST_F(SeatWindTest, AnIndexThatIsNoSeatTurnsNoTile) {
  for (int16_t index : {int16_t(-1), int16_t(4), int16_t(200)}) {
    SCOPED_TRACE(index);
    shots.clear();
    hand->DrawSeatWind(index);
    ASSERT_EQ(shots.size(), 2u);
    EXPECT_EQ(shots[1].picture, (std::array<int, 4>{7, 7, 7, 7}));
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(tile(i).visible()) << i;
  }
}

// --- the compass

TEST_F(HandStartTest, TheCompassTurnsToTheOwnSeat) {
  const struct {
    uint8_t seat, seatAfter;
    int compass;  // ZhiNanPicID entry shown
  } cases[] = {
      {0, 1, 0},  // no seat yet: North
      {1, 1, 0}, {2, 2, 1}, {4, 4, 2}, {8, 8, 3},
  };
  Control& zhiNan = client.MainForm.ZhiNan;
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.seat));
    zhiNan.hide();
    client.game.custom[0].Seat = c.seat;
    hand->ShowZhiNan();
    EXPECT_EQ(client.game.custom[0].Seat, c.seatAfter);
    EXPECT_EQ(entryOf(client.pics.ZhiNanPicID, zhiNan), c.compass);
    EXPECT_EQ(zhiNan.picture(), 126 + c.compass);
    EXPECT_TRUE(zhiNan.visible());
  }
  // A seat byte that is no seat has no compass picture: the last one stays and is shown.
  zhiNan.hide();
  client.game.custom[0].Seat = 0x40;
  hand->ShowZhiNan();
  EXPECT_EQ(entryOf(client.pics.ZhiNanPicID, zhiNan), 3);
  EXPECT_TRUE(zhiNan.visible());
}

// --- the start animation and the seat-change text

TEST_F(HandStartTest, TheStartAnimationShowsFramesOneAndTwoThenEnds) {
  MainFormModel& f = client.MainForm;
  FakeTimer& ani = timer("Timer_ani");
  // As the animation message starts it.
  f.Picture_ani[0].showInFront();
  ani.start(1500);
  f.Timer_aniTag = QStringLiteral("0");
  client.game.IsStarting = true;

  for (int frame : {1, 2}) {
    SCOPED_TRACE(frame);
    ASSERT_TRUE(ani.fire());
    for (int i = 0; i < 3; ++i) EXPECT_EQ(f.Picture_ani[size_t(i)].visible(), i == frame) << i;
    EXPECT_EQ(f.Picture_ani[size_t(frame)].z(), f.order.top);
    EXPECT_EQ(f.Timer_aniTag, QString::number(frame));
    EXPECT_TRUE(client.game.IsStarting);
  }
  ASSERT_TRUE(ani.fire());
  for (const Control& p : f.Picture_ani) EXPECT_FALSE(p.visible());
  EXPECT_EQ(f.Timer_aniTag, QStringLiteral("3"));
  EXPECT_FALSE(ani.isActive());
  EXPECT_FALSE(client.game.IsStarting);
  EXPECT_FALSE(ani.fire());
}

TEST_F(HandStartTest, TheSeatChangeTextShowsItsFirstTextTwiceThenCycles) {
  GameData& g = client.game;
  g.ShuffleText = {QStringLiteral("正在随机换座中.."), QStringLiteral("正在随机换座中..."),
                   QStringLiteral("正在随机换座中...."), QStringLiteral("正在随机换座中.....")};
  MainFormModel& f = client.MainForm;
  FakeTimer& shuffle = timer("TimerShuffle");
  // As the ready paths and the table state start it.
  f.LblShuffle.setCaption(g.ShuffleText[0]);
  shuffle.start(300);
  g.ShuffleIndex = 0;

  std::vector<QString> shown{f.LblShuffle.caption()};
  for (int i = 0; i < 9; ++i) {
    ASSERT_TRUE(shuffle.fire());
    shown.push_back(f.LblShuffle.caption());
  }
  const auto& t = g.ShuffleText;
  EXPECT_EQ(shown,
            (std::vector<QString>{t[0], t[0], t[1], t[2], t[3], t[0], t[1], t[2], t[3], t[0]}));

  // An index out of its range starts the cycle over.
  g.ShuffleIndex = 9;
  ASSERT_TRUE(shuffle.fire());
  EXPECT_EQ(f.LblShuffle.caption(), t[0]);
  EXPECT_EQ(g.ShuffleIndex, 1);
}

}  // namespace
}  // namespace zq::test
