// The seats, player infos, command bar and frame controls after InitDeskLayout, at both screen
// scales, on real widgets offscreen.
#include <QFontDatabase>
#include <QFontInfo>
#include <set>

#include "ui/table_form_fixture.h"

namespace zq {
namespace {

using test::at;
using test::GeometryRow;
using test::Scaled;
using test::stackIndex;
using test::the;

class DeskLayoutTest : public ::testing::TestWithParam<float> {
 protected:
  DeskLayoutTest() : t(GetParam()) {}
  bool small() const { return GetParam() < 1; }
  MainForm& form() { return *t.form; }
  GameData& game() { return t.client.game; }

  test::TableForm t;
};

INSTANTIATE_TEST_SUITE_P(BothScales, DeskLayoutTest, ::testing::Values(1.0f, test::kSmallScale),
                         [](const auto& info) { return info.param < 1 ? "Small" : "Full"; });

// Reference places of the seat and frame controls. Sizes of Scaled::Place rows are the
// pictures' (command bar, badges, jade and chat-tool buttons) or the labels' design sizes.
std::vector<GeometryRow> deskRows() {
  const QSizeF smallButton(43, 24);
  std::vector<GeometryRow> rows = {
      {"Picture_ani(0)", at(&MainForm::Picture_ani, 0), QRectF(458, 370, 111, 133), Scaled::All},
      {"Picture_ani(1)", at(&MainForm::Picture_ani, 1), QRectF(458, 370, 111, 133), Scaled::All},
      {"Picture_ani(2)", at(&MainForm::Picture_ani, 2), QRectF(458, 370, 111, 133), Scaled::All},
      {"Tou(0)", at(&MainForm::Tou, 0), QRectF(10, 668, 85, 90), Scaled::All},
      {"Tou(1)", at(&MainForm::Tou, 1), QRectF(7, 15, 70, 62), Scaled::All},
      {"Tou(2)", at(&MainForm::Tou, 2), QRectF(350, 15, 70, 62), Scaled::All},
      {"Tou(3)", at(&MainForm::Tou, 3), QRectF(693, 15, 70, 62), Scaled::All},
      {"img_vip(0)", at(&MainForm::img_vip, 0), QRectF(68, 730, 41, 35), Scaled::Place},
      {"img_vip(1)", at(&MainForm::img_vip, 1), QRectF(50, 60, 41, 35), Scaled::Place},
      {"img_vip(2)", at(&MainForm::img_vip, 2), QRectF(394, 60, 41, 35), Scaled::Place},
      {"img_vip(3)", at(&MainForm::img_vip, 3), QRectF(740, 60, 41, 35), Scaled::Place},
      {"img_vipshow", the(&MainForm::img_vipshow), QRectF(360, 140, 308, 292), Scaled::All},
      {"img_buyvip", the(&MainForm::img_buyvip), QRectF(400, 390, 223, 32), Scaled::All},
      {"img_vipclose", the(&MainForm::img_vipclose), QRectF(635, 150, 25, 25), Scaled::All},
      {"ImgJadeExch", the(&MainForm::ImgJadeExch), QRectF(3, 623, 93, 29), Scaled::Place},
      {"ImgJadeTask", the(&MainForm::ImgJadeTask), QRectF(3, 450, 93, 29), Scaled::Place},
      {"AnNiu(0)", at(&MainForm::AnNiu, 0), QRectF(573, 730, 48, 30), Scaled::Place},
      {"AnNiu(1)", at(&MainForm::AnNiu, 1), QRectF(648, 699, 55, 31), Scaled::Place, smallButton},
      {"AnNiu(2)", at(&MainForm::AnNiu, 2), QRectF(718, 699, 55, 31), Scaled::Place, smallButton},
      {"AnNiu(3)", at(&MainForm::AnNiu, 3), QRectF(788, 699, 55, 31), Scaled::Place, smallButton},
      {"AnNiu(4)", at(&MainForm::AnNiu, 4), QRectF(858, 699, 55, 31), Scaled::Place, smallButton},
      {"AnNiu(5)", at(&MainForm::AnNiu, 5), QRectF(648, 731, 55, 31), Scaled::Place, smallButton},
      {"AnNiu(6)", at(&MainForm::AnNiu, 6), QRectF(718, 731, 55, 31), Scaled::Place, smallButton},
      {"AnNiu(7)", at(&MainForm::AnNiu, 7), QRectF(788, 731, 55, 31), Scaled::Place, smallButton},
      {"AnNiu(8)", at(&MainForm::AnNiu, 8), QRectF(858, 731, 55, 31), Scaled::Place, smallButton},
      {"OK(0)", at(&MainForm::OK, 0), QRectF(460, 560, 51, 55), Scaled::All},
      {"OK(1)", at(&MainForm::OK, 1), QRectF(110, 280, 51, 55), Scaled::All},
      {"OK(2)", at(&MainForm::OK, 2), QRectF(460, 130, 51, 55), Scaled::All},
      {"OK(3)", at(&MainForm::OK, 3), QRectF(865, 280, 51, 55), Scaled::All},
      {"Bank", the(&MainForm::Bank), QRectF(699, 658, 54, 31), Scaled::All},
      {"Location", the(&MainForm::Location), QRectF(760, 668, 172, 24), Scaled::Place},
      {"imgword1", the(&MainForm::imgword1), QRectF(640, 660, 21, 22), Scaled::Place},
      {"imgword2", the(&MainForm::imgword2), QRectF(668, 660, 27, 24), Scaled::Place},
      {"imgLocation", the(&MainForm::imgLocation), QRectF(631, 654, 394, 39), Scaled::All},
  };
  // Name, gold and level labels by view, at their design sizes.
  const double left[4] = {181, 165, 509, 852};
  const double top[4] = {700, 15, 15, 15};
  const char* names[4][3] = {{"Nid(0)", "Cash(0)", "Level(0)"},
                             {"Nid(1)", "Cash(1)", "Level(1)"},
                             {"Nid(2)", "Cash(2)", "Level(2)"},
                             {"Nid(3)", "Cash(3)", "Level(3)"}};
  for (size_t v = 0; v < 4; ++v) {
    rows.push_back(
        {names[v][0], at(&MainForm::Nid, v), QRectF(left[v], top[v], 150, 20), Scaled::Place});
    rows.push_back({names[v][1], at(&MainForm::Cash, v),
                    QRectF(left[v], top[v] + (v ? 25 : 24), 150, 18), Scaled::Place});
    rows.push_back({names[v][2], at(&MainForm::Level, v),
                    QRectF(left[v], top[v] + (v ? 49 : 44), 150, 18), Scaled::Place});
  }
  return rows;
}

TEST_P(DeskLayoutTest, EveryControlAtItsScaledReferencePlace) {
  form().InitDeskLayout();
  test::expectPlaces(form(), deskRows());
}

TEST_P(DeskLayoutTest, CreatesTheArrayElementsAsCopiesOfElementZero) {
  PictureBox* const tou0 = form().Tou[0];
  PictureBox* const ok0 = form().OK[0];
  PictureBox* const button0 = form().AnNiu[0];
  form().InitDeskLayout();

  EXPECT_EQ(form().Tou[0], tou0);
  EXPECT_EQ(form().OK[0], ok0);
  EXPECT_EQ(form().AnNiu[0], button0);
  std::set<QWidget*> all;
  auto created = [&](QWidget* w, bool visible, const char* name, size_t i) {
    SCOPED_TRACE(::testing::Message() << name << "(" << i << ")");
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(all.insert(w).second);
    EXPECT_EQ(w->parentWidget(), form().Pic1);
    EXPECT_EQ(!w->isHidden(), visible);
  };
  for (size_t v = 1; v < 4; ++v) {
    created(form().Tou[v], true, "Tou", v);
    created(form().Nid[v], true, "Nid", v);
    created(form().Cash[v], true, "Cash", v);
    created(form().Level[v], true, "Level", v);
    created(form().lbl_score[v], true, "lbl_score", v);
    created(form().lbl_sort[v], true, "lbl_sort", v);
    created(form().OK[v], false, "OK", v);
    // A copy carries the design picture of element 0.
    EXPECT_FALSE(form().OK[v]->pixmap().isNull()) << v;
    EXPECT_TRUE(form().Tou[v]->stretch());
  }
  for (size_t i = 1; i < 9; ++i) created(form().AnNiu[i], true, "AnNiu", i);
  EXPECT_TRUE(form().OK[0]->isHidden());
  // Labels copy their design font.
  EXPECT_EQ(form().Nid[3]->font().pointSizeF(), form().Nid[0]->font().pointSizeF());
}

TEST_P(DeskLayoutTest, PicturesAndSizesOfTheButtons) {
  form().InitDeskLayout();
  // Normal pictures of the command bar: send, chat, start, then settings on (continue skipped).
  const int full[9] = {101, 103, 105, 109, 111, 113, 115, 117, 119};
  const int smallIds[9] = {101, 381, 383, 387, 389, 391, 393, 395, 397};
  for (size_t i = 0; i < 9; ++i)
    EXPECT_EQ(form().AnNiu[i]->pictureId(), small() ? smallIds[i] : full[i]) << i;

  struct Picture {
    const char* name;
    PictureBox* box;
    int id;
  };
  const Picture pictures[] = {
      {"ImgJadeExch", form().ImgJadeExch, 560},
      {"ImgJadeTask", form().ImgJadeTask, 501},
      {"imgword1", form().imgword1, 660},
      {"imgword2", form().imgword2, 664},
      {"Bank", form().Bank, 450},
  };
  for (const Picture& p : pictures) EXPECT_EQ(p.box->pictureId(), p.id) << p.name;

  // Controls that take their picture's size are exactly their picture's size.
  std::vector<PictureBox*> ownSize(form().AnNiu.begin(), form().AnNiu.end());
  ownSize.insert(ownSize.end(),
                 {form().ImgJadeExch, form().ImgJadeTask, form().imgword1, form().imgword2});
  for (PictureBox* b : ownSize) {
    ASSERT_FALSE(b->pixmap().isNull());
    EXPECT_EQ(QSizeF(Width(b), Height(b)), QSizeF(b->pixmap().size()));
  }
  EXPECT_TRUE(form().imgLocation->stretch());
  for (QWidget* w : {form().ImgJadeExch, form().ImgJadeTask, form().imgword1, form().imgword2})
    EXPECT_EQ(Tag(w), "0");
}

TEST_P(DeskLayoutTest, SetsTheTableFlagsToTheirStartValues) {
  GameData& g = game();
  g.IsStarting = true;
  g.GameRunning = false;
  g.VipTick.fill(7);
  g.VipFrame.fill(3);
  g.VipAnim = true;
  g.AnNiuFlag.fill(-1);
  g.AnNiuHover.fill(1);
  g.NeedSeatDraw = g.JuRunning = g.BossKeyOn = true;
  g.roombase = 5;
  g.direction = 2;
  t.client.items.Prop_ExitAfterShow = true;
  t.client.items.Prop_ShowState = 1;
  form().Timer_ani->start(1500);

  form().InitDeskLayout();

  EXPECT_FALSE(g.IsStarting);
  EXPECT_TRUE(g.GameRunning);
  EXPECT_EQ(g.VipTick, (std::array<int16_t, 4>{}));
  EXPECT_EQ(g.VipFrame, (std::array<int16_t, 4>{}));
  EXPECT_FALSE(g.VipAnim);
  EXPECT_EQ(g.AnNiuFlag, (std::array<int16_t, 9>{0, 0, -1, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(g.AnNiuHover, (std::array<int16_t, 9>{}));
  EXPECT_FALSE(g.NeedSeatDraw);
  EXPECT_FALSE(g.JuRunning);
  EXPECT_FALSE(g.BossKeyOn);
  EXPECT_EQ(g.roombase, 200);
  EXPECT_EQ(g.direction, 0);
  EXPECT_FALSE(t.client.items.Prop_ExitAfterShow);
  EXPECT_EQ(t.client.items.Prop_ShowState, 0);
  EXPECT_FALSE(form().Timer_ani->isActive());
}

TEST_P(DeskLayoutTest, VisibilityAndOrderOfTheFrameControls) {
  form().VorMa->show();
  for (PictureBox* b : form().img_vip) b->show();
  form().lbl_matchtime->setText(QStringLiteral("12:00"));
  form().lbl_matchtime->show();
  for (TextLabel* l : form().lbl_matchinfo) l->setText(QStringLiteral("x"));

  form().InitDeskLayout();

  for (PictureBox* p : form().Picture_ani) EXPECT_TRUE(p->isHidden());
  for (PictureBox* b : form().img_vip) EXPECT_TRUE(b->isHidden());
  for (QWidget* w : {form().img_vipshow, form().img_buyvip, form().img_vipclose, form().VorMa,
                     form().ImgJadeTask})
    EXPECT_TRUE(w->isHidden()) << w->metaObject()->className();
  EXPECT_FALSE(form().ImgJadeExch->isHidden());
  EXPECT_FALSE(form().Bank->isHidden());
  EXPECT_TRUE(form().lbl_matchtime->isHidden());
  EXPECT_TRUE(form().lbl_matchtime->text().isEmpty());
  for (TextLabel* l : form().lbl_matchinfo) EXPECT_TRUE(l->text().isEmpty());

  // The room caption and the goods button lie above the strip behind them; the chat-tool
  // buttons are not covered by it.
  const qsizetype strip = stackIndex(form().imgLocation);
  const std::vector<QWidget*> above = {form().Location, form().Bank, form().imgword1,
                                       form().imgword2};
  for (QWidget* w : above) EXPECT_GT(stackIndex(w), strip) << w->metaObject()->className();
}

TEST_P(DeskLayoutTest, SmallScreenShrinksTheOpponentsInfoFonts) {
  const double nid = form().Nid[0]->font().pointSizeF();
  const double cash = form().Cash[0]->font().pointSizeF();
  const double level = form().Level[0]->font().pointSizeF();
  const double score = form().lbl_score[0]->font().pointSizeF();
  form().InitDeskLayout();

  for (size_t v = 0; v < 4; ++v) {
    SCOPED_TRACE(v);
    EXPECT_EQ(form().Nid[v]->font().pointSizeF(), nid);
    const bool opponent = v > 0;
    EXPECT_EQ(form().Cash[v]->font().pointSizeF(), small() && opponent ? 8 : cash);
    EXPECT_EQ(form().Level[v]->font().pointSizeF(), small() ? 8 : level);
    EXPECT_EQ(form().lbl_score[v]->font().pointSizeF(), small() && opponent ? 8 : score);
    EXPECT_EQ(form().lbl_sort[v]->font().pointSizeF(), small() && opponent ? 8 : score);
  }
}

TEST(TableFontTest, EveryLabelUsesOurInstalledChineseFont) {
  EXPECT_FALSE(QFontDatabase::families(QFontDatabase::SimplifiedChinese).isEmpty());
  EXPECT_TRUE(QFontDatabase::families().contains(QString::fromLatin1(kTableFontFamily)));

  test::TableForm t(1.0f);
  t.form->InitDeskLayout();
  t.form->InitPlayAreaLayout();
  const auto labels = t.form->findChildren<QLabel*>();
  int texts = 0;
  for (const QLabel* l : labels) {
    if (!qobject_cast<const TextLabel*>(l)) continue;
    ++texts;
    EXPECT_EQ(l->font().family(), kTableFontFamily) << l->text().toStdString();
    EXPECT_EQ(QFontInfo(l->font()).family(), kTableFontFamily) << l->text().toStdString();
  }
  EXPECT_GT(texts, 20);
  for (const QWidget* w :
       {static_cast<const QWidget*>(t.form->Chat), static_cast<const QWidget*>(t.form->Sysmsg[0])})
    EXPECT_EQ(QFontInfo(w->font()).family(), kTableFontFamily);
}

}  // namespace
}  // namespace zq
