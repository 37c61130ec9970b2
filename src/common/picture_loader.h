#pragma once
// The resource picture loader: puts a compiled-in picture on a control, or hands it out.
// Pictures are decoded from memory (GIF, PNG and JPEG recognised by their content), each at
// most once: a picture handed out as a Picture keeps its bytes and its size, read from its
// header, and decodes its pixels the first time they are asked for. LoadResPic decodes a
// picture before it reports success.
#include <QByteArray>
#include <QHash>
#include <QImage>
#include <QSize>
#include <QString>
#include <memory>

#include "common/picture_ids.h"

namespace zq {

class Resources;

// A picture whose pixels may still be encoded. Copies share the bytes and the one decoding.
// Used on the GUI thread only.
class Picture {
 public:
  Picture() = default;
  // An already decoded picture.
  Picture(const QImage& decoded);  // NOLINT(google-explicit-constructor): a QImage is a Picture
  // The picture of encoded bytes, or a null one when its header cannot be read. The bytes are
  // kept, not copied: they must live as long as the picture (compiled-in resources do).
  static Picture fromEncoded(const QByteArray& bytes);

  bool isNull() const { return !d_; }
  QSize size() const { return d_ ? d_->size : QSize(0, 0); }
  int width() const { return size().width(); }
  int height() const { return size().height(); }
  // The pixels, decoded now if they were not yet; a null image when they do not decode.
  const QImage& image() const;
  bool isDecoded() const { return d_ && d_->encoded.isNull(); }

 private:
  struct Data {
    QByteArray encoded;  // null once decoded
    QSize size;
    QImage image;
  };
  std::shared_ptr<Data> d_;
};

// A control that shows a picture (a picture label, a four-state button, ...).
class PictureTarget {
 public:
  virtual ~PictureTarget() = default;
  virtual void setPicture(const QImage& picture, int id) = 0;
  // A target that can wait with the decoding keeps the picture as it is; others decode it.
  virtual void setPicture(const Picture& picture, int id) { setPicture(picture.image(), id); }
};

// The design picture of a form ("DESIGN" "<Form>.<control>"), still encoded; a null picture
// when there is none or its header cannot be read.
Picture LoadDesignPicture(const Resources& resources, const QString& name);

class ResourcePictures {
 public:
  explicit ResourcePictures(const Resources& resources);

  // The picture, or a null image when there is no such resource or it does not decode.
  QImage GetResPic(int id, const QString& type);
  // The picture still encoded, or a null one when there is no such resource or its header
  // cannot be read. Decoded once, on first use, for every holder of it.
  Picture GetResPicture(int id, const QString& type);
  // Sets the decoded picture on the target; false (and the target keeps its picture) on any
  // failure, pixels that do not decode included.
  bool LoadResPic(int id, const QString& type, PictureTarget& target);

 private:
  const Resources& resources_;
  QHash<QString, Picture> pictures_;
};

}  // namespace zq
