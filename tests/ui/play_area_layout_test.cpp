// The play area after InitPlayAreaLayout (run after InitDeskLayout, as the start-up does), at
// both screen scales, read from the control model; the bound widgets offscreen.

#include "ui/table_form_fixture.h"

namespace zq {
namespace {

using test::at;
using test::GeometryRow;
using test::Scaled;
using test::the;

// Runs every TEST_P at full scale and at the small scale. The constructor does only the desk
// layout; each test calls InitPlayAreaLayout itself, so that it can first upset the state or read
// values from before the call.
class PlayAreaLayoutTest : public ::testing::TestWithParam<float> {
 protected:
  PlayAreaLayoutTest() : t(GetParam()) { InitDeskLayout(t.client); }
  bool small() const { return GetParam() < 1; }
  MainFormModel& model() { return t.model; }

  test::TableForm t;
};

INSTANTIATE_TEST_SUITE_P(BothScales, PlayAreaLayoutTest, ::testing::Values(1.0f, test::kSmallScale),
                         [](const auto& info) { return info.param < 1 ? "Small" : "Full"; });

// Reference places of the play area; the small screen's own rules give the smallPlace rows.
std::vector<GeometryRow> playRows() {
  // The numbers in the notes below take k = 0.78125 as an example.
  constexpr double k = test::kSmallScale;
  // The small screen puts the clock under the panel with a scaled gap: 218 + 15.625 = 233.625.
  const double countdownTop = 88 + 130 + 20 * k;  // below the wild-tile panel, never rescaled
  // On the small screen the two message lists split one scaled height, (20.3125 + 4) / 2 =
  // 12.15625 each, and the second starts exactly where the first ends.
  const double lineHeight = (26 * k + 4) / 2;
  const double diceTop = 256 * k - 4;
  // A row gives the full-scale place and which part of it follows the scale: with Place only the
  // position, with All the size too, with None neither. Where the small screen has a rule of its
  // own, the last rectangle replaces that result. Time_Img, for example, is not at 206 * k but at
  // 216, the unscaled left edge of VorMa.
  std::vector<GeometryRow> rows = {
      {"ZhiNan", the(&MainFormModel::ZhiNan), QRectF(7.5, 112, 77, 77), Scaled::None, std::nullopt,
       QRectF(5.5 * k, 115 * k, 77, 77)},
      {"VorMa", the(&MainFormModel::VorMa), QRectF(216, 88, 74, 130), Scaled::None},
      {"Time_Img", the(&MainFormModel::Time_Img), QRectF(206, 238, 81, 38), Scaled::All,
       std::nullopt, QRectF(216, countdownTop, 81 * k, 38 * k)},
      {"Number", the(&MainFormModel::Number), QRectF(254, 243, 24, 24), Scaled::All, std::nullopt,
       QRectF(216 + 48 * k + 2, countdownTop + 5 * k, 24 * k, 24 * k)},
      {"Sysmsg(0)", at(&MainFormModel::Sysmsg, 0), QRectF(312, 696, 281, 13), Scaled::All,
       std::nullopt, QRectF(312 * k, 696 * k - 2, 281 * k, lineHeight)},
      {"Sysmsg(1)", at(&MainFormModel::Sysmsg, 1), QRectF(312, 709, 281, 13), Scaled::All,
       std::nullopt, QRectF(312 * k, 696 * k - 2 + lineHeight, 281 * k, lineHeight)},
      {"Lbchat", the(&MainFormModel::Lbchat), QRectF(594, 694, 25, 33), Scaled::All},
      {"Chat", the(&MainFormModel::Chat), QRectF(312, 732, 250, 33), Scaled::All},
      {"Bird", the(&MainFormModel::Bird), QRectF(936, 680, 82, 80), Scaled::All},
      {"WebBrowser1", the(&MainFormModel::WebBrowser1), QRectF(938, 682, 82, 80), Scaled::All,
       std::nullopt, QRectF(936 * k + 2, 680 * k + 2, 82 * k, 80 * k)},
      {"imgBeishu", the(&MainFormModel::imgBeishu), QRectF(4, 266, 40, 24), Scaled::Place,
       std::nullopt, QRectF(4 * k, 282 * k, 40, 24)},
      {"lblDifen", the(&MainFormModel::lblDifen), QRectF(56, 267, 80, 26), Scaled::Place,
       std::nullopt, QRectF(56 * k + 8, 283 * k, 80, 26)},
      {"Imgwealth", the(&MainFormModel::Imgwealth), QRectF(4, 308, 40, 24), Scaled::Place,
       QSizeF(40, 24)},
      {"lbwealth", the(&MainFormModel::lbwealth), QRectF(58, 316, 80, 26), Scaled::Place,
       std::nullopt, QRectF(56 * k + 10, 316 * k, 80, 26)},
      {"imgsezi(0)", at(&MainFormModel::imgsezi, 0), QRectF(18, 240, 24, 24), Scaled::Place,
       std::nullopt, QRectF(18 * k, diceTop, 24, 24)},
      {"imgsezi(1)", at(&MainFormModel::imgsezi, 1), QRectF(48, 240, 24, 24), Scaled::Place,
       std::nullopt, QRectF(48 * k + 3, diceTop, 24, 24)},
  };
  const char* notes[3] = {"lbfont(0)", "lbfont(1)", "lbfont(2)"};
  // The notes are 32 apart. On the small screen they also shift 10 to the left after scaling:
  // 331.25 - 10 = 321.25.
  const double noteTops[3] = {280, 312, 344};
  for (size_t i = 0; i < 3; ++i)
    rows.push_back({notes[i], at(&MainFormModel::lbfont, i), QRectF(424, noteTops[i], 180, 20),
                    Scaled::Place, std::nullopt, QRectF(424 * k - 10, noteTops[i] * k, 180, 20)});
  // The claim bar: 50-pixel slots at every scale (the pictures have no small variant), the
  // no-action and win buttons sharing the fourth.
  const char* buttons[6] = {"Operation(0)", "Operation(1)", "Operation(2)",
                            "Operation(3)", "Operation(4)", "Operation(5)"};
  // Slot 3 occurs twice, so at full scale the left edges are 398, 448, 498, 548, 548 and 598.
  const double slot[6] = {0, 1, 2, 3, 3, 4};
  for (size_t i = 0; i < 6; ++i) {
    // The heights are those of the pictures, since the bar is not stretched; button 3 has a
    // picture two pixels taller than the rest.
    const double height = i == 3 ? 71 : 69;
    // Only the bar's start is scaled, not the step between slots. With the example scale the last
    // button is at 310.9375 + 200 = 510.9375; scaling the step as well would make the 50-pixel
    // pictures overlap.
    rows.push_back({buttons[i], at(&MainFormModel::Operation, i),
                    QRectF(398 + 50 * slot[i], 461, 50, height), Scaled::Place, std::nullopt,
                    QRectF(398 * k + 50 * slot[i], 461 * k, 50, height)});
  }
  return rows;
}

TEST_P(PlayAreaLayoutTest, EveryControlAtItsScaledReferencePlace) {
  InitPlayAreaLayout(t.client);
  test::expectPlaces(t, playRows());
}

TEST(PlayAreaCompassTest, AnyScaleButOneTakesTheSecondPlace) {
  // The compass compares the scale with exactly 1, while the other rules ask whether it is below
  // 1; 1.25 tells the two conditions apart. ZhiNan goes to (6.875, 143.75) instead of (7.5, 112).
  test::TableForm t(1.25f);  // not a small screen, but not exactly 1 either
  InitDeskLayout(t.client);
  InitPlayAreaLayout(t.client);
  EXPECT_DOUBLE_EQ(t.model.ZhiNan.Left(), 5.5 * 1.25);
  EXPECT_DOUBLE_EQ(t.model.ZhiNan.Top(), 115 * 1.25);
  // The full-scale branches hold for every scale of at least 1.
  EXPECT_DOUBLE_EQ(t.model.Sysmsg[0].Top(), 696);
  // The place and the height are not multiplied either: a scaled list would start at 870 and be
  // 16.25 high.
  EXPECT_DOUBLE_EQ(t.model.Sysmsg[0].Height(), 13);
}

TEST_P(PlayAreaLayoutTest, ClaimBarStartsDisabledAndHiddenWithItsDisabledPictures) {
  InitPlayAreaLayout(t.client);
  for (size_t i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    const Control& b = model().Operation[i];
    // Each button owns three picture numbers in a row and the first is the disabled one: 141, 144,
    // 147 and so on up to 156.
    EXPECT_EQ(b.picture(), 141 + 3 * int(i));
    EXPECT_FALSE(b.enabled());
    EXPECT_FALSE(b.visible());
    EXPECT_FALSE(b.stretch());
    // Without stretching, the control takes its size from the loaded picture, so the two must
    // agree.
    EXPECT_EQ(QSizeF(b.Width(), b.Height()), QSizeF(b.image().size()));
    if (i > 0) {
      EXPECT_GT(b.z(), model().Operation[0].z()) << "a copy lies in front of element 0";
    }
  }
}

TEST_P(PlayAreaLayoutTest, TileImagesLaterAboveEarlierWithElementZeroOnTop) {
  InitPlayAreaLayout(t.client);
  const ControlArray<136>& tiles = model().MJ_Image;
  // Element 0 is the reference for the others and lies on top, so the loop starts at 1. From back
  // to front the order is 1, 2, up to 135, then 0.
  for (size_t i = 1; i < 136; ++i) {
    SCOPED_TRACE(i);
    EXPECT_FALSE(tiles[i].visible());
    EXPECT_TRUE(tiles[i].stretch());
    EXPECT_EQ(tiles[i].place(), tiles[0].place());
    // Tile 1 is skipped because the element before it is 0, which lies above all the others.
    if (i > 1) {
      EXPECT_GT(tiles[i].z(), tiles[i - 1].z());
    }
  }
  EXPECT_GT(tiles[0].z(), tiles[135].z());
}

TEST_P(PlayAreaLayoutTest, DiceImagesHoldTheDicePictures) {
  InitPlayAreaLayout(t.client);
  for (size_t i = 0; i < 16; ++i) {
    // The sixteen pictures are numbered without gaps, from 161 to 176.
    EXPECT_EQ(model().SZ_Image[i].picture(), 161 + int(i)) << i;
    EXPECT_FALSE(model().SZ_Image[i].visible()) << i;
    EXPECT_TRUE(model().SZ_Image[i].stretch()) << i;
  }
}

TEST_P(PlayAreaLayoutTest, StartStateOfThePlayAreaControls) {
  MainFormModel& m = model();
  const std::vector<std::pair<const char*, Control*>> hidden = {
      {"ZhiNan", &m.ZhiNan},       {"VorMa", &m.VorMa},           {"WebBrowser1", &m.WebBrowser1},
      {"imgBeishu", &m.imgBeishu}, {"lblDifen", &m.lblDifen},     {"Imgwealth", &m.Imgwealth},
      {"lbwealth", &m.lbwealth},   {"imgsezi(0)", &m.imgsezi[0]}, {"imgsezi(1)", &m.imgsezi[1]},
      {"lbfont(0)", &m.lbfont[0]}, {"lbfont(1)", &m.lbfont[1]},   {"lbfont(2)", &m.lbfont[2]}};
  const std::vector<std::pair<const char*, Control*>> shown = {{"Sysmsg(0)", &m.Sysmsg[0]},
                                                               {"Sysmsg(1)", &m.Sysmsg[1]},
                                                               {"Chat", &m.Chat},
                                                               {"Bird", &m.Bird}};
  // Every control is first put into the opposite state, so a pass means that the layout set it and
  // not that it happened to start that way.
  for (auto [name, c] : hidden) c->show();
  for (auto [name, c] : shown) c->hide();
  // Values from an earlier game; the layout has to reset all four to zero.
  t.client.game.Wealth = {5, 6, 7, 8};

  InitPlayAreaLayout(t.client);

  for (auto [name, c] : hidden) EXPECT_FALSE(c->visible()) << name;
  for (auto [name, c] : shown) EXPECT_TRUE(c->visible()) << name;
  EXPECT_EQ(t.client.game.Wealth, (std::array<int32_t, 4>{}));

  // The corner picture lies in front of the command bar's neighbours; the stake and wealth
  // panel and the dice in front of the seats.
  EXPECT_GT(m.Bird.z(), m.imgLocation.z());
  EXPECT_GT(m.lbwealth.z(), m.Imgwealth.z());
  // Together with the line above, this gives the order from back to front: badge, wealth text,
  // second die.
  EXPECT_GT(m.imgsezi[1].z(), m.lbwealth.z());
}

// Font sizes are points, as the binder gives every label its size; the window's own font is
// its design's 9 points until the layout makes it 10.
TEST_P(PlayAreaLayoutTest, FontSizesOfTheWindowTheCountdownAndTheStake) {
  // Read before the layout runs, because at full scale the layout must leave this size as it was;
  // only the small screen changes it, to 12.
  const double number = model().Number.fontSize();
  EXPECT_EQ(t.form->font().pointSizeF(), 9);
  InitPlayAreaLayout(t.client);
  // The model and the real window are both checked, since the new size has to pass through the
  // binder to the form.
  EXPECT_EQ(model().FontSize, 10);
  EXPECT_EQ(t.form->font().pointSizeF(), 10);
  EXPECT_EQ(model().Number.fontSize(), small() ? 12 : number);
  EXPECT_TRUE(model().Number.state().bold);
  EXPECT_EQ(model().lbwealth.fontSize(), 18);
  EXPECT_EQ(model().lblDifen.fontSize(), 18);
}

}  // namespace
}  // namespace zq
