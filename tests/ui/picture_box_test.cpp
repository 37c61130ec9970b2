// A picture box makes its pixmap when it is first on the screen: hidden boxes cost nothing at
// start-up, and what the box shows or hands out is the same as if it had been made at once.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QWidget>

#include "ui/mainwindow/table_controls.h"

namespace zq {
namespace {

Picture encodedPicture(QSize size, QColor colour) {
  QImage img(size, QImage::Format_RGB32);
  img.fill(colour);
  QByteArray bytes;
  QBuffer buf(&bytes);
  buf.open(QIODevice::WriteOnly);
  img.save(&buf, "PNG");
  return Picture::fromEncoded(bytes);
}

TEST(PictureBoxTest, AHiddenBoxDecodesItsPictureWhenFirstShown) {
  QWidget window;
  auto* box = new PictureBox(&window, false);
  const Picture picture = encodedPicture({12, 9}, Qt::blue);
  box->setPicture(picture, 5);
  EXPECT_EQ(box->size(), QSize(12, 9)) << "sized from the header";
  EXPECT_FALSE(picture.isDecoded());
  window.show();
  EXPECT_TRUE(picture.isDecoded());
  EXPECT_EQ(box->pixmap().toImage().pixelColor(2, 2), QColor(Qt::blue));
  EXPECT_EQ(box->pictureId(), 5);

  // Shown, a new picture is made at once; a null one clears the box.
  box->showPicture(encodedPicture({4, 4}, Qt::red), 6);
  EXPECT_EQ(box->pixmap().toImage().pixelColor(1, 1), QColor(Qt::red));
  box->showPicture(Picture(), 0);
  EXPECT_TRUE(box->pixmap().isNull());
}

TEST(PictureBoxTest, AHiddenBoxHandsOutThePictureItWillShow) {
  QWidget window;
  window.show();
  auto* box = new PictureBox(&window, true);
  box->hide();
  box->showPicture(encodedPicture({8, 8}, Qt::red), 1);
  box->showPicture(encodedPicture({6, 6}, Qt::green), 2);
  EXPECT_EQ(box->pixmap().size(), QSize(6, 6));
  EXPECT_EQ(box->pixmap().toImage().pixelColor(0, 0), QColor(Qt::green));
  box->clearPicture();
  box->show();
  EXPECT_TRUE(box->pixmap().isNull()) << "a picture cleared before the box showed stays cleared";
}

}  // namespace
}  // namespace zq
