// The play area after InitPlayAreaLayout (run after InitDeskLayout, as the start-up does), at
// both screen scales, on real widgets offscreen.
#include <set>

#include "ui/table_form_fixture.h"

namespace zq {
namespace {

using test::at;
using test::GeometryRow;
using test::Scaled;
using test::stackIndex;
using test::the;

class PlayAreaLayoutTest : public ::testing::TestWithParam<float> {
 protected:
  PlayAreaLayoutTest() : t(GetParam()) { form().InitDeskLayout(); }
  bool small() const { return GetParam() < 1; }
  MainForm& form() { return *t.form; }

  test::TableForm t;
};

INSTANTIATE_TEST_SUITE_P(BothScales, PlayAreaLayoutTest, ::testing::Values(1.0f, test::kSmallScale),
                         [](const auto& info) { return info.param < 1 ? "Small" : "Full"; });

// Reference places of the play area; the small screen's own rules give the smallPlace rows.
std::vector<GeometryRow> playRows() {
  constexpr double k = test::kSmallScale;
  const double countdownTop = 88 + 130 + 20 * k;  // below the wild-tile panel, never rescaled
  const double lineHeight = (26 * k + 4) / 2;
  const double diceTop = 256 * k - 4;
  std::vector<GeometryRow> rows = {
      {"ZhiNan", the(&MainForm::ZhiNan), QRectF(7.5, 112, 77, 77), Scaled::None, std::nullopt,
       QRectF(5.5 * k, 115 * k, 77, 77)},
      {"VorMa", the(&MainForm::VorMa), QRectF(216, 88, 74, 130), Scaled::None},
      {"Time_Img", the(&MainForm::Time_Img), QRectF(206, 238, 81, 38), Scaled::All, std::nullopt,
       QRectF(216, countdownTop, 81 * k, 38 * k)},
      {"Number", the(&MainForm::Number), QRectF(254, 243, 24, 24), Scaled::All, std::nullopt,
       QRectF(216 + 48 * k + 2, countdownTop + 5 * k, 24 * k, 24 * k)},
      {"Sysmsg(0)", at(&MainForm::Sysmsg, 0), QRectF(312, 696, 281, 13), Scaled::All, std::nullopt,
       QRectF(312 * k, 696 * k - 2, 281 * k, lineHeight)},
      {"Sysmsg(1)", at(&MainForm::Sysmsg, 1), QRectF(312, 709, 281, 13), Scaled::All, std::nullopt,
       QRectF(312 * k, 696 * k - 2 + lineHeight, 281 * k, lineHeight)},
      {"Lbchat", the(&MainForm::Lbchat), QRectF(594, 694, 25, 33), Scaled::All},
      {"Chat", the(&MainForm::Chat), QRectF(312, 732, 250, 33), Scaled::All},
      {"Bird", the(&MainForm::Bird), QRectF(936, 680, 82, 80), Scaled::All},
      {"WebBrowser1", the(&MainForm::WebBrowser1), QRectF(938, 682, 82, 80), Scaled::All,
       std::nullopt, QRectF(936 * k + 2, 680 * k + 2, 82 * k, 80 * k)},
      {"imgBeishu", the(&MainForm::imgBeishu), QRectF(4, 266, 40, 24), Scaled::Place, std::nullopt,
       QRectF(4 * k, 282 * k, 40, 24)},
      {"lblDifen", the(&MainForm::lblDifen), QRectF(56, 267, 80, 26), Scaled::Place, std::nullopt,
       QRectF(56 * k + 8, 283 * k, 80, 26)},
      {"Imgwealth", the(&MainForm::Imgwealth), QRectF(4, 308, 40, 24), Scaled::Place,
       QSizeF(40, 24)},
      {"lbwealth", the(&MainForm::lbwealth), QRectF(58, 316, 80, 26), Scaled::Place, std::nullopt,
       QRectF(56 * k + 10, 316 * k, 80, 26)},
      {"imgsezi(0)", at(&MainForm::imgsezi, 0), QRectF(18, 240, 24, 24), Scaled::Place,
       std::nullopt, QRectF(18 * k, diceTop, 24, 24)},
      {"imgsezi(1)", at(&MainForm::imgsezi, 1), QRectF(48, 240, 24, 24), Scaled::Place,
       std::nullopt, QRectF(48 * k + 3, diceTop, 24, 24)},
  };
  const char* notes[3] = {"lbfont(0)", "lbfont(1)", "lbfont(2)"};
  const double noteTops[3] = {280, 312, 344};
  for (size_t i = 0; i < 3; ++i)
    rows.push_back({notes[i], at(&MainForm::lbfont, i), QRectF(424, noteTops[i], 180, 20),
                    Scaled::Place, std::nullopt, QRectF(424 * k - 10, noteTops[i] * k, 180, 20)});
  // The claim bar: 50-pixel slots at every scale (the pictures have no small variant), the
  // no-action and win buttons sharing the fourth.
  const char* buttons[6] = {"Operation(0)", "Operation(1)", "Operation(2)",
                            "Operation(3)", "Operation(4)", "Operation(5)"};
  const double slot[6] = {0, 1, 2, 3, 3, 4};
  for (size_t i = 0; i < 6; ++i) {
    const double height = i == 3 ? 71 : 69;
    rows.push_back({buttons[i], at(&MainForm::Operation, i),
                    QRectF(398 + 50 * slot[i], 461, 50, height), Scaled::Place, std::nullopt,
                    QRectF(398 * k + 50 * slot[i], 461 * k, 50, height)});
  }
  return rows;
}

TEST_P(PlayAreaLayoutTest, EveryControlAtItsScaledReferencePlace) {
  form().InitPlayAreaLayout();
  test::expectPlaces(form(), playRows());
}

TEST(PlayAreaCompassTest, AnyScaleButOneTakesTheSecondPlace) {
  test::TableForm t(1.25f);  // not a small screen, but not exactly 1 either
  t.form->InitDeskLayout();
  t.form->InitPlayAreaLayout();
  EXPECT_DOUBLE_EQ(Left(t.form->ZhiNan), 5.5 * 1.25);
  EXPECT_DOUBLE_EQ(Top(t.form->ZhiNan), 115 * 1.25);
  // The full-scale branches hold for every scale of at least 1.
  EXPECT_DOUBLE_EQ(Top(t.form->Sysmsg[0]), 696);
  EXPECT_DOUBLE_EQ(Height(t.form->Sysmsg[0]), 13);
}

TEST_P(PlayAreaLayoutTest, ClaimBarStartsDisabledAndHiddenWithItsDisabledPictures) {
  form().InitPlayAreaLayout();
  PictureBox* const first = form().Operation[0];
  std::set<QWidget*> distinct;
  for (size_t i = 0; i < 6; ++i) {
    PictureBox* b = form().Operation[i];
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(distinct.insert(b).second);
    EXPECT_EQ(b->pictureId(), 141 + 3 * int(i)) << i;
    EXPECT_FALSE(b->isEnabledTo(form().Pic1)) << i;
    EXPECT_TRUE(b->isHidden()) << i;
    EXPECT_FALSE(b->stretch());
    EXPECT_EQ(QSizeF(Width(b), Height(b)), QSizeF(b->pixmap().size())) << i;
  }
  EXPECT_EQ(form().Operation[0], first);
}

TEST_P(PlayAreaLayoutTest, TileImagesLaterAboveEarlierWithElementZeroOnTop) {
  PictureBox* const first = form().MJ_Image[0];
  form().InitPlayAreaLayout();
  EXPECT_EQ(form().MJ_Image[0], first);
  std::set<QWidget*> distinct;
  for (size_t i = 1; i < 136; ++i) {
    PictureBox* tile = form().MJ_Image[i];
    ASSERT_NE(tile, nullptr) << i;
    EXPECT_TRUE(distinct.insert(tile).second);
    EXPECT_TRUE(tile->isHidden()) << i;
    EXPECT_TRUE(tile->stretch());
    EXPECT_EQ(tile->parentWidget(), form().Pic1);
    if (i > 1) {
      EXPECT_GT(stackIndex(tile), stackIndex(form().MJ_Image[i - 1])) << i;
    }
  }
  EXPECT_GT(stackIndex(first), stackIndex(form().MJ_Image[135]));
}

TEST_P(PlayAreaLayoutTest, DiceImagesHoldTheDicePictures) {
  form().InitPlayAreaLayout();
  for (size_t i = 0; i < 16; ++i) {
    ASSERT_NE(form().SZ_Image[i], nullptr) << i;
    EXPECT_EQ(form().SZ_Image[i]->pictureId(), 161 + int(i)) << i;
    EXPECT_TRUE(form().SZ_Image[i]->isHidden()) << i;
  }
}

TEST_P(PlayAreaLayoutTest, StartStateOfThePlayAreaControls) {
  MainForm& f = form();
  const std::vector<QWidget*> hidden = {f.ZhiNan,     f.VorMa,     f.WebBrowser1, f.imgBeishu,
                                        f.lblDifen,   f.Imgwealth, f.lbwealth,    f.imgsezi[0],
                                        f.imgsezi[1], f.lbfont[0], f.lbfont[1],   f.lbfont[2]};
  const std::vector<QWidget*> shown = {f.Sysmsg[0], f.Sysmsg[1], f.Chat, f.Bird};
  for (QWidget* w : hidden) w->show();
  for (QWidget* w : shown) w->hide();
  t.client.game.Wealth = {5, 6, 7, 8};

  f.InitPlayAreaLayout();

  for (QWidget* w : hidden) EXPECT_TRUE(w->isHidden()) << w->metaObject()->className();
  for (QWidget* w : shown) EXPECT_FALSE(w->isHidden()) << w->metaObject()->className();
  EXPECT_EQ(t.client.game.Wealth, (std::array<int32_t, 4>{}));

  // The corner picture lies in front of the command bar's neighbours; the page lies on it.
  EXPECT_GT(stackIndex(form().Bird), stackIndex(form().imgLocation));
}

TEST_P(PlayAreaLayoutTest, FontSizesOfTheCountdownStakeAndWindow) {
  const double number = form().Number->font().pointSizeF();
  form().InitPlayAreaLayout();
  EXPECT_EQ(form().Number->font().pointSizeF(), small() ? 12 : number);
  EXPECT_EQ(form().lbwealth->font().pointSizeF(), 18);
  EXPECT_EQ(form().lblDifen->font().pointSizeF(), 18);
  EXPECT_EQ(form().font().pointSizeF(), 10);
  EXPECT_EQ(form().font().family(), kTableFontFamily);
}

}  // namespace
}  // namespace zq
