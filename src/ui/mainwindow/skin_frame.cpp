/*
 * Composes the window's frame from pieces of the skin picture and runs the caption controls in it.
 * DrawSkinFrame places those controls and only notes the size; renderSkinFrame builds the pixmap
 * when paintEvent or skinFramePicture next needs it. In the button arrays element 0 is the one on
 * show and the others lend it their pictures.
 */
#include "ui/mainwindow/skin_frame.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWindow>
#include <cmath>

#include "core/client.h"
#include "ui/mainwindow/main_form.h"
#include "ui/mainwindow/window_geometry.h"

namespace zq {

namespace {

// The button shows one of its looks (elements 1 normal, 2 hover, 3 pressed).
void showLook(PictureBox* button, const PictureBox* look) {
  button->setPicture(look->pixmap().toImage(), PictureIdOf(look));
}

double inTwips(double pixels) { return pixels * kTwipsPerPixel; }

}  // namespace

std::array<SkinPiece, 8> skinPieces(double W, double H) {
  const double side = kFrameSideTw, top = kFrameTopTw, bottom = kFrameBottomTw;
  // The 690 x 3300 picture less its borders: 690 - 120 = 570, 3300 - 120 = 3180, and 3180 - 300 =
  // 2880 for the side edges. For a 12000 x 9000 window the top edge is stretched to 11760 wide and
  // the side edges to 8580 high.
  const double right = 570, edge = 2880, base = 3180;  // in the skin picture
  return {{
      {{0, 0, side, top}, {0, 0, side, top}},
      {{side, 0, side, top}, {side, 0, W - 2 * side, top}},
      {{right, 0, side, top}, {W - side, 0, side, top}},
      {{0, top, side, edge}, {0, top, side, H - top - bottom}},
      {{right, top, side, edge}, {W - side, top, side, H - top - bottom}},
      {{0, base, side, bottom}, {0, H - bottom, side, bottom}},
      {{side, base, side, bottom}, {side, H - bottom, W - 2 * side, bottom}},
      {{right, base, side, bottom}, {W - side, H - bottom, side, bottom}},
  }};
}

// Const because it only fills a cache: taking skinFrameDue_ makes later calls return at once, and
// several DrawSkinFrame calls before a paint cost one composition, at the last size.
void MainForm::renderSkinFrame() const {
  if (!skinFrameDue_) return;
  const QSizeF size = *skinFrameDue_;
  skinFrameDue_.reset();
  const QImage skin = Skin->pixmap().toImage();
  QPixmap frame(static_cast<int>(std::ceil(size.width())),
                static_cast<int>(std::ceil(size.height())));
  frame.fill(Qt::transparent);
  if (!skin.isNull()) {
    QPainter p(&frame);
    p.setRenderHint(QPainter::SmoothPixmapTransform, false);
    for (const SkinPiece& piece : skinPieces(inTwips(size.width()), inTwips(size.height())))
      p.drawImage(twipsToPixels(piece.target), skin, twipsToPixels(piece.source));
  }
  skinFrame_ = frame;
}

// Composes a pending frame first, so the caller gets the size of the last DrawSkinFrame even
// before a paint.
const QPixmap& MainForm::skinFramePicture() const {
  renderSkinFrame();
  return skinFrame_;
}

void MainForm::DrawSkinFrame() {
  const double W = inTwips(Width(this));
  skinFrameDue_ = QSizeF(Width(this), Height(this));
  update();

  if (!windowIcon().isNull()) {
    ImgIcon->setStretch(true);
    ImgIcon->setPicture(windowIcon().pixmap(32).toImage(), PictureIdOf(ImgIcon));
    setPlace(ImgIcon, twipsToPixels(QRectF(50, 50, 240, 240)));
  }

  // Placed from the right edge inwards, each from the one before. With W = 12000 and both buttons
  // 300 wide, the close button starts at 12000 - 300 - 70 = 11630, the minimise button at 11630 -
  // 300 - 30 = 11300, and the strip runs from 290 to 11300.
  const double closeLeft = W - inTwips(Width(Imgclose[0])) - kCloseRightGapTw;
  movePlace(Imgclose[0], twipsToPixels(closeLeft), twipsToPixels(kCaptionButtonTopTw));
  showLook(Imgclose[0], Imgclose[1]);
  Imgclose[0]->raise();

  const double minLeft = closeLeft - inTwips(Width(ImgMin[0])) - kMinimiseGapTw;
  movePlace(ImgMin[0], twipsToPixels(minLeft), twipsToPixels(kCaptionButtonTopTw));
  showLook(ImgMin[0], ImgMin[1]);
  ImgMin[0]->raise();

  setPlace(LbMove, twipsToPixels(QRectF(kDragStripLeftTw, 0, minLeft - kDragStripLeftTw,
                                        inTwips(Height(Imgclose[0])) + kDragStripExtraTw)));

  movePlace(lcaption, twipsToPixels(300), twipsToPixels(25));
  QPalette palette = lcaption->palette();
  palette.setColor(QPalette::WindowText, QColor(255, 255, 255));
  lcaption->setPalette(palette);
}

// Each call puts its widget directly below Pic1 and so above the ones before it: the close button
// ends topmost of the five, over LbMove. This must follow DrawSkinFrame, whose raise() lifts the
// buttons over the table.
void MainForm::keepFrameUnderTable() {
  for (QWidget* w :
       std::initializer_list<QWidget*>{ImgIcon, lcaption, LbMove, ImgMin[0], Imgclose[0]})
    w->stackUnder(Pic1);
}

void MainForm::paintEvent(QPaintEvent*) {
  renderSkinFrame();
  if (skinFrame_.isNull()) return;
  QPainter p(this);
  p.drawPixmap(0, 0, skinFrame_);
}

// To be called once: connections to lambdas are not merged, so a second call would run each
// handler twice per signal.
void MainForm::wireCaptionButtons() {
  connect(Imgclose[0], &PictureBox::mouseMoved, this, [this] { MainForm_Imgclose_MouseMove(0); });
  connect(Imgclose[0], &PictureBox::mousePressed, this, [this] { MainForm_Imgclose_MouseDown(0); });
  connect(Imgclose[0], &PictureBox::mouseReleased, this, [this] { MainForm_Imgclose_MouseUp(0); });
  connect(Imgclose[0], &PictureBox::clicked, this, [this] { MainForm_Imgclose_Click(0); });
  connect(ImgMin[0], &PictureBox::mouseMoved, this, [this] { MainForm_ImgMin_MouseMove(0); });
  connect(ImgMin[0], &PictureBox::mousePressed, this, [this] { MainForm_ImgMin_MouseDown(0); });
  connect(ImgMin[0], &PictureBox::mouseReleased, this, [this] { MainForm_ImgMin_MouseUp(0); });
  connect(ImgMin[0], &PictureBox::clicked, this, [this] { MainForm_ImgMin_Click(0); });
  connect(LbMove, &TextLabel::mousePressed, this,
          [this](Qt::MouseButton button) { MainForm_LbMove_MouseDown(button); });
  connect(LbMove, &TextLabel::mouseMoved, this, [this] { MainForm_LbMove_MouseMove(); });
}

// Only the first move sets the hover look; later ones return at the flag, so a pressed look
// survives small moves.
void MainForm::MainForm_Imgclose_MouseMove(int index) {
  if (index != 0 || !CaptionBtnIdle) return;
  showLook(Imgclose[0], Imgclose[2]);
  CaptionBtnIdle = false;
}

void MainForm::MainForm_Imgclose_MouseDown(int index) {
  if (index == 0) showLook(Imgclose[0], Imgclose[3]);
}

void MainForm::MainForm_Imgclose_MouseUp(int index) {
  if (index == 0) showLook(Imgclose[0], Imgclose[2]);
}

void MainForm::MainForm_Imgclose_Click(int index) {
  if (index == 0) c_.MainForm.AnNiu[8].click();  // the command bar's leave button
}

void MainForm::MainForm_ImgMin_MouseMove(int index) {
  if (index != 0 || !CaptionBtnIdle) return;
  showLook(ImgMin[0], ImgMin[2]);
  CaptionBtnIdle = false;
}

void MainForm::MainForm_ImgMin_MouseDown(int index) {
  if (index == 0) showLook(ImgMin[0], ImgMin[3]);
}

void MainForm::MainForm_ImgMin_MouseUp(int index) {
  if (index == 0) showLook(ImgMin[0], ImgMin[2]);
}

void MainForm::MainForm_ImgMin_Click(int index) {
  if (index != 0) return;
  c_.MainForm.AnNiu[4].click();  // the command bar's minimise button
  showMinimized();
}

// A left press on the strip hands the drag to the window system, as a press on a title bar.
// The chat log and the quick replies do not move with the window: they are hidden.
void MainForm::MainForm_LbMove_MouseDown(Qt::MouseButton button) {
  if (button != Qt::LeftButton) return;
  c_.Talk.Form.hide();
  c_.huifu.Form.hide();
  LbMove->setCursor(Qt::SizeAllCursor);
  if (QWindow* window = windowHandle()) window->startSystemMove();
}

// Takes back the drag cursor at the next move rather than on release, since the window system may
// keep the release of a drag it runs.
void MainForm::MainForm_LbMove_MouseMove() {
  LbMove->setCursor(Qt::ArrowCursor);
  MainForm_Form_MouseMove();
}

// Off the buttons: both show their normal look again. One flag serves both buttons, so going
// straight from one button onto the other leaves the first one lit until the mouse gets here.
void MainForm::MainForm_Form_MouseMove() {
  if (CaptionBtnIdle) return;
  CaptionBtnIdle = true;
  showLook(Imgclose[0], Imgclose[1]);
  showLook(ImgMin[0], ImgMin[1]);
}

// Qt sends moves without a held button only when mouse tracking is on, so the return to the normal
// look relies on it here.
void MainForm::mouseMoveEvent(QMouseEvent*) { MainForm_Form_MouseMove(); }

}  // namespace zq
