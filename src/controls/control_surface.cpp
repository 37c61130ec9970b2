/*
 * Helpers the picture controls draw and take input with, converting between the controls' plain
 * numbers and Qt's types. A widget's shape comes from three steps in order: keyedPicture stretches
 * a picture and clears its key colour, opaqueRegion gathers the pixels left, and setShape turns
 * them into the mask. BackImage is separate from that path and keeps one premultiplied image
 * across size changes.
 */
#include "controls/control_surface.h"

#include <QPainter>
#include <QWidget>
#include <vector>

namespace zq {

namespace {
constexpr char kFallbackFamily[] = "WenQuanYi Micro Hei";
}  // namespace

QColor colorFromBgr(uint32_t bgr) {
  return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

QFont controlFont(const QString& name, double points, bool bold) {
  QFont f;
  f.setFamilies({name, QString::fromLatin1(kFallbackFamily)});
  if (points > 0) f.setPointSizeF(points);
  f.setBold(bold);
  return f;
}

int mouseButtonsOf(Qt::MouseButtons b) {
  return (b & Qt::LeftButton ? 1 : 0) | (b & Qt::RightButton ? 2 : 0) |
         (b & Qt::MiddleButton ? 4 : 0);
}

int shiftStateOf(Qt::KeyboardModifiers m) {
  return (m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0) |
         (m & Qt::AltModifier ? 4 : 0);
}

QImage keyedPicture(const QImage& picture, QSize size, QRgb transparentColour) {
  if (picture.isNull() || size.isEmpty()) return {};
  QImage out = picture.size() == size
                   ? picture.convertToFormat(QImage::Format_ARGB32)
                   : picture.scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation)
                         .convertToFormat(QImage::Format_ARGB32);
  // The key is forced opaque, so only fully opaque pixels match: for 0x00FF00FF the pixel
  // 0xFFFF00FF is cleared, while a half-transparent 0x80FF00FF stays.
  const QRgb key = transparentColour | 0xFF000000u;
  for (int y = 0; y < out.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
    for (int x = 0; x < out.width(); ++x)
      if (line[x] == key) line[x] = 0;
  }
  return out;
}

QRegion opaqueRegion(const QImage& image) {
  const QImage argb = image.format() == QImage::Format_ARGB32 ||
                              image.format() == QImage::Format_ARGB32_Premultiplied
                          ? image
                          : image.convertToFormat(QImage::Format_ARGB32);
  // Runs of opaque pixels row by row: bands sorted by y, then x, as setRects wants them.
  std::vector<QRect> runs;
  for (int y = 0; y < argb.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
    // Each pass skips clear pixels, then measures a run: alphas 0, 255, 255, 0, 9 give one run at
    // x 1 of width 2 and one at x 4 of width 1.
    int x = 0;
    while (x < argb.width()) {
      while (x < argb.width() && qAlpha(line[x]) == 0) ++x;
      const int start = x;
      while (x < argb.width() && qAlpha(line[x]) != 0) ++x;
      if (x > start) runs.emplace_back(start, y, x - start, 1);
    }
  }
  QRegion region;
  if (!runs.empty()) region.setRects(runs.data(), int(runs.size()));
  return region;
}

void setShape(QWidget* widget, const QRegion& region) {
  // One pixel outside the widget: a mask that is not empty and covers nothing of it.
  static const QRegion kNothing(-1, -1, 1, 1);
  widget->setMask(region.isEmpty() ? kNothing : region);
}

void BackImage::resize(QSize size) {
  if (size == image_.size()) return;
  // Negative sides become 0. An image with a zero side is null, so the drawing is dropped and the
  // next real size starts out transparent.
  QImage grown(size.expandedTo(QSize(0, 0)), QImage::Format_ARGB32_Premultiplied);
  if (grown.isNull()) {
    image_ = QImage();
    return;
  }
  grown.fill(Qt::transparent);
  if (!image_.isNull()) {
    QPainter p(&grown);
    // Source mode copies the old pixels with their alpha instead of blending them.
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(0, 0, image_);
  }
  image_ = grown;
}

void BackImage::clear() {
  if (!image_.isNull()) image_.fill(Qt::transparent);
}

}  // namespace zq
