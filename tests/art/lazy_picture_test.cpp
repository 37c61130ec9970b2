// Pictures kept encoded until first shown: the size read from the header is the decoded size
// for every compiled-in picture, the bytes are read in place, and a picture is decoded once
// for all its holders.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QDirIterator>
#include <QFile>

#include "art/art_resources.h"
#include "common/picture_loader.h"
#include "core/control.h"
#include "platform/resources.h"

namespace zq {
namespace {

QByteArray encoded(QSize size, const char* format) {
  QImage img(size, QImage::Format_ARGB32);
  img.fill(QColor(10, 200, 30));
  QByteArray bytes;
  QBuffer buf(&bytes);
  buf.open(QIODevice::WriteOnly);
  img.save(&buf, format);
  return bytes;
}

class LazyPictureTest : public ::testing::Test {
 protected:
  LazyPictureTest() { initArtResources(); }
  QtResources resources;
};

// A non-stretching control takes its size from the header: it must be the size of the pixels.
TEST_F(LazyPictureTest, HeaderSizeIsTheDecodedSizeForEveryCompiledInPicture) {
  int checked = 0;
  for (const char* type : {"GIF", "CUSTOM", "DESIGN"}) {
    QDirIterator it(QStringLiteral(":/") + type);
    while (it.hasNext()) {
      const QString name = it.next().section(QLatin1Char('/'), -1);
      SCOPED_TRACE((QString(type) + "/" + name).toStdString());
      const std::optional<QByteArray> bytes = resources.read(type, name);
      ASSERT_TRUE(bytes);
      const Picture lazy = Picture::fromEncoded(*bytes);
      const QImage decoded = QImage::fromData(*bytes);
      if (decoded.isNull()) continue;  // not a picture (sprite data and the like)
      ASSERT_FALSE(lazy.isNull());
      EXPECT_FALSE(lazy.isDecoded());
      EXPECT_EQ(lazy.size(), decoded.size());
      EXPECT_EQ(lazy.image(), decoded);
      ++checked;
    }
  }
  EXPECT_GT(checked, 500);
}

TEST_F(LazyPictureTest, ResourcesAreReadInPlaceAndMatchTheFile) {
  const std::optional<QByteArray> bytes = resources.read(QStringLiteral("GIF"), 201);
  ASSERT_TRUE(bytes);
  QFile f(QStringLiteral(":/GIF/201"));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(*bytes, f.readAll());
  // Two reads of one resource see the same memory: nothing was copied.
  EXPECT_EQ(resources.read(QStringLiteral("GIF"), 201)->constData(), bytes->constData());
  EXPECT_FALSE(resources.read(QStringLiteral("GIF"), 1));
  EXPECT_FALSE(resources.read(QStringLiteral("GIF"), QString()));
}

TEST(Picture, CopiesShareOneDecoding) {
  const Picture p = Picture::fromEncoded(encoded({30, 20}, "PNG"));
  ASSERT_FALSE(p.isNull());
  const Picture q = p;
  EXPECT_FALSE(p.isDecoded());
  EXPECT_EQ(q.image().size(), QSize(30, 20));
  EXPECT_TRUE(p.isDecoded());
  EXPECT_EQ(&p.image(), &q.image());
  EXPECT_EQ(p.image().pixelColor(3, 3), QColor(10, 200, 30));
}

TEST(Picture, WhatCannotBeReadOrDecoded) {
  EXPECT_TRUE(Picture::fromEncoded(QByteArray("GIF89a not really")).isNull());
  EXPECT_TRUE(Picture::fromEncoded(QByteArray()).isNull());
  EXPECT_TRUE(Picture(QImage()).isNull());
  EXPECT_EQ(Picture().size(), QSize(0, 0));
  EXPECT_TRUE(Picture().image().isNull());
  // A good header over a cut body: the size is known, the pixels are not.
  QByteArray cut = encoded({64, 64}, "PNG");
  cut.truncate(60);
  const Picture p = Picture::fromEncoded(cut);
  if (!p.isNull()) {
    EXPECT_EQ(p.size(), QSize(64, 64));
    EXPECT_TRUE(p.image().isNull());
  }
}

// A control sized by an encoded picture, copied to another element, decodes once when read.
TEST(Picture, ControlsKeepThePictureEncodedUntilRead) {
  ZOrder order;
  Control a(order, ControlKind::Picture), b(order, ControlKind::Picture);
  const Picture p = Picture::fromEncoded(encoded({41, 35}, "PNG"));
  ASSERT_FALSE(p.isNull());
  a.setPicture(p, 7);
  EXPECT_EQ(a.place().size(), QSizeF(41, 35));
  EXPECT_EQ(a.pictureSize(), QSize(41, 35));
  b.copyFrom(a);
  EXPECT_FALSE(p.isDecoded());
  EXPECT_EQ(b.image().size(), QSize(41, 35));
  EXPECT_TRUE(p.isDecoded());
  EXPECT_EQ(&a.image(), &b.image());
  a.clearPicture();
  EXPECT_TRUE(a.image().isNull());
  EXPECT_FALSE(b.image().isNull());
}

}  // namespace
}  // namespace zq
