#include "common/picture_loader.h"

#include <QLabel>
#include <QPixmap>

#include "common/game_data.h"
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

bool ResourcePictures::LoadResPic(int id, const QString& type, QLabel* target) {
  if (!target) return false;
  const QImage picture = GetResPic(id, type);
  if (picture.isNull()) return false;
  target->setPixmap(QPixmap::fromImage(picture));
  target->setProperty(kPicIdProperty, id);
  return true;
}

bool ResourcePictures::LoadResPic(int id, const QString& type, PictureTarget& target) {
  const QImage picture = GetResPic(id, type);
  if (picture.isNull()) return false;
  target.setPicture(picture, id);
  return true;
}

int PictureIdOf(const QLabel* label) { return label ? label->property(kPicIdProperty).toInt() : 0; }

void ShowPai(ResourcePictures& pictures, const PicIDTables& ids, std::span<QLabel* const> MJ_Image,
             int ind, int pic) {
  if (ind < 0 || ind >= kTileCount || static_cast<size_t>(ind) >= MJ_Image.size()) return;
  if (pic < 0 || pic >= kPaiPicCount) return;
  QLabel* image = MJ_Image[static_cast<size_t>(ind)];
  if (!image) return;
  image->hide();
  pictures.LoadResPic(ids.PaiPicID[static_cast<size_t>(pic)], QStringLiteral("GIF"), image);
  image->show();
}

}  // namespace zq
