// The skinned frame of a 15584 x 11940 twips window: the eight pieces and their paint, the
// caption controls' places, the caption buttons' looks under the mouse, and the drag strip.
#include "ui/mainwindow/skin_frame.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>

#include "ui/main_window_fixture.h"
#include "ui/mainwindow/window_geometry.h"

namespace zq::test {
namespace {

// Checks the frame first as plain arithmetic, in the rectangles skinPieces returns for a window
// size, and then as drawn on a real form. The fixture places the form at that same size and draws
// the frame once, so each form test starts from a finished frame and idle buttons. Mouse events go
// straight to a widget, and results are read from pictures, cursors, places and the form's
// CaptionBtnIdle flag. Lengths in the expectations are twips, 15 to a pixel, unless they come from
// an image or a size.
constexpr double kW = 15584, kH = 11940;  // twips

double tw(double pixels) { return pixels * kTwipsPerPixel; }

// The source columns start at 0, 120 and 570 twips and each piece is 120 wide. The targets follow
// from the window: the right column starts at 15584 - 120 = 15464, the top edge stretches to 15584
// - 2 x 120 = 15344, and the sides to 11940 - 300 - 120 = 11520. The order of the rows matters,
// because pieces are compared by index.
TEST(SkinPiecesTest, CornersAreCopiedAndEdgesStretched) {
  const SkinPiece want[] = {
      {{0, 0, 120, 300}, {0, 0, 120, 300}},
      {{120, 0, 120, 300}, {120, 0, 15344, 300}},
      {{570, 0, 120, 300}, {15464, 0, 120, 300}},
      {{0, 300, 120, 2880}, {0, 300, 120, 11520}},
      {{570, 300, 120, 2880}, {15464, 300, 120, 11520}},
      {{0, 3180, 120, 120}, {0, 11820, 120, 120}},
      {{120, 3180, 120, 120}, {120, 11820, 15344, 120}},
      {{570, 3180, 120, 120}, {15464, 11820, 120, 120}},
  };
  const auto pieces = skinPieces(kW, kH);
  for (size_t i = 0; i < pieces.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(pieces[i].source, want[i].source);
    EXPECT_EQ(pieces[i].target, want[i].target);
  }
}

class SkinFrameTest : public MainWindowFixture {
 protected:
  // The form gets its size before the frame is drawn, because the expected picture size and the
  // controls' distances from the right edge all belong to this width.
  SkinFrameTest() {
    setPlace(form.get(), QRectF(0, 0, kW / kTwipsPerPixel, kH / kTwipsPerPixel));
    form->DrawSkinFrame();
  }

  // Compares by pixels: two buttons showing equal pictures count as the same look.
  QImage look(const PictureBox* button) const { return button->pixmap().toImage(); }

  // Delivers the event synchronously, so the result can be checked on the next line. A release
  // names its button but reports none as still held, which is how Qt describes the last button
  // going up.
  static void send(QWidget* target, QEvent::Type type, Qt::MouseButton button = Qt::NoButton) {
    const QPointF at(2, 2);
    QMouseEvent e(type, at, target->mapToGlobal(at), button,
                  type == QEvent::MouseButtonRelease ? Qt::NoButton : button, Qt::NoModifier);
    QApplication::sendEvent(target, &e);
  }
  void click(QWidget* target) {
    send(target, QEvent::MouseButtonPress, Qt::LeftButton);
    send(target, QEvent::MouseButtonRelease, Qt::LeftButton);
  }
};

TEST_F(SkinFrameTest, PaintsTheEightPiecesAroundTheTable) {
  const QImage frame = form->skinFramePicture().toImage();
  const QImage skin = form->Skin->pixmap().toImage();
  ASSERT_EQ(skin.size(), QSize(46, 220));
  // 15584 / 15 is 1038.93, so the picture needs 1039 columns; 11940 / 15 is exactly 796.
  ASSERT_EQ(frame.size(), QSize(1039, 796));
  const struct {
    QPoint inFrame, inSkin;
    const char* where;
  } points[] = {
      {{0, 0}, {0, 0}, "top-left corner"},
      {{4, 10}, {4, 10}, "top-left corner inside"},
      {{519, 10}, {12, 10}, "top edge, stretched"},
      {{1036, 10}, {43, 10}, "top-right corner"},
      {{3, 400}, {3, 100}, "left edge"},
      {{1034, 400}, {42, 100}, "right edge"},
      {{3, 791}, {3, 215}, "bottom-left corner"},
      {{519, 791}, {12, 215}, "bottom edge"},
      {{1036, 791}, {43, 215}, "bottom-right corner"},
  };
  // Corners keep their offset: the right column starts at 1030.93 pixels in the frame and 38 in
  // the skin, so frame column 1036 shows skin column 43.
  for (const auto& p : points) EXPECT_EQ(frame.pixel(p.inFrame), skin.pixel(p.inSkin)) << p.where;
  EXPECT_EQ(qAlpha(frame.pixel(500, 400)), 0) << "the middle is the table's";
}

TEST_F(SkinFrameTest, PlacesTheCaptionControlsInTheFrame) {
  const QRectF close = placeOf(form->Imgclose[0]), minimise = placeOf(form->ImgMin[0]);
  EXPECT_NEAR(tw(close.right()), kW - 70, 1e-6);
  EXPECT_NEAR(tw(close.top()), 25, 1e-6);
  EXPECT_NEAR(tw(minimise.right()), tw(close.left()) - 30, 1e-6);
  EXPECT_NEAR(tw(minimise.top()), 25, 1e-6);
  EXPECT_EQ(close.size(), QSizeF(27, 19));  // the buttons' pictures

  const QRectF strip = placeOf(form->LbMove);
  // The strip begins where the icon ends, 50 + 240 = 290 twips, and runs up to the minimise
  // button, so it covers neither.
  EXPECT_NEAR(tw(strip.left()), 290, 1e-6);
  EXPECT_EQ(strip.top(), 0);
  EXPECT_NEAR(tw(strip.right()), tw(minimise.left()), 1e-6);
  EXPECT_NEAR(tw(strip.height()), tw(close.height()) + 50, 1e-6);

  EXPECT_NEAR(tw(Left(form->lcaption)), 300, 1e-6);
  EXPECT_NEAR(tw(Top(form->lcaption)), 25, 1e-6);
  EXPECT_EQ(form->lcaption->palette().color(QPalette::WindowText), QColor(255, 255, 255));

  const QRectF icon = placeOf(form->ImgIcon);
  EXPECT_NEAR(tw(icon.left()), 50, 1e-6);
  EXPECT_NEAR(tw(icon.top()), 50, 1e-6);
  EXPECT_NEAR(tw(icon.width()), 240, 1e-6);
  EXPECT_TRUE(form->ImgIcon->stretch());
  EXPECT_FALSE(look(form->ImgIcon).isNull());

  // Element 0 is the button on show and elements 1 to 3 hold its looks; an untouched button wears
  // look 1.
  EXPECT_EQ(look(form->Imgclose[0]), look(form->Imgclose[1]));
  EXPECT_EQ(look(form->ImgMin[0]), look(form->ImgMin[1]));
}

// The steps run on one form and each starts from the state the last one left, so their order is
// part of the test. A move lights a button only while CaptionBtnIdle is true. That is why going
// straight from close to minimise changes nothing, until a move over the strip or the frame puts
// both looks back to 1 and sets the flag again.
TEST_F(SkinFrameTest, OneFlagLightsTheCaptionButtons) {
  PictureBox* close = form->Imgclose[0];
  PictureBox* minimise = form->ImgMin[0];
  const QImage closeLooks[] = {
      {}, look(form->Imgclose[1]), look(form->Imgclose[2]), look(form->Imgclose[3])};
  const QImage minLooks[] = {
      {}, look(form->ImgMin[1]), look(form->ImgMin[2]), look(form->ImgMin[3])};
  // If two looks were the same picture, the comparisons below could not tell them apart.
  ASSERT_NE(closeLooks[1], closeLooks[2]);
  ASSERT_NE(closeLooks[2], closeLooks[3]);
  ASSERT_NE(minLooks[1], minLooks[2]);

  const struct {
    const char* what;
    QWidget* target;
    QEvent::Type type;
    int closeLook, minLook;
    bool idle;
  } steps[] = {
      {"over the close button", close, QEvent::MouseMove, 2, 1, false},
      {"straight onto the minimise button", minimise, QEvent::MouseMove, 2, 1, false},
      {"over the drag strip", form->LbMove, QEvent::MouseMove, 1, 1, true},
      {"over the minimise button", minimise, QEvent::MouseMove, 1, 2, false},
      {"over the frame", form.get(), QEvent::MouseMove, 1, 1, true},
      {"an element that only holds a look", form->Imgclose[2], QEvent::MouseMove, 1, 1, true},
      {"press on the close button", close, QEvent::MouseButtonPress, 3, 1, true},
      {"release on it", close, QEvent::MouseButtonRelease, 2, 1, true},
      {"press on the minimise button", minimise, QEvent::MouseButtonPress, 2, 3, true},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.what);
    // Presses use the right button: the looks answer to it too, yet the window is not minimised at
    // the end.
    send(s.target, s.type, s.type == QEvent::MouseMove ? Qt::NoButton : Qt::RightButton);
    EXPECT_EQ(look(close), closeLooks[s.closeLook]);
    EXPECT_EQ(look(minimise), minLooks[s.minLook]);
    EXPECT_EQ(form->CaptionBtnIdle, s.idle);
  }
  EXPECT_FALSE(form->isMinimized());
}

TEST_F(SkinFrameTest, TheMinimiseButtonMinimisesTheWindow) {
  form->show();
  click(form->ImgMin[0]);
  EXPECT_TRUE(form->isMinimized());
  // After the release the button keeps look 2, the one it has under the mouse.
  EXPECT_EQ(look(form->ImgMin[0]), look(form->ImgMin[2]));
}

// The drag hides the chat log and the quick replies, which would stay where they are.
TEST_F(SkinFrameTest, OnlyALeftPressOnTheStripStartsADrag) {
  // Both chat windows must be showing first, or their being hidden by the drag would prove
  // nothing.
  form->show();
  client.Talk.Form.show();
  client.huifu.Form.show();
  send(form->LbMove, QEvent::MouseButtonPress, Qt::RightButton);
  EXPECT_EQ(form->LbMove->cursor().shape(), Qt::ArrowCursor);
  EXPECT_TRUE(client.Talk.Form.visible());
  EXPECT_TRUE(client.huifu.Form.visible());
  send(form->LbMove, QEvent::MouseButtonPress, Qt::LeftButton);
  EXPECT_EQ(form->LbMove->cursor().shape(), Qt::SizeAllCursor);
  EXPECT_FALSE(client.Talk.Form.visible());
  EXPECT_FALSE(client.huifu.Form.visible());
  // A move with no button held gives the strip its arrow cursor back and leaves the window where
  // it was.
  send(form->LbMove, QEvent::MouseMove);
  EXPECT_EQ(form->LbMove->cursor().shape(), Qt::ArrowCursor);
  EXPECT_EQ(placeOf(form.get()).topLeft(), QPointF(0, 0));
}

}  // namespace
}  // namespace zq::test
