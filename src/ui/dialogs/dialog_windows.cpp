/*
 * Puts the table screen's dialogs on screen, with their widgets bound to the controls of the
 * Client's models. The base class loads the dialog on showing, runs an optional extra step, then
 * cuts and paints the window from the form's picture. The derived constructors bind their
 * controls, stack them by depth and dress the labels; what a button does is left to the handlers
 * on the models.
 */
#include "ui/dialogs/dialog_windows.h"

#include <QMouseEvent>
#include <QPainter>

#include "core/client.h"
#include "core/form_place.h"
#include "ui/dialogs/dialog_steps.h"

namespace zq {

namespace {

// About 0.78, that is an alpha of 200 on the 0..255 scale.
constexpr double kOtherExitOpacity = 200.0 / 255.0;
const QColor kTextColour(60, 36, 20);  // dark ink on the panels' paper

}  // namespace

DialogWindow::DialogWindow(Client& c, Control& form, LoadableForm& dialog, QWidget* owner,
                           std::function<void()> shown)
    : SmallWindow(c, form, QString(), owner),
      form_(form),
      dialog_(dialog),
      shown_(std::move(shown)) {}

// The order matters: the load can set the form's picture, the extra step then works on a loaded
// form, and only after both is the outline cut and a repaint asked for.
void DialogWindow::showEvent(QShowEvent* e) {
  SmallWindow::showEvent(e);
  dialog_.Load();
  if (shown_) shown_();
  reshape();  // the load gives the window its picture
  update();
}

// The form's own picture decides the outline; without one the base class's choice stands.
QImage DialogWindow::shapePicture() const {
  return form_.image().isNull() ? SmallWindow::shapePicture() : form_.image();
}

void DialogWindow::paintEvent(QPaintEvent* e) {
  if (form_.image().isNull()) {
    SmallWindow::paintEvent(e);  // no background: the plain colour of the windows
    return;
  }
  QPainter p(this);
  // Drawn into the whole window rectangle, so a picture of another size is stretched to fit.
  p.drawImage(rect(), form_.image());
}

void DialogWindow::dressLabel(TextLabel* label, Qt::Alignment alignment) {
  label->setAlignment(alignment);
  label->setWordWrap(true);
  dragsWindow(label);
}

ExitWindow::ExitWindow(Client& c, QWidget* owner)
    : DialogWindow(c, c.frmExit.Form, c.frmExit, owner) {
  FrmExitModel& m = c.frmExit;
  Label1 = binder_.bind<TextLabel>(m.Label1, this);
  Label2 = binder_.bind<TextLabel>(m.Label2, this);
  Label3 = binder_.bind<TextLabel>(m.Label3, this);
  pbCloseMe = binder_.bind<PictureBox>(m.pbCloseMe, this);
  pbCancel = binder_.bind<PictureBox>(m.pbCancel, this);
  binder_.stackByZ();
  // Only Label1 and Label3 take the dark ink; Label2 gets the same layout below but no colour
  // here.
  for (TextLabel* l : {Label1, Label3}) {
    dressLabel(l);
    l->setTextColour(kTextColour);
  }
  dressLabel(Label2);
}

// The step handed to the base captures the Client and not this window, which is still under
// construction at that point. It runs on every show, so a main window moved in the meantime is
// followed.
OtherExitWindow::OtherExitWindow(Client& c, QWidget* owner)
    : DialogWindow(c, c.frmOtherExit.Form, c.frmOtherExit, owner,
                   [&c] { centreOverWindow(c, c.frmOtherExit.Form); }) {
  setWindowFlag(Qt::WindowStaysOnTopHint);
  setWindowOpacity(kOtherExitOpacity);
  FrmOtherExitModel& m = c.frmOtherExit;
  Label1 = binder_.bind<TextLabel>(m.Label1, this);
  imgOK = binder_.bind<PictureBox>(m.imgOK, this);
  imgCancel = binder_.bind<PictureBox>(m.imgCancel, this);
  binder_.stackByZ();
  dressLabel(Label1);
  Label1->setTextColour(kTextColour);
}

SoundSettingsWindow::SoundSettingsWindow(Client& c, QWidget* owner)
    : DialogWindow(c, c.VosSet.Form, c.VosSet, owner, [&c] {
        // Runs after the load on every show, and is skipped while no handler is installed.
        if (c.VosSet.Form_Activate) c.VosSet.Form_Activate();
      }) {
  VosSetModel& m = c.VosSet;
  bindArray(binder_, Image1, m.Image1, this);
  bindArray(binder_, Command2, m.Command2, this);
  bindArray(binder_, Command1, m.Command1, this);
  binder_.stackByZ();
  // The option labels are part of the background; their areas pass presses on to it.
  for (PictureBox* area : Image1) dragsWindow(area);
}

RuleWindow::RuleWindow(Client& c, QWidget* owner) : DialogWindow(c, c.rule.Form, c.rule, owner) {
  FrmRuleModel& m = c.rule;
  Label1 = binder_.bind<TextLabel>(m.Label1, this);
  Label2 = new QPlainTextEdit(this);
  dressRulesText(Label2);
  // The text area is made here rather than by the binder, so it is handed over to follow the
  // model's Label2. This comes before stackByZ so that it is stacked along with the bound widgets.
  binder_.adopt(m.Label2, Label2);
  Image_close = binder_.bind<PictureBox>(m.Image_close, this);
  binder_.stackByZ();
  dressLabel(Label1);
}

// Dark ink on the window's paper, wrapped to the area's width; read only, and a press on it
// drags the window as a press on the paper does.
void RuleWindow::dressRulesText(QPlainTextEdit* text) {
  text->setReadOnly(true);
  // Without text interaction a press neither selects text nor places a cursor, which leaves it
  // free to drag the window.
  text->setTextInteractionFlags(Qt::NoTextInteraction);
  text->setFocusPolicy(Qt::NoFocus);
  text->setContextMenuPolicy(Qt::NoContextMenu);
  text->setFrameShape(QFrame::NoFrame);
  text->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  text->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  text->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  text->setFont(tableFont(10.5));
  // The viewport is a widget of its own; if it filled its background, the paper behind the text
  // would be covered.
  text->viewport()->setAutoFillBackground(false);
  text->setStyleSheet(QStringLiteral(
      "QPlainTextEdit { background: transparent; color: rgb(40, 24, 8); }"
      " QScrollBar:vertical { background: rgb(236, 218, 184); width: 10px; margin: 0;"
      " border-radius: 5px; }"
      " QScrollBar::handle:vertical { background: rgb(170, 122, 36); min-height: 24px;"
      " border-radius: 5px; }"
      " QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; }"
      " QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: none; }"));
}

void RuleWindow::mousePressEvent(QMouseEvent* e) {
  // Presses of the other buttons end here and never reach the base class's handling.
  if (e->button() != Qt::LeftButton) return;
  SmallWindow::mousePressEvent(e);
}

// Centred again after each load, like the game-over notice, through a step that captures only the
// Client.
TingWindow::TingWindow(Client& c, QWidget* owner)
    : DialogWindow(c, c.frmTing.Form, c.frmTing, owner,
                   [&c] { centreOverWindow(c, c.frmTing.Form); }) {
  FrmTingModel& m = c.frmTing;
  Label1 = binder_.bind<TextLabel>(m.Label1, this);
  bindArray(binder_, imgTing, m.imgTing, this);
  binder_.stackByZ();
  dressLabel(Label1);
  Label1->setTextColour(kTextColour);
}

}  // namespace zq
