/*
 * Paints the fronts and backs of tiles as images. For a front, body() lays down the rounded block
 * and returns the rectangle left for the marks, then glyph() splits the tile code and calls the
 * painter for its suit. Those painters draw upright in the rectangle they are given; tileFace()
 * puts the turn for the view on the painter beforehand, so they need not know about it. Sizes are
 * mostly fractions of the rectangle, so the same numbers serve small and large tiles.
 */
#include "tiles.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <array>

#include "paint_kit.h"

namespace artgen {
namespace {

const QColor kIvory(252, 249, 236);
const QColor kIvoryShade(226, 220, 196);
const QColor kBack = ink::tileGreen;
const QColor kInk(26, 38, 72);

// Turn of the face in each view: the top of a tile points away from the seat it lies before.
int turnOf(int view) {
  // Positive angles turn clockwise in QPainter, so at 90 the top of the face points right and at
  // 270 left. Views 0 and 4 stay upright.
  switch (view) {
    case 1:
      return 90;
    case 2:
      return 180;
    case 3:
      return 270;
    default:
      return 0;
  }
}

// The body of a tile: the back colour showing on the `edge` side (thickness t), ivory elsewhere.
// Returns the face rectangle.
QRectF body(QPainter& p, int w, int h, char edge, double t) {
  // Half a pixel in on each side, the 1 pixel outline covers just the outermost pixels; on whole
  // coordinates half of it would fall outside the image.
  const QRectF all(0.5, 0.5, w - 1, h - 1);
  const double r = std::min(w, h) * 0.14;
  p.setPen(QPen(QColor(40, 60, 40), 1));
  p.setBrush(kBack);
  p.drawRoundedRect(all, r, r);
  QRectF face = all;
  // Cutting one side back keeps the back colour, painted first, visible as a band there. With h =
  // 100 and t = 13, edge 'b' moves the bottom from 99.5 to 86.5.
  if (edge == 'b') face.setBottom(all.bottom() - t);
  if (edge == 't') face.setTop(all.top() + t);
  // The ivory layer, then the face with a light shading.
  p.setPen(Qt::NoPen);
  p.setBrush(kIvoryShade);
  p.drawRoundedRect(face, r, r);
  // For 'b' the bright face ends another 0.35 t higher, leaving a shaded rim above the band: in
  // the same example 86.5 becomes 81.95.
  const QRectF top = face.adjusted(1, 1, -1, edge == 'b' ? -t * 0.35 : -1);
  QLinearGradient g(top.topLeft(), top.bottomRight());
  g.setColorAt(0, Qt::white);
  g.setColorAt(1, kIvory);
  p.setBrush(g);
  p.drawRoundedRect(top, r * 0.8, r * 0.8);
  return top;
}

void stick(QPainter& p, QPointF c, double w, double h, QColor colour) {
  const QRectF r(c.x() - w / 2, c.y() - h / 2, w, h);
  QLinearGradient g(r.topLeft(), r.topRight());
  g.setColorAt(0, colour.darker(130));
  g.setColorAt(0.45, colour.lighter(135));
  g.setColorAt(1, colour.darker(140));
  p.setPen(Qt::NoPen);
  p.setBrush(g);
  p.drawRoundedRect(r, w / 2, w / 2);
  // Nodes of the cane at the middle and near both ends.
  p.setBrush(colour.darker(170));
  for (double f : {0.18, 0.5, 0.82}) p.drawRect(QRectF(r.left(), r.top() + h * f - 0.6, w, 1.2));
}

// Three discs from the largest down, each covering the middle of the one before. What stays is a
// coloured ring from 0.62 to 1 of the radius, a white one inside it and a coloured core below
// 0.34.
void dot(QPainter& p, QPointF c, double radius, QColor colour) {
  p.setPen(Qt::NoPen);
  p.setBrush(colour);
  p.drawEllipse(c, radius, radius);
  p.setBrush(Qt::white);
  p.drawEllipse(c, radius * 0.62, radius * 0.62);
  p.setBrush(colour);
  p.drawEllipse(c, radius * 0.34, radius * 0.34);
}

// Places for n marks in a cell of `r`, as fractions: column, row in a 3 x 3 (or 2 x 4) grid.
struct Mark {
  double x, y;  // 0..1 inside r
  int colour;   // 0 blue/green, 1 red, 2 green/blue
};

// These are the centres of the sticks and have to agree with the rows and cols in bamboo(), which
// set the stick size. bamboo() draws 1 itself, so the default serves numbers outside 1 to 9.
std::vector<Mark> bambooMarks(int n) {
  switch (n) {
    case 2:
      return {{0.5, 0.25, 0}, {0.5, 0.75, 0}};
    case 3:
      return {{0.5, 0.25, 0}, {0.25, 0.75, 0}, {0.75, 0.75, 0}};
    case 4:
      return {{0.28, 0.25, 0}, {0.72, 0.25, 0}, {0.28, 0.75, 0}, {0.72, 0.75, 0}};
    case 5:
      return {{0.2, 0.25, 0}, {0.8, 0.25, 0}, {0.5, 0.5, 1}, {0.2, 0.75, 0}, {0.8, 0.75, 0}};
    case 6:
      return {{0.18, 0.25, 0}, {0.5, 0.25, 0}, {0.82, 0.25, 0},
              {0.18, 0.75, 0}, {0.5, 0.75, 0}, {0.82, 0.75, 0}};
    case 7:
      return {{0.5, 0.17, 1},  {0.18, 0.5, 0}, {0.5, 0.5, 0},  {0.82, 0.5, 0},
              {0.18, 0.83, 0}, {0.5, 0.83, 0}, {0.82, 0.83, 0}};
    case 8:
      return {{0.14, 0.25, 0}, {0.38, 0.25, 0}, {0.62, 0.25, 0}, {0.86, 0.25, 0},
              {0.14, 0.75, 0}, {0.38, 0.75, 0}, {0.62, 0.75, 0}, {0.86, 0.75, 0}};
    case 9:
      return {{0.18, 0.17, 0}, {0.5, 0.17, 1},  {0.82, 0.17, 0}, {0.18, 0.5, 0}, {0.5, 0.5, 1},
              {0.82, 0.5, 0},  {0.18, 0.83, 0}, {0.5, 0.83, 1},  {0.82, 0.83, 0}};
    default:
      return {{0.5, 0.5, 1}};
  }
}

// The colour indexes colours[] in dots(), so it has to stay within 0 to 2.
std::vector<Mark> dotMarks(int n) {
  switch (n) {
    case 2:
      return {{0.5, 0.25, 0}, {0.5, 0.75, 2}};
    case 3:
      return {{0.22, 0.2, 0}, {0.5, 0.5, 1}, {0.78, 0.8, 2}};
    case 4:
      return {{0.27, 0.27, 0}, {0.73, 0.27, 2}, {0.27, 0.73, 2}, {0.73, 0.73, 0}};
    case 5:
      return {{0.24, 0.22, 0}, {0.76, 0.22, 2}, {0.5, 0.5, 1}, {0.24, 0.78, 2}, {0.76, 0.78, 0}};
    case 6:
      return {{0.28, 0.18, 2}, {0.72, 0.18, 2}, {0.28, 0.5, 1},
              {0.72, 0.5, 1},  {0.28, 0.82, 1}, {0.72, 0.82, 1}};
    case 7:
      return {{0.2, 0.12, 2}, {0.5, 0.25, 2}, {0.8, 0.38, 2}, {0.3, 0.62, 1},
              {0.7, 0.62, 1}, {0.3, 0.88, 1}, {0.7, 0.88, 1}};
    case 8:
      return {{0.28, 0.12, 0}, {0.72, 0.12, 0}, {0.28, 0.37, 0}, {0.72, 0.37, 0},
              {0.28, 0.63, 0}, {0.72, 0.63, 0}, {0.28, 0.88, 0}, {0.72, 0.88, 0}};
    case 9:
      return {{0.18, 0.17, 0}, {0.5, 0.17, 0},  {0.82, 0.17, 0}, {0.18, 0.5, 1}, {0.5, 0.5, 1},
              {0.82, 0.5, 1},  {0.18, 0.83, 2}, {0.5, 0.83, 2},  {0.82, 0.83, 2}};
    default:
      return {};
  }
}

void bamboo(QPainter& p, const QRectF& r, int n) {
  if (n == 1) {  // one tall cane with a red middle
    stick(p, r.center(), r.width() * 0.28, r.height() * 0.86, ink::tileGreen);
    p.setBrush(ink::red);
    p.drawEllipse(r.center(), r.width() * 0.1, r.width() * 0.1);
    return;
  }
  const auto marks = bambooMarks(n);
  // 5 has three columns because its red stick stands alone between the outer pairs; with that
  // column to itself it can overlap both rows in height, so two rows are enough.
  const int rows = (n == 7 || n == 9) ? 3 : 2;
  const int cols = n == 8 ? 4 : (n >= 5 ? 3 : 2);
  // The second limit keeps sticks slim when columns are few: two columns would give 0.21 of the
  // width, which is cut to 0.16, while three give 0.14.
  const double sw = std::min(r.width() / cols * 0.42, r.width() * 0.16);
  const double sh = r.height() / rows * 0.84;
  for (const Mark& m : marks)
    stick(p, QPointF(r.left() + m.x * r.width(), r.top() + m.y * r.height()), sw, sh,
          m.colour == 1 ? ink::red : ink::tileGreen);
}

void dots(QPainter& p, const QRectF& r, int n) {
  const QColor colours[3] = {ink::tileBlue, ink::red, ink::tileGreen};
  if (n == 1) {
    const double rad = std::min(r.width(), r.height()) * 0.44;
    dot(p, r.center(), rad, ink::tileGreen);
    // The red dot reaches 0.55 of the radius and the white of the green one 0.62, so a thin white
    // line parts the two colours.
    dot(p, r.center(), rad * 0.55, ink::red);
    return;
  }
  // 7 is a slanting row of three above two pairs, hence 3 across and 4 down. On 60 x 80 its radius
  // is min(20, 20) * 0.42 = 8.4.
  const int across = (n == 9 || n == 7 || n == 3) ? 3 : 2;
  const int down = n == 8 ? 4 : (n == 7 ? 4 : (n >= 5 ? 3 : 2));
  const double rad = std::min(r.width() / across, r.height() / down) * 0.42;
  for (const Mark& m : dotMarks(n))
    dot(p, QPointF(r.left() + m.x * r.width(), r.top() + m.y * r.height()), rad, colours[m.colour]);
}

// Faces 1 to 4 are the winds and 5 to 7 the dragons; face has to be in that range, as it picks the
// entry of names.
void honour(QPainter& p, const QRectF& r, int face) {
  static const char* names[] = {"东", "南", "西", "北", "中", "发", "白"};
  QColor colour = kInk;
  if (face == 5) colour = ink::red;
  if (face == 6) colour = ink::tileGreen;
  if (face == 7) {
    colour = ink::tileBlue;
    // The white dragon's frame.
    p.setPen(QPen(ink::tileBlue, std::max(1.0, r.width() * 0.05)));
    p.setBrush(Qt::NoBrush);
    p.drawRect(
        r.adjusted(r.width() * 0.08, r.height() * 0.08, -r.width() * 0.08, -r.height() * 0.08));
  }
  // The tighter of width and height sets the font size; face 7 gets less width so that its
  // character fits inside the frame.
  const double px = std::min(r.width() * (face == 7 ? 0.66 : 0.86), r.height() * 0.72);
  p.setFont(uiFont(px, true));
  p.setPen(colour);
  p.drawText(r, Qt::AlignCenter, QString::fromUtf8(names[face - 1]));
}

// n has to be 1 to 9. The boxes of the two characters overlap slightly, between 0.44 and 0.46 of
// the height.
void characters(QPainter& p, const QRectF& r, int n) {
  static const char* numerals[] = {"一", "二", "三", "四", "五", "六", "七", "八", "九"};
  const QRectF upper(r.left(), r.top(), r.width(), r.height() * 0.46);
  const QRectF lower(r.left(), r.top() + r.height() * 0.44, r.width(), r.height() * 0.56);
  p.setFont(uiFont(std::min(upper.width() * 0.8, upper.height() * 0.95), true));
  p.setPen(kInk);
  p.drawText(upper, Qt::AlignCenter, QString::fromUtf8(numerals[n - 1]));
  p.setFont(uiFont(std::min(lower.width() * 0.82, lower.height() * 0.9), true));
  p.setPen(ink::red);
  p.drawText(lower, Qt::AlignCenter, QString::fromUtf8("萬"));
}

// Draws the face of `code` upright in r.
void glyph(QPainter& p, const QRectF& r, int code) {
  // Each suit has one bit: 0x25 gives suit 2 and face 5, the five of bamboo. A suit without a case
  // leaves the tile blank.
  const int suit = (code >> 4) & 15, face = code & 15;
  switch (suit) {
    case 1:
      honour(p, r, face);
      break;
    case 2:
      bamboo(p, r, face);
      break;
    case 4:
      characters(p, r, face);
      break;
    case 8:
      dots(p, r, face);
      break;
    default:
      break;
  }
}

}  // namespace

QImage tileFace(int view, int code, int w, int h) {
  QImage img = canvas(w, h);
  QPainter p(&img);
  antialias(p);
  const bool standing = view == 4;
  // Wide tiles take a larger share of their smaller height, so the band looks equally thick beside
  // upright ones: 60 x 80 gives 10.4 pixels and 80 x 60 gives 10.8.
  const double t = standing ? h * 0.1 : (h > w ? h * 0.13 : h * 0.18);
  const QRectF face = body(p, w, h, standing ? 't' : 'b', t);
  // Draw the face upright in a rectangle of the turned size, turned into place.
  const int turn = turnOf(view);
  const bool sideways = turn == 90 || turn == 270;
  const double inset = std::min(face.width(), face.height()) * 0.08;
  const QRectF inner = face.adjusted(inset, inset, -inset, -inset);
  // A quarter turn swaps width and height: for an inner area of 60 x 40 the glyph is laid out in
  // 40 x 60, which the rotation fits onto it.
  const QSizeF upright = sideways ? QSizeF(inner.height(), inner.width()) : inner.size();
  p.save();
  // Rotation goes round the origin, so the origin has to be moved to the centre first and the
  // glyph's rectangle centred on it.
  p.translate(inner.center());
  p.rotate(turn);
  glyph(p, QRectF(QPointF(-upright.width() / 2, -upright.height() / 2), upright), code);
  p.restore();
  return img;
}

QImage tileBack(int view, bool standing, int w, int h) {
  QImage img = canvas(w, h);
  QPainter p(&img);
  antialias(p);
  const QRectF all(0.5, 0.5, w - 1, h - 1);
  const double r = std::min(w, h) * 0.14;
  p.setPen(QPen(QColor(30, 50, 30), 1));
  p.setBrush(kIvoryShade);
  p.drawRoundedRect(all, r, r);
  // The ivory layer shows on one side: below a lying tile, toward its owner for a standing one.
  QRectF green = all;
  // For 50 x 70 this is 8: a lying tile shows 8 pixels of ivory at the bottom, a standing one 4.8
  // at the side in views 1 and 3 and 4 at the top in the others.
  const double t = std::min(w, h) * 0.16;
  if (!standing)
    green.setBottom(all.bottom() - t);
  else if (view == 1)
    green.setLeft(all.left() + t * 0.6);
  else if (view == 3)
    green.setRight(all.right() - t * 0.6);
  else
    green.setTop(all.top() + t * 0.5);
  QLinearGradient g(green.topLeft(), green.bottomRight());
  g.setColorAt(0, kBack.lighter(130));
  g.setColorAt(1, kBack.darker(115));
  p.setPen(Qt::NoPen);
  p.setBrush(g);
  p.drawRoundedRect(green, r, r);
  // A faint engraved diamond.
  const QPointF c = green.center();
  // Measured from the green area, not the whole tile, so the diamond sits in the middle of the
  // visible back.
  const double dx = green.width() * 0.22, dy = green.height() * 0.22;
  p.setPen(QPen(QColor(255, 255, 255, 45), 1));
  p.setBrush(Qt::NoBrush);
  p.drawPolygon(QPolygonF() << QPointF(c.x(), c.y() - dy) << QPointF(c.x() + dx, c.y())
                            << QPointF(c.x(), c.y() + dy) << QPointF(c.x() - dx, c.y()));
  return img;
}

}  // namespace artgen
