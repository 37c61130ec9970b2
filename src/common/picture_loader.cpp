/*
 * Loads pictures from the resources and delays decoding their pixels until needed. Copies of a
 * Picture share one Data block, so image() called on one copy decodes for all, including the one
 * cached in ResourcePictures.
 */
#include "common/picture_loader.h"

#include <QBuffer>
#include <QImageReader>

#include "platform/resources.h"

namespace zq {

Picture::Picture(const QImage& decoded) {
  if (decoded.isNull()) return;
  d_ = std::make_shared<Data>();
  d_->size = decoded.size();
  d_->image = decoded;
}

Picture Picture::fromEncoded(const QByteArray& bytes) {
  QByteArray data = bytes;
  QBuffer buffer(&data);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  // Only the header is read here, so a valid size does not prove that the pixels decode.
  const QSize size = reader.size();
  if (!reader.canRead() || !size.isValid() || size.isEmpty()) return {};
  Picture p;
  p.d_ = std::make_shared<Data>();
  p.d_->encoded = bytes;
  p.d_->size = size;
  return p;
}

const QImage& Picture::image() const {
  static const QImage kNone;
  if (!d_) return kNone;
  // The bytes are dropped even when decoding fails, so a bad picture stays a null image and is not
  // tried again.
  if (!d_->encoded.isNull()) {
    d_->image = QImage::fromData(d_->encoded);
    d_->encoded = QByteArray();
  }
  return d_->image;
}

Picture LoadDesignPicture(const Resources& resources, const QString& name) {
  const std::optional<QByteArray> bytes = resources.read(QStringLiteral("DESIGN"), name);
  return bytes ? Picture::fromEncoded(*bytes) : Picture();
}

ResourcePictures::ResourcePictures(const Resources& resources) : resources_(resources) {}

QImage ResourcePictures::GetResPic(int id, const QString& type) {
  return GetResPicture(id, type).image();
}

Picture ResourcePictures::GetResPicture(int id, const QString& type) {
  // The type is part of the key, as in "GIF/101", because ids may repeat between types. Failed
  // lookups are not stored and are tried again on the next call.
  const QString key = type + QLatin1Char('/') + QString::number(id);
  auto it = pictures_.constFind(key);
  if (it != pictures_.constEnd()) return *it;
  const std::optional<QByteArray> bytes = resources_.read(type, id);
  if (!bytes) return {};
  Picture picture = Picture::fromEncoded(*bytes);
  if (picture.isNull()) return {};
  pictures_.insert(key, picture);
  return picture;
}

// Decoded before it is set: a picture whose header reads but whose pixels do not is a failure
// that leaves the target as it was. The decoding is kept for every later holder.
bool ResourcePictures::LoadResPic(int id, const QString& type, PictureTarget& target) {
  const Picture picture = GetResPicture(id, type);
  if (picture.isNull() || picture.image().isNull()) return false;
  target.setPicture(picture, id);
  return true;
}

}  // namespace zq
