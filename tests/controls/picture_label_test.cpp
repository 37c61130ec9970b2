// The picture label: its picture gives size and shape (red is see-through), the text sits in
// the bottom-right corner only over a picture, and the font size stays between 8 and 12.
#include <gtest/gtest.h>

#include <QSignalSpy>

#include "control_kit.h"
#include "controls/ipic.h"

namespace zq {
namespace {

constexpr QRgb kPicture = 0xFF3050A0, kRed = 0xFFFF0000;

class PictureLabelTest : public ::testing::Test {
 protected:
  PictureLabelTest() {
    label = new iPic(&host);
    label->setGeometry(10, 10, 20, 20);
    host.show();
  }
  // A 60 x 40 picture whose left third is red.
  static QImage backPic() {
    return test::picture(QSize(60, 40), kPicture, QRect(0, 0, 20, 40), kRed);
  }

  test::RecordingHost host;
  iPic* label = nullptr;
};

TEST_F(PictureLabelTest, ThePictureGivesSizeAndShapeTheTextComesWithTheNextRefresh) {
  label->settext(QStringLiteral("x3"));
  EXPECT_TRUE(test::inkBox(label->surface()).isEmpty());  // no picture: no text either

  label->setBackPic(backPic());
  EXPECT_EQ(label->size(), QSize(60, 40));
  EXPECT_EQ(test::countNear(label->surface(), 0xFFFFFFFF), 0);  // not yet
  EXPECT_EQ(test::widgetAt(host, QPoint(10 + 10, 10 + 20)), &host);
  EXPECT_EQ(test::widgetAt(host, QPoint(10 + 40, 10 + 20)), label);

  label->refresh();
  const QRect white = [&] {
    QRect box;
    const QImage s = label->surface();
    for (int y = 0; y < s.height(); ++y)
      for (int x = 0; x < s.width(); ++x)
        if (s.pixel(x, y) == 0xFFFFFFFF) box |= QRect(x, y, 1, 1);
    return box;
  }();
  ASSERT_FALSE(white.isEmpty());
  EXPECT_GE(white.left(), 40);  // in the bottom-right corner
  EXPECT_GE(white.top(), 20);
  EXPECT_EQ(label->surface().pixel(10, 10), 0u);  // red stays see-through with the text
  EXPECT_EQ(test::widgetAt(host, QPoint(10 + 10, 10 + 20)), &host);
}

TEST_F(PictureLabelTest, ATextWiderThanThePictureIsCutAtTheLeft) {
  label->setBackPic(test::picture(QSize(30, 20), kPicture));
  label->settext(QStringLiteral("一二三四五六"));
  const QRect ink = test::inkBox(label->surface());
  EXPECT_EQ(ink, QRect(0, 0, 30, 20));  // the picture; the text's start lies left of it
  EXPECT_GT(test::countNear(label->surface(), 0xFFFFFFFF), 0);
}

TEST_F(PictureLabelTest, FontSizeStaysBetween8And12AndEachWriteRepaints) {
  struct {
    int16_t asked;
    int16_t got;
  } cases[] = {{3, 8}, {8, 8}, {9, 9}, {12, 12}, {20, 12}};
  for (const auto& c : cases) {
    label->setFontSize(c.asked);
    EXPECT_EQ(label->FontSize(), c.got) << c.asked;
  }
  label->setFontSize(8);
  label->setBackPic(backPic());
  label->settext(QStringLiteral("9"));
  const int small = test::countNear(label->surface(), 0xFFFFFFFF, 80);
  label->setFontSize(20);
  EXPECT_GT(test::countNear(label->surface(), 0xFFFFFFFF, 80), small);
}

TEST_F(PictureLabelTest, PointerMovesAreReportedAndTheStoredPictureIsRead) {
  PropertyBag bag;
  bag.WriteProperty("inPic", backPic());
  label->ReadProperties(bag);
  EXPECT_EQ(label->size(), QSize(60, 40));
  QSignalSpy moves(label, &iPic::PicMouseMove);
  test::moveTo(host, QPoint(10 + 45, 10 + 5));
  ASSERT_EQ(moves.count(), 1);
  EXPECT_EQ(moves[0][2].toFloat(), 45.0f);
  EXPECT_EQ(moves[0][3].toFloat(), 5.0f);
}

}  // namespace
}  // namespace zq
