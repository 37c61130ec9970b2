#pragma once
// The resource picture loader: puts a compiled-in picture on a control, or hands it out.
// Pictures are decoded from memory (GIF and JPEG recognised by their content) and kept once
// decoded, so a picture shown again costs no decoding.
#include <QHash>
#include <QImage>
#include <QString>

#include "common/picture_ids.h"

namespace zq {

class Resources;

// A control that shows a picture (a picture label, a four-state button, ...).
class PictureTarget {
 public:
  virtual ~PictureTarget() = default;
  virtual void setPicture(const QImage& picture, int id) = 0;
};

class ResourcePictures {
 public:
  explicit ResourcePictures(const Resources& resources);

  // The picture, or a null image when there is no such resource or it does not decode.
  QImage GetResPic(int id, const QString& type);
  // Sets the picture on the target; false (and the target keeps its picture) on any failure.
  bool LoadResPic(int id, const QString& type, PictureTarget& target);

 private:
  const Resources& resources_;
  QHash<QString, QImage> decoded_;
};

}  // namespace zq
