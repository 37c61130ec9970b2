#pragma once
// Shared by the goods tests: picture bytes, and a program folder with a goods catalogue.
#include <QBuffer>
#include <QDir>
#include <QImage>

#include "core/items_data.h"
#include "platform/files.h"

namespace zq::test {

// The bytes of a small picture file of one colour.
inline QByteArray pictureBytes(QColor colour = Qt::red, int size = 8) {
  QImage image(size, size, QImage::Format_ARGB32);
  image.fill(colour);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

// GoodsBaseDir "goods" and site `site`, the catalogue written as it stands.
inline void writeCatalogue(Files& files, ItemsData& d, const QByteArray& xml, int site = 0) {
  d.GoodsBaseDir = QStringLiteral("goods");
  d.GoodsSiteId = QString::number(site);
  QDir().mkpath(files.resolve(QStringLiteral("goods/site%1").arg(site)));
  files.write(QStringLiteral("goods/site%1/iteminfo.xml").arg(site), xml);
}

}  // namespace zq::test
