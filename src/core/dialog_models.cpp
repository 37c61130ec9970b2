/*
 * Lays out the small dialogs in fixed pixels and gives them their captions and starting state. The
 * constructors of the leave, game-over and reconnect dialogs end in Unload(), so a new dialog and
 * an unloaded one start from the same state. Unload() also clears loaded, which lets the next
 * Load() run the load event again; the other dialogs here have no Unload().
 */
#include "core/dialog_models.h"

namespace zq {

namespace {

void place(Control& c, double left, double top, double width, double height) {
  c.setPlace(QRectF(left, top, width, height));
}

// A clickable picture: the hand pointer over it.
void button(Control& c, double left, double top, double width, double height) {
  place(c, left, top, width, height);
  c.setStretch(true);
  c.setMousePointer(kPointerCustom);
}

const QString kLeaveQuestion = QStringLiteral("您真的要退出吗？");
const QString kLeaveCostsPoints = QStringLiteral("游戏正在进行，逃跑会扣分！");
const QString kHandAboutToStart = QStringLiteral("游戏马上开始，请不要退出，退出会被托管扣分！");

}  // namespace

FrmExitModel::FrmExitModel() {
  place(Form, 0, 0, 300, 170);
  Form.setCaption(QStringLiteral("退出"));
  for (Control* l : {&Label1, &Label2, &Label3}) l->setFontSize(10.5);
  place(Label1, 24, 52, 252, 20);
  place(Label2, 24, 80, 252, 20);
  Label2.setCaption(kLeaveCostsPoints);
  Label2.setForeColor(QColor(255, 64, 32));
  // Spans 56 to 100 from the top and so overlaps both Label1 (52 to 72) and Label2 (80 to 100); it
  // has room only while those two are hidden.
  place(Label3, 24, 56, 252, 44);  // two lines
  button(pbCloseMe, 70, 120, 65, 30);
  button(pbCancel, 165, 120, 65, 30);
  Unload();
}

void FrmExitModel::Unload() {
  loaded = false;
  Form.hide();
  // Texts and visibility are restored here, not in the constructor, because a showing may have
  // changed them; places, fonts and colours are set once.
  Label1.setCaption(kLeaveQuestion);
  Label1.show();
  Label2.hide();
  Label3.setCaption(kHandAboutToStart);
  Label3.hide();
}

FrmRuleModel::FrmRuleModel() {
  Form.hide();
  place(Form, 0, 0, 345, 537);
  Form.setCaption(QStringLiteral("规则"));
  place(Label1, 16, 16, 200, 20);
  place(Label2, 16, 56, 302, 460);
  Label2.setFontSize(10.5);
  // The left edge is 345 - 21 - 12 = 312, which leaves the 21-pixel button 12 pixels from the
  // right edge, the same as from the top.
  button(Image_close, 345 - 21 - 12, 12, 21, 21);
  Image_close.setTag(QStringLiteral("0"));
}

FrmOtherExitModel::FrmOtherExitModel() {
  place(Form, 0, 0, 320, 180);
  Form.setCaption(QStringLiteral("退出"));
  place(Label1, 24, 50, 272, 64);
  Label1.setFontSize(10.5);
  button(imgOK, 70, 130, 70, 30);
  button(imgCancel, 180, 130, 70, 30);
  Unload();
}

void FrmOtherExitModel::Unload() {
  loaded = false;
  Form.hide();
  Label1.setCaption(QString());
}

VosSetModel::VosSetModel() {
  Form.hide();
  place(Form, 0, 0, 222, 330);
  Form.setCaption(QStringLiteral("音效设置"));
  // The rows start at 40, 96, 152 and 208; each is 35 high, with 21 pixels free below it.
  for (size_t i = 0; i < Image1.size(); ++i) place(Image1[i], 16, 40 + 56 * double(i), 91, 35);
  // The switches and buttons get their places and pictures at load.
  for (Control& b : Command2) b.setMousePointer(kPointerCustom);
  for (Control& b : Command1) b.setMousePointer(kPointerCustom);
  for (size_t i = 1; i < Command2.size(); ++i) Command2[i].hide();  // created at load
}

FrmTingModel::FrmTingModel() {
  Form.hide();
  place(Form, 0, 0, 320, 180);
  Form.setCaption(QStringLiteral("听牌选择"));
  place(Label1, 40, 60, 240, 24);
  Label1.setFontSize(12);
  Label1.setCaption(QStringLiteral("请选择听牌方式(默认为暗听)"));
  button(imgTing[0], 78, 112, 61, 31);
  button(imgTing[1], 184, 112, 61, 31);
}

FrmReconnectModel::FrmReconnectModel(Timers& timers) {
  place(Form, 0, 0, 240, 60);
  place(lbTime, 12, 20, 216, 20);
  // Both timers must exist before Unload() runs below, since it stops them through these pointers.
  TimerReconnect = timers.create(QStringLiteral("TimerReconnect"));
  TimerCount = timers.create(QStringLiteral("TimerCount"));
  Unload();
}

// ReconnSecs and ReconnTimes keep their values here; only the timers, the window and the loaded
// flag change.
void FrmReconnectModel::Unload() {
  loaded = false;
  TimerReconnect->stop();
  TimerCount->stop();
  Form.hide();
}

}  // namespace zq
