/*
 * Paints one small GIF per sample goods and the background of the goods window. Each row of a
 * fixed table supplies a file name, a character and a base colour; the picture is painted from
 * these, encoded as a one-frame GIF and written to the folder.
 */
#include "goods_pictures.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPainterPath>

#include "gif_out.h"
#include "paint_kit.h"

namespace artgen {

namespace {

struct SampleGoods {
  // Becomes the file name as it stands, so it must be unique in the table or one picture
  // overwrites another.
  const char* sid1;
  const char* mark;  // the character drawn on the goods
  QColor colour;
};

// In the order of the sample catalogue.
const SampleGoods kGoods[] = {
    {"g3", "烟", QColor(190, 60, 40)},     {"g1001", "扇", QColor(60, 140, 80)},
    {"g1002", "杯", QColor(60, 120, 170)}, {"g1003", "饼", QColor(210, 150, 50)},
    {"g1004", "福", QColor(200, 30, 40)},  {"g1005", "铃", QColor(170, 120, 40)},
    {"g1006", "棋", QColor(110, 80, 50)},  {"g1007", "帕", QColor(200, 90, 150)},
    {"g1008", "梳", QColor(140, 90, 60)},  {"g1009", "签", QColor(150, 170, 40)},
    {"g1010", "骰", QColor(90, 90, 200)},  {"g1011", "灯", QColor(230, 100, 30)},
};

// The whole shading derives from the one base colour: a lighter top left, a darker bottom right,
// and still darker border and outline.
QImage goodsPicture(const SampleGoods& g, int size) {
  QImage img = canvas(size, size);
  QPainter p(&img);
  antialias(p);
  const QRectF r(2, 2, size - 4, size - 4);
  QLinearGradient fill(r.topLeft(), r.bottomRight());
  fill.setColorAt(0, g.colour.lighter(150));
  fill.setColorAt(1, g.colour.darker(130));
  p.setPen(QPen(g.colour.darker(180), 1.5));
  p.setBrush(fill);
  p.drawRoundedRect(r, 9, 9);
  // A gloss over the upper half.
  QPainterPath gloss;
  // At size 48 the tile spans 2 to 46, so the gloss covers 5 to 43 across and 5 to 24 down.
  gloss.addRoundedRect(r.adjusted(3, 3, -3, -r.height() / 2), 7, 7);
  p.fillPath(gloss, QColor(255, 255, 255, 60));
  outlinedText(p, r, QString::fromUtf8(g.mark), Qt::white, g.colour.darker(200), size * 0.55);
  return img;
}

}  // namespace

// Stops at the first failure; files written before it stay in the folder.
bool writeGoodsPictures(const QString& folder) {
  if (!QDir().mkpath(folder)) return false;
  for (const SampleGoods& g : kGoods) {
    const std::vector<uint8_t> bytes = toGif({goodsPicture(g, 48)});
    QFile file(QDir(folder).filePath(QString::fromLatin1(g.sid1) + QStringLiteral(".gif")));
    // A short write counts as a failure too, so the byte count is compared as well as the open
    // result.
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(reinterpret_cast<const char*>(bytes.data()), qint64(bytes.size())) !=
            qint64(bytes.size()))
      return false;
  }
  return true;
}

// The boxes have fixed coordinates and do not scale with `w` and `h`. At 435 x 310 the paper runs
// from 6 to 429 across and starts at 34, so both boxes lie within it.
QImage goodsWindowDesign(int w, int h) {
  QImage img = panel(w, h, QString::fromUtf8("商品兑换"), 34);
  QPainter p(&img);
  antialias(p);
  insetBox(p, QRectF(24, 44, 250, 222));
  const QRectF detail(288, 40, 138, 200);
  QLinearGradient shade(detail.topLeft(), detail.bottomLeft());
  shade.setColorAt(0, QColor(112, 62, 28));
  shade.setColorAt(1, QColor(70, 36, 14));
  p.setPen(QPen(QColor(222, 196, 150), 1.5));
  p.setBrush(shade);
  p.drawRoundedRect(detail, 6, 6);
  return img;
}

}  // namespace artgen
