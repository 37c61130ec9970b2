#pragma once
// A picture made from GIF file bytes: the bytes themselves (so that a control handed the
// picture can play the whole file again) and the first frame as an image.
#include <QByteArray>
#include <QImage>
#include <optional>

namespace zq {

struct GifPicture {
  QByteArray bytes;
  QImage image;  // frame 1 as shown on a transparent screen, ARGB32 premultiplied
};

// The picture of a GIF file held in memory; nothing when the bytes hold no frame.
std::optional<GifPicture> bytesToPicture(const QByteArray& bytes);

}  // namespace zq
