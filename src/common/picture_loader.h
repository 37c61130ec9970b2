#pragma once
// The resource picture loader: puts a compiled-in picture on a control, or hands it out.
// Pictures are decoded from memory (GIF and JPEG recognised by their content) and kept once
// decoded, so a picture shown again costs no decoding.
#include <QHash>
#include <QImage>
#include <QString>
#include <span>

#include "common/picture_ids.h"

class QLabel;

namespace zq {

class Resources;

// Dynamic property a control carries with the id of the resource picture it shows.
inline constexpr char kPicIdProperty[] = "zqPicId";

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
  // A label gets the picture as its pixmap and the id in kPicIdProperty.
  bool LoadResPic(int id, const QString& type, QLabel* target);
  bool LoadResPic(int id, const QString& type, PictureTarget& target);
  // The same operation; the start-up layout uses it for the JPEG picture 501.
  bool LoadResPic2(int id, const QString& type, QLabel* target) {
    return LoadResPic(id, type, target);
  }

 private:
  const Resources& resources_;
  QHash<QString, QImage> decoded_;
};

// The resource id a label shows, 0 when it shows none of ours.
int PictureIdOf(const QLabel* label);

// Shows tile picture `pic` on tile image `ind`: hidden while loading, shown afterwards.
// Indexes outside 0..135 and 0..179 (negative ones too) change nothing.
void ShowPai(ResourcePictures& pictures, const PicIDTables& ids, std::span<QLabel* const> MJ_Image,
             int ind, int pic);

}  // namespace zq
