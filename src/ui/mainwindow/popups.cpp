#include <cmath>
#include <initializer_list>

#include "core/client.h"
#include "ui/mainwindow/information_window.h"
#include "ui/mainwindow/table_screen.h"

namespace zq {

namespace {

// The pointer must move this far from the press point before the tip panel follows it.
constexpr double kTipDragThreshold = 5;

void hideAll(std::initializer_list<Control*> controls) {
  for (Control* c : controls) c->hide();
}

// The small windows both table pictures close, in this order.
void hidePopupForms(Client& c) {
  hideAll({&c.Talk.Form, &c.huifu.Form, &c.Score.Form, &c.Hero.Form, &c.VosSet.Form,
           &c.frmExit.Form, &c.rule.Form, &c.frmBiaoqing.Form});
}

// A number as the player-info labels show it: whole numbers without a fraction.
QString decimalText(double v) { return QString::number(v, 'g', 15); }

// The member grade's name, or an empty text for a level that has none.
QString memberGradeName(double umember) {
  static const char* const kGrades[] = {"非会员",   "初级会员", "高级会员", "白银会员",
                                        "黄金会员", "铂金会员", "钻石会员"};
  const double level = std::floor(umember);
  if (level != umember || level < 0 || level >= std::size(kGrades)) return {};
  return QString::fromUtf8(kGrades[size_t(level)]);
}

void fillInformation(InformationModel& info, const UserInfo& d) {
  ControlArray<9>& Inf = info.Inf;
  Inf[0].setCaption(d.username);
  Inf[1].setCaption(d.usex != 0 ? QStringLiteral("男") : QStringLiteral("女"));
  Inf[2].setCaption(d.ulocation);
  Inf[3].setCaption(decimalText(d.uscore));
  // A grade without a name leaves the label as it was.
  if (const QString grade = memberGradeName(d.umember); !grade.isEmpty()) Inf[4].setCaption(grade);
  Inf[5].setCaption(QString::number(d.ulogin));
  Inf[6].setCaption(QString::number(d.uoffline));
  Inf[7].setCaption(QString::number(d.uwin));
  Inf[8].setCaption(QString::number(d.ulose));
  for (Control& label : Inf) sizeLabelToText(label);
}

// The pop-up's place on the screen for the player at view st: the opponents over their third
// of the table near its top, the own seat at the table's left edge lower down.
QPointF informationPlace(const Client& c, int st) {
  const QRectF& pic = c.MainForm.Pic1.place();
  const QPointF table = pic.topLeft() + c.MainForm.windowPlace.topLeft();
  if (st == 0) {
    const double below = c.game.ScaleX < 1 ? 0.3 : 0.42;
    return {table.x(), table.y() + below * pic.height()};
  }
  const auto third = static_cast<int64_t>(std::nearbyint((st - 1) * pic.width())) / 3;
  return {table.x() + double(third), table.y() + 0.11 * pic.height()};
}

// The panel moved by the pointer's distance from where the button went down.
void moveTipPanel(Client& c, QPointF at) {
  Control& panel = c.MainForm.pic_Tips;
  panel.move(panel.Left() + at.x() - c.game.TipDownX, panel.Top() + at.y() - c.game.TipDownY);
}

}  // namespace

void TableScreen::installPopups() {
  MainFormModel& f = c_.MainForm;
  f.Pic1.handlers.click = [this] { MainForm_Pic1_Click(); };
  f.Pic2.handlers.click = [this] { MainForm_Pic2_Click(); };
  f.btn_Tip_ok.handlers.click = [this] { MainForm_btn_Tip_ok_Click(); };
  f.pic_Tips.handlers.mouseDown = [this](MouseButton b, QPointF at) {
    MainForm_pic_Tips_MouseDown(b, at);
  };
  f.pic_Tips.handlers.mouseMove = [this](MouseButton b, QPointF at) {
    MainForm_pic_Tips_MouseMove(b, at);
  };
  f.pic_Tips.handlers.mouseUp = [this](MouseButton b, QPointF at) {
    MainForm_pic_Tips_MouseUp(b, at);
  };
  // The name, gold and level of a seat act like its avatar.
  for (auto* array : {&f.Tou, &f.Nid, &f.Cash, &f.Level})
    for (int16_t st = 0; st < 4; ++st)
      (*array)[size_t(st)].handlers.mouseMove = [this, st](MouseButton, QPointF) {
        MainForm_Tou_MouseMove(st);
      };
  for (Control* c : {&f.imgBeishu, &f.lblDifen})
    c->handlers.mouseMove = [this](MouseButton, QPointF) { MainForm_imgBeishu_MouseMove(); };
  for (Control* c : {&f.Imgwealth, &f.lbwealth})
    c->handlers.mouseMove = [this](MouseButton, QPointF) { MainForm_Imgwealth_MouseMove(); };
}

void TableScreen::removePopups() {
  MainFormModel& f = c_.MainForm;
  f.Pic1.handlers.click = f.Pic2.handlers.click = f.btn_Tip_ok.handlers.click = nullptr;
  f.pic_Tips.handlers.mouseDown = f.pic_Tips.handlers.mouseMove = f.pic_Tips.handlers.mouseUp =
      nullptr;
  for (auto* array : {&f.Tou, &f.Nid, &f.Cash, &f.Level})
    for (Control& c : *array) c.handlers.mouseMove = nullptr;
  for (Control* c : {&f.imgBeishu, &f.lblDifen, &f.Imgwealth, &f.lbwealth})
    c->handlers.mouseMove = nullptr;
}

void TableScreen::MainForm_Pic1_Click() {
  MainFormModel& f = c_.MainForm;
  hidePopupForms(c_);
  hideAll({&f.pic_Tips, &f.Pic_prizesort, &f.Pic_chipinfo});
}

// The second table picture leaves the tip panel open but closes the VIP pop-up.
void TableScreen::MainForm_Pic2_Click() {
  MainFormModel& f = c_.MainForm;
  hidePopupForms(c_);
  hideAll({&f.Pic_prizesort, &f.Pic_chipinfo, &f.img_vipshow, &f.img_buyvip, &f.img_vipclose});
}

void TableScreen::MainForm_btn_Tip_ok_Click() { c_.MainForm.pic_Tips.hide(); }

void TableScreen::MainForm_pic_Tips_MouseDown(MouseButton button, QPointF at) {
  Control& panel = c_.MainForm.pic_Tips;
  if (button != MouseButton::Left || !panel.visible()) return;
  panel.setTag(QStringLiteral("1"));
  c_.game.TipDownX = float(at.x());
  c_.game.TipDownY = float(at.y());
}

// Small moves leave the panel where it is, so that a click does not shift it.
void TableScreen::MainForm_pic_Tips_MouseMove(MouseButton button, QPointF at) {
  const Control& panel = c_.MainForm.pic_Tips;
  if (button != MouseButton::Left || !panel.visible() || panel.tag() != QLatin1String("1")) return;
  if (std::abs(at.x() - c_.game.TipDownX) >= kTipDragThreshold ||
      std::abs(at.y() - c_.game.TipDownY) >= kTipDragThreshold)
    moveTipPanel(c_, at);
}

// Only a release that ends a drag begun on the shown panel moves it: a press point kept from
// an earlier drag would throw the panel across the table.
void TableScreen::MainForm_pic_Tips_MouseUp(MouseButton button, QPointF at) {
  Control& panel = c_.MainForm.pic_Tips;
  if (button != MouseButton::Left || !panel.visible() || panel.tag() != QLatin1String("1")) return;
  panel.setTag(QString());
  moveTipPanel(c_, at);
}

void TableScreen::MainForm_Tou_MouseMove(int16_t index) {
  if (index < 0 || index >= int16_t(c_.game.Detail.size())) return;
  InformationModel& info = c_.Information;
  const UserInfo& d = c_.game.Detail[size_t(index)];
  if (info.Form.visible() || d.username.isEmpty()) return;
  const QPointF at = informationPlace(c_, index);
  info.Form.move(at.x(), at.y());
  fillInformation(info, d);
  info.Form.show();
}

// With the doubling off the tooltips keep their last text.
void TableScreen::MainForm_imgBeishu_MouseMove() {
  MainFormModel& f = c_.MainForm;
  if (!c_.game.DiceDouble) return;
  const QString tip = QStringLiteral("骰子加倍 ×") + f.lblDifen.caption();
  f.imgBeishu.setToolTip(tip);
  f.lblDifen.setToolTip(tip);
}

void TableScreen::MainForm_Imgwealth_MouseMove() {
  MainFormModel& f = c_.MainForm;
  if (!c_.game.WealthDouble) return;
  const QString tip = QStringLiteral("财富加倍 ×") + f.lbwealth.caption();
  f.Imgwealth.setToolTip(tip);
  f.lbwealth.setToolTip(tip);
}

}  // namespace zq
