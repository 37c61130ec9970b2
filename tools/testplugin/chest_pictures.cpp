/*
 * Paints two treasure chest images in code, one shut and one open with gold showing, each on a
 * transparent background at the requested size. Both share one helper for the banded box and layer
 * their parts back to front, so the drawing order decides what stays visible. Most positions scale
 * with the size, while margins, pen widths and corner radii are fixed pixels.
 */
#include "chest_pictures.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace zq::testplugin {

namespace {

const QColor kWood(128, 70, 28);
const QColor kWoodLight(176, 104, 44);
const QColor kBand(236, 190, 60);
const QColor kEdge(70, 36, 12);

void body(QPainter& p, const QRectF& r) {
  QLinearGradient wood(r.topLeft(), r.bottomLeft());
  wood.setColorAt(0, kWoodLight);
  wood.setColorAt(1, kWood);
  p.setPen(QPen(kEdge, 2));
  p.setBrush(wood);
  p.drawRoundedRect(r, 3, 3);
  p.setBrush(kBand);
  p.setPen(QPen(kEdge, 1));
  // Each band is a ninth of the width and sits one band width in from its side.
  const double band = r.width() / 9;
  p.drawRect(QRectF(r.left() + band, r.top(), band, r.height()));
  p.drawRect(QRectF(r.right() - 2 * band, r.top(), band, r.height()));
}

}  // namespace

QImage closedChest(int width, int height) {
  QImage img(width, height, QImage::Format_ARGB32_Premultiplied);
  // A new QImage holds uninitialised pixels, so it must be cleared before painting.
  img.fill(Qt::transparent);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF lid(2, 2, width - 4, height * 0.42);
  const QRectF box(2, height * 0.42, width - 4, height * 0.58 - 2);
  body(p, box);
  QPainterPath dome;
  dome.moveTo(lid.bottomLeft());
  // With the top corners as control points the curve reaches only three quarters of the lid's
  // height.
  dome.cubicTo(lid.topLeft(), lid.topRight(), lid.bottomRight());
  dome.closeSubpath();
  QLinearGradient wood(lid.topLeft(), lid.bottomLeft());
  wood.setColorAt(0, kWoodLight.lighter(115));
  wood.setColorAt(1, kWood);
  p.setPen(QPen(kEdge, 2));
  p.setBrush(wood);
  p.drawPath(dome);
  // The lock.
  p.setBrush(kBand);
  p.setPen(QPen(kEdge, 1));
  const QRectF lock(width / 2.0 - width / 12.0, height * 0.36, width / 6.0, height * 0.22);
  p.drawRoundedRect(lock, 2, 2);
  p.setBrush(kEdge);
  p.drawEllipse(lock.center(), 1.5, 1.5);
  return img;
}

QImage openedChest(int width, int height) {
  QImage img(width, height, QImage::Format_ARGB32_Premultiplied);
  img.fill(Qt::transparent);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  // The lid stands open behind the box.
  const QRectF lid(6, 2, width - 12, height * 0.38);
  p.setPen(QPen(kEdge, 2));
  p.setBrush(kWood.darker(130));
  p.drawRoundedRect(lid, 3, 3);
  // Gold heaped in the box.
  p.setBrush(QColor(255, 214, 64));
  p.setPen(QPen(QColor(190, 130, 20), 1));
  for (int i = 0; i < 5; ++i) {
    const double x = width * (0.2 + 0.15 * i);
    p.drawEllipse(QPointF(x, height * 0.48 - (i % 2) * 4), width * 0.09, height * 0.07);
  }
  // Drawn last to hide the lower half of the even coins; the odd ones sit 4 pixels higher.
  body(p, QRectF(2, height * 0.48, width - 4, height * 0.52 - 2));
  return img;
}

}  // namespace zq::testplugin
