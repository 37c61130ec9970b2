// The seats, player infos, command bar and frame controls after InitDeskLayout, at both screen
// scales, read from the control model; the bound widgets offscreen.
#include <QFontDatabase>
#include <QFontInfo>

#include "ui/table_form_fixture.h"

namespace zq {
namespace {

using test::at;
using test::GeometryRow;
using test::Scaled;
using test::the;

// Runs each test once per screen scale: the parameter builds the table form, and small() tells the
// two runs apart by being below 1. A test prepares state through model() and game(), calls
// InitDeskLayout() on t.client itself, and then reads the same controls and fields back. The
// fixture does not run the layout on its own, because several tests must first record design
// values or set fields to something else to prove that the layout did the work.
class DeskLayoutTest : public ::testing::TestWithParam<float> {
 protected:
  DeskLayoutTest() : t(GetParam()) {}
  bool small() const { return GetParam() < 1; }
  MainFormModel& model() { return t.model; }
  GameData& game() { return t.client.game; }

  test::TableForm t;
};

// The name suffix follows the same below-1 rule as small(). GoogleTest needs each suffix to be
// unique, so a second scale below 1 in this list would also become "Small" and clash; the lambda
// has to grow with the list.
INSTANTIATE_TEST_SUITE_P(BothScales, DeskLayoutTest, ::testing::Values(1.0f, test::kSmallScale),
                         [](const auto& info) { return info.param < 1 ? "Small" : "Full"; });

// Reference places of the seat and frame controls. Sizes of Scaled::Place rows are the
// pictures' (command bar, badges, jade and chat-tool buttons) or the labels' design sizes.
std::vector<GeometryRow> deskRows() {
  // Buttons 1 to 8 of the command bar show other pictures at the small scale, so their rows carry
  // this size as an extra value. Button 0 keeps one picture at both scales and has none.
  const QSizeF smallButton(43, 24);
  std::vector<GeometryRow> rows = {
      {"Picture_ani(0)", at(&MainFormModel::Picture_ani, 0), QRectF(458, 370, 111, 133),
       Scaled::All},
      {"Picture_ani(1)", at(&MainFormModel::Picture_ani, 1), QRectF(458, 370, 111, 133),
       Scaled::All},
      {"Picture_ani(2)", at(&MainFormModel::Picture_ani, 2), QRectF(458, 370, 111, 133),
       Scaled::All},
      {"Tou(0)", at(&MainFormModel::Tou, 0), QRectF(10, 668, 85, 90), Scaled::All},
      {"Tou(1)", at(&MainFormModel::Tou, 1), QRectF(7, 15, 70, 62), Scaled::All},
      {"Tou(2)", at(&MainFormModel::Tou, 2), QRectF(350, 15, 70, 62), Scaled::All},
      {"Tou(3)", at(&MainFormModel::Tou, 3), QRectF(693, 15, 70, 62), Scaled::All},
      {"img_vip(0)", at(&MainFormModel::img_vip, 0), QRectF(68, 730, 41, 35), Scaled::Place},
      {"img_vip(1)", at(&MainFormModel::img_vip, 1), QRectF(50, 60, 41, 35), Scaled::Place},
      {"img_vip(2)", at(&MainFormModel::img_vip, 2), QRectF(394, 60, 41, 35), Scaled::Place},
      {"img_vip(3)", at(&MainFormModel::img_vip, 3), QRectF(740, 60, 41, 35), Scaled::Place},
      {"img_vipshow", the(&MainFormModel::img_vipshow), QRectF(360, 140, 308, 292), Scaled::All},
      {"img_buyvip", the(&MainFormModel::img_buyvip), QRectF(400, 390, 223, 32), Scaled::All},
      {"img_vipclose", the(&MainFormModel::img_vipclose), QRectF(635, 150, 25, 25), Scaled::All},
      {"ImgJadeExch", the(&MainFormModel::ImgJadeExch), QRectF(3, 623, 93, 29), Scaled::Place},
      {"ImgJadeTask", the(&MainFormModel::ImgJadeTask), QRectF(3, 450, 93, 29), Scaled::Place},
      {"AnNiu(0)", at(&MainFormModel::AnNiu, 0), QRectF(573, 730, 48, 30), Scaled::Place},
      {"AnNiu(1)", at(&MainFormModel::AnNiu, 1), QRectF(648, 699, 55, 31), Scaled::Place,
       smallButton},
      {"AnNiu(2)", at(&MainFormModel::AnNiu, 2), QRectF(718, 699, 55, 31), Scaled::Place,
       smallButton},
      {"AnNiu(3)", at(&MainFormModel::AnNiu, 3), QRectF(788, 699, 55, 31), Scaled::Place,
       smallButton},
      {"AnNiu(4)", at(&MainFormModel::AnNiu, 4), QRectF(858, 699, 55, 31), Scaled::Place,
       smallButton},
      {"AnNiu(5)", at(&MainFormModel::AnNiu, 5), QRectF(648, 731, 55, 31), Scaled::Place,
       smallButton},
      {"AnNiu(6)", at(&MainFormModel::AnNiu, 6), QRectF(718, 731, 55, 31), Scaled::Place,
       smallButton},
      {"AnNiu(7)", at(&MainFormModel::AnNiu, 7), QRectF(788, 731, 55, 31), Scaled::Place,
       smallButton},
      {"AnNiu(8)", at(&MainFormModel::AnNiu, 8), QRectF(858, 731, 55, 31), Scaled::Place,
       smallButton},
      {"OK(0)", at(&MainFormModel::OK, 0), QRectF(460, 560, 51, 55), Scaled::All},
      {"OK(1)", at(&MainFormModel::OK, 1), QRectF(110, 280, 51, 55), Scaled::All},
      {"OK(2)", at(&MainFormModel::OK, 2), QRectF(460, 130, 51, 55), Scaled::All},
      {"OK(3)", at(&MainFormModel::OK, 3), QRectF(865, 280, 51, 55), Scaled::All},
      {"Bank", the(&MainFormModel::Bank), QRectF(699, 658, 54, 31), Scaled::All},
      {"Location", the(&MainFormModel::Location), QRectF(760, 668, 172, 24), Scaled::Place},
      {"imgword1", the(&MainFormModel::imgword1), QRectF(640, 660, 21, 22), Scaled::Place},
      {"imgword2", the(&MainFormModel::imgword2), QRectF(668, 660, 27, 24), Scaled::Place},
      {"imgLocation", the(&MainFormModel::imgLocation), QRectF(631, 654, 394, 39), Scaled::All},
  };
  // Name, gold and level labels by view, at their design sizes.
  const double left[4] = {181, 165, 509, 852};
  // View 0 stands at the bottom of the screen, views 1 to 3 along its top edge.
  const double top[4] = {700, 15, 15, 15};
  // String literals live as long as the program, so the name pointers in the returned rows stay
  // valid after this local array is gone.
  const char* names[4][3] = {{"Nid(0)", "Cash(0)", "Level(0)"},
                             {"Nid(1)", "Cash(1)", "Level(1)"},
                             {"Nid(2)", "Cash(2)", "Level(2)"},
                             {"Nid(3)", "Cash(3)", "Level(3)"}};
  // The three labels of a view share one left edge and go downwards, with steps that differ for
  // view 0. Its name, gold and level stand at y 700, 724 and 744; those of the other views at 15,
  // 40 and 64.
  for (size_t v = 0; v < 4; ++v) {
    rows.push_back(
        {names[v][0], at(&MainFormModel::Nid, v), QRectF(left[v], top[v], 150, 20), Scaled::Place});
    rows.push_back({names[v][1], at(&MainFormModel::Cash, v),
                    QRectF(left[v], top[v] + (v ? 25 : 24), 150, 18), Scaled::Place});
    rows.push_back({names[v][2], at(&MainFormModel::Level, v),
                    QRectF(left[v], top[v] + (v ? 49 : 44), 150, 18), Scaled::Place});
  }
  return rows;
}

// One reference table serves both runs, as deskRows() knows no scale: what a scale does to a row
// comes from its Scaled value and the extra size of the buttons.
TEST_P(DeskLayoutTest, EveryControlAtItsScaledReferencePlace) {
  InitDeskLayout(t.client);
  test::expectPlaces(t, deskRows());
}

TEST_P(DeskLayoutTest, CreatesTheArrayElementsAsCopiesOfElementZero) {
  MainFormModel& m = model();
  InitDeskLayout(t.client);

  // The expected visibility is passed in because the OK pictures start hidden while the other
  // copies show. The trace covers only the checks inside this lambda, so the direct checks in the
  // loop below print the index themselves.
  auto created = [&](const Control& copy, const Control& first, bool visible, const char* name,
                     size_t i) {
    SCOPED_TRACE(::testing::Message() << name << "(" << i << ")");
    EXPECT_EQ(copy.visible(), visible);
    EXPECT_GT(copy.z(), first.z()) << "a copy lies in front of element 0";
  };
  // Starts at 1: element 0 compared with itself could not pass the strict z check. The last check
  // of the loop orders seat against seat, for v = 2 Nid(2) above lbl_sort(1).
  for (size_t v = 1; v < 4; ++v) {
    created(m.Tou[v], m.Tou[0], true, "Tou", v);
    created(m.Nid[v], m.Nid[0], true, "Nid", v);
    created(m.Cash[v], m.Cash[0], true, "Cash", v);
    created(m.Level[v], m.Level[0], true, "Level", v);
    created(m.lbl_score[v], m.lbl_score[0], true, "lbl_score", v);
    created(m.lbl_sort[v], m.lbl_sort[0], true, "lbl_sort", v);
    created(m.OK[v], m.OK[0], false, "OK", v);
    // A copy carries the design picture of element 0.
    EXPECT_FALSE(m.OK[v].image().isNull()) << v;
    // The null check before this matters, since two missing pictures would compare equal as well.
    EXPECT_EQ(m.OK[v].image(), m.OK[0].image()) << v;
    EXPECT_TRUE(m.Tou[v].stretch());
    // Later copies lie in front of earlier ones.
    EXPECT_GT(m.Nid[v].z(), m.lbl_sort[v - 1].z()) << v;
  }
  for (size_t i = 1; i < 9; ++i) created(m.AnNiu[i], m.AnNiu[0], true, "AnNiu", i);
  EXPECT_FALSE(m.OK[0].visible());
  // Labels copy their design font and colour.
  EXPECT_EQ(m.Nid[3].fontSize(), m.Nid[0].fontSize());
  // Colour is compared on a Cash label but size on a Nid label, because the small scale gives the
  // opponents' Cash labels a font size of their own, while Nid keeps the design size in both runs.
  EXPECT_EQ(m.Cash[2].foreColor(), m.Cash[0].foreColor());
}

TEST_P(DeskLayoutTest, PicturesAndSizesOfTheButtons) {
  MainFormModel& m = model();
  InitDeskLayout(t.client);
  // Normal pictures of the command bar: send, chat, start, then settings on (continue skipped).
  const int full[9] = {101, 103, 105, 109, 111, 113, 115, 117, 119};
  // Only the first id is shared with the full scale. Both lists jump by 4 between the third and
  // fourth entry (105 to 109, 383 to 387), where the skipped continue picture would come.
  const int smallIds[9] = {101, 381, 383, 387, 389, 391, 393, 395, 397};
  for (size_t i = 0; i < 9; ++i)
    EXPECT_EQ(m.AnNiu[i].picture(), small() ? smallIds[i] : full[i]) << i;

  struct Picture {
    const char* name;
    const Control& control;
    int id;
  };
  // These ids hold for both scales, unlike those of command buttons 1 to 8.
  const Picture pictures[] = {
      {"ImgJadeExch", m.ImgJadeExch, 560},
      {"ImgJadeTask", m.ImgJadeTask, 501},
      {"imgword1", m.imgword1, 660},
      {"imgword2", m.imgword2, 664},
      {"Bank", m.Bank, 450},
  };
  for (const Picture& p : pictures) EXPECT_EQ(p.control.picture(), p.id) << p.name;

  // Controls that take their picture's size are exactly their picture's size.
  std::vector<const Control*> ownSize;
  for (const Control& b : m.AnNiu) ownSize.push_back(&b);
  ownSize.insert(ownSize.end(), {&m.ImgJadeExch, &m.ImgJadeTask, &m.imgword1, &m.imgword2});
  // With stretch off, the control has to match its picture exactly, with no rounding allowance at
  // either scale. A missing picture ends the test here, because a size comparison would then mean
  // nothing.
  for (const Control* b : ownSize) {
    ASSERT_FALSE(b->image().isNull());
    EXPECT_FALSE(b->stretch());
    EXPECT_EQ(QSizeF(b->Width(), b->Height()), QSizeF(b->image().size()));
  }
  // The strip is the opposite case: its picture is stretched to the size the layout gives the
  // control.
  EXPECT_TRUE(m.imgLocation.stretch());
  for (const Control* c : {&m.ImgJadeExch, &m.ImgJadeTask, &m.imgword1, &m.imgword2})
    EXPECT_EQ(c->tag(), "0");
}

// Every field checked at the end, apart from one element of AnNiuFlag, first gets a value other
// than its start value, so fresh zero-initialised data cannot make the test pass.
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
  // Left running so that the last check proves the layout stops it.
  model().Timer_ani->start(1500);

  InitDeskLayout(t.client);

  EXPECT_FALSE(g.IsStarting);
  EXPECT_TRUE(g.GameRunning);
  // The parentheses around the array keep the comma in its template arguments from splitting the
  // macro's arguments.
  EXPECT_EQ(g.VipTick, (std::array<int16_t, 4>{}));
  EXPECT_EQ(g.VipFrame, (std::array<int16_t, 4>{}));
  EXPECT_FALSE(g.VipAnim);
  // Index 2 is the start button in the order of the command bar; its flag stands at -1 after the
  // layout, the other eight at 0.
  EXPECT_EQ(g.AnNiuFlag, (std::array<int16_t, 9>{0, 0, -1, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(g.AnNiuHover, (std::array<int16_t, 9>{}));
  EXPECT_FALSE(g.NeedSeatDraw);
  EXPECT_FALSE(g.JuRunning);
  EXPECT_FALSE(g.BossKeyOn);
  EXPECT_EQ(g.roombase, 200);
  EXPECT_EQ(g.direction, 0);
  EXPECT_FALSE(t.client.items.Prop_ExitAfterShow);
  EXPECT_EQ(t.client.items.Prop_ShowState, 0);
  EXPECT_FALSE(model().Timer_ani->isActive());
}

TEST_P(DeskLayoutTest, VisibilityAndOrderOfTheFrameControls) {
  MainFormModel& m = model();
  // Shown and filled beforehand, so that the layout has something to hide and to empty. The match
  // time must lose both its visibility and its text.
  m.VorMa.show();
  for (Control& b : m.img_vip) b.show();
  m.lbl_matchtime.setCaption(QStringLiteral("12:00"));
  m.lbl_matchtime.show();
  for (Control& l : m.lbl_matchinfo) l.setCaption(QStringLiteral("x"));

  InitDeskLayout(t.client);

  for (const Control& p : m.Picture_ani) EXPECT_FALSE(p.visible());
  for (const Control& b : m.img_vip) EXPECT_FALSE(b.visible());
  const std::pair<const char*, const Control*> hidden[] = {{"img_vipshow", &m.img_vipshow},
                                                           {"img_buyvip", &m.img_buyvip},
                                                           {"img_vipclose", &m.img_vipclose},
                                                           {"VorMa", &m.VorMa},
                                                           {"ImgJadeTask", &m.ImgJadeTask}};
  for (auto [name, c] : hidden) EXPECT_FALSE(c->visible()) << name;
  EXPECT_TRUE(m.ImgJadeExch.visible());
  EXPECT_TRUE(m.Bank.visible());
  EXPECT_FALSE(m.lbl_matchtime.visible());
  EXPECT_TRUE(m.lbl_matchtime.caption().isEmpty());
  for (const Control& l : m.lbl_matchinfo) EXPECT_TRUE(l.caption().isEmpty());

  // The room caption and the goods button lie above the strip behind them; the chat-tool
  // buttons are not covered by it.
  const std::pair<const char*, const Control*> above[] = {{"Location", &m.Location},
                                                          {"Bank", &m.Bank},
                                                          {"imgword1", &m.imgword1},
                                                          {"imgword2", &m.imgword2}};
  // The strip covers x 631 to 1025 and y 654 to 693 at full scale, and these controls start inside
  // it: imgword1, for example, at (640, 660). An equal z is not accepted, as it would leave open
  // which of the two covers the other.
  for (auto [name, c] : above) EXPECT_GT(c->z(), m.imgLocation.z()) << name;
  // The start animation's pictures lie in front of the seats.
  EXPECT_GT(m.Picture_ani[0].z(), m.Tou[0].z());
}

TEST_P(DeskLayoutTest, SmallScreenShrinksTheOpponentsInfoFonts) {
  MainFormModel& m = model();
  // Design sizes are read before the layout runs, because at the small scale it overwrites them,
  // element 0 of Level included; read afterwards they would be compared with themselves.
  const double nid = m.Nid[0].fontSize();
  const double cash = m.Cash[0].fontSize();
  const double level = m.Level[0].fontSize();
  const double score = m.lbl_score[0].fontSize();
  InitDeskLayout(t.client);

  for (size_t v = 0; v < 4; ++v) {
    SCOPED_TRACE(v);
    EXPECT_EQ(m.Nid[v].fontSize(), nid);
    const bool opponent = v > 0;
    // At the small scale gold, score and sort labels go to 8 for the opponents only, while the
    // level goes to 8 for all four views. Names keep their size, and at full scale nothing
    // changes.
    EXPECT_EQ(m.Cash[v].fontSize(), small() && opponent ? 8 : cash);
    EXPECT_EQ(m.Level[v].fontSize(), small() ? 8 : level);
    EXPECT_EQ(m.lbl_score[v].fontSize(), small() && opponent ? 8 : score);
    // Compared with the score's design size, so the two label arrays must share one.
    EXPECT_EQ(m.lbl_sort[v].fontSize(), small() && opponent ? 8 : score);
  }
}

// The widgets: every text of the table in our installed Chinese font, at its control's size.
TEST(TableFontTest, EveryLabelUsesOurInstalledChineseFont) {
  // Asked before the form exists: the fonts have to be registered by then, not as a side effect of
  // building the form.
  EXPECT_FALSE(QFontDatabase::families(QFontDatabase::SimplifiedChinese).isEmpty());
  EXPECT_TRUE(QFontDatabase::families().contains(QString::fromLatin1(kTableFontFamily)));

  test::TableForm t(1.0f);
  InitDeskLayout(t.client);
  InitPlayAreaLayout(t.client);
  const auto labels = t.form->findChildren<QLabel*>();
  int texts = 0;
  for (const QLabel* l : labels) {
    // The search returns every QLabel below the form; only those of type TextLabel are checked and
    // counted.
    if (!qobject_cast<const TextLabel*>(l)) continue;
    ++texts;
    EXPECT_EQ(l->font().family(), kTableFontFamily) << l->text().toStdString();
    // QFont gives the family that was asked for, QFontInfo the one really used after matching.
    // With the font missing, the first check could still pass and only this one would fail.
    EXPECT_EQ(QFontInfo(l->font()).family(), kTableFontFamily) << l->text().toStdString();
  }
  // Keeps the loop from passing with few or no labels found.
  EXPECT_GT(texts, 20);
  for (const QWidget* w :
       {static_cast<const QWidget*>(t.form->Chat), static_cast<const QWidget*>(t.form->Sysmsg[0])})
    EXPECT_EQ(QFontInfo(w->font()).family(), kTableFontFamily);
  // The model's font size is in points, so it is compared with the point size and not with pixels.
  EXPECT_EQ(t.form->Number->font().pointSizeF(), t.model.Number.fontSize());
  EXPECT_TRUE(t.form->Number->font().bold());
}

}  // namespace
}  // namespace zq
