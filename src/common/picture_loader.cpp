#include "common/picture_loader.h"

#include "platform/resources.h"

namespace zq {

ResourcePictures::ResourcePictures(const Resources& resources) : resources_(resources) {}

QImage ResourcePictures::GetResPic(int id, const QString& type) {
  const QString key = type + QLatin1Char('/') + QString::number(id);
  auto it = decoded_.constFind(key);
  if (it != decoded_.constEnd()) return *it;
  const std::optional<QByteArray> bytes = resources_.read(type, id);
  if (!bytes) return {};
  QImage picture = QImage::fromData(*bytes);
  if (picture.isNull()) return {};
  decoded_.insert(key, picture);
  return picture;
}

bool ResourcePictures::LoadResPic(int id, const QString& type, PictureTarget& target) {
  const QImage picture = GetResPic(id, type);
  if (picture.isNull()) return false;
  target.setPicture(picture, id);
  return true;
}

}  // namespace zq
