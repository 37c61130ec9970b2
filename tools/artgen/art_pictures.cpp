/*
 * Paints small pictures, such as logos, dice, buttons, faces, badges and prizes, from plain shapes
 * and text. Each function makes a canvas of the asked size, paints it back to front with a
 * QPainter and returns it, so what is drawn later covers what came before and the order of steps
 * matters. The results depend on the arguments alone; no state is kept between calls. Both dice go
 * through dieBody and then pips, bubbleWord passes on to actionWord, and vipEmblem and
 * vipBackground place a picture made by vipBadge. Most measures are shares of the width or height,
 * while some, such as pen widths and corner radii, are fixed pixels.
 */
#include "art_pictures.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>
#include <numbers>

namespace artgen {
namespace {

// The order runs against the order of play so that compass can count seats downwards. Reordering
// these strings changes which wind every seat shows.
const char* kWinds[4] = {"北", "西", "南", "东"};  // by seat index

QString utf(const char* s) { return QString::fromUtf8(s); }

// Draws the pips of face n inside r. The row of the table is n itself, with an empty row 0, so n
// must lie in 0..6; 0 draws nothing.
void pips(QPainter& p, const QRectF& r, int n, double rad) {
  // Pip centres as shares of the rectangle, left to right and top to bottom. Rows shorter than six
  // are filled up with zeros, which the loop never reaches because it stops at n.
  static const double at[7][6][2] = {
      {},
      {{0.5, 0.5}},
      {{0.28, 0.28}, {0.72, 0.72}},
      {{0.25, 0.25}, {0.5, 0.5}, {0.75, 0.75}},
      {{0.28, 0.28}, {0.72, 0.28}, {0.28, 0.72}, {0.72, 0.72}},
      {{0.26, 0.26}, {0.74, 0.26}, {0.5, 0.5}, {0.26, 0.74}, {0.74, 0.74}},
      {{0.28, 0.22}, {0.72, 0.22}, {0.28, 0.5}, {0.72, 0.5}, {0.28, 0.78}, {0.72, 0.78}}};
  p.setPen(Qt::NoPen);
  // Faces 1 and 4 are red as on Chinese dice, the others near black. The single pip is also drawn
  // half as large again.
  p.setBrush(n == 1 || n == 4 ? ink::red : QColor(30, 30, 40));
  for (int i = 0; i < n; ++i)
    p.drawEllipse(QPointF(r.left() + at[n][i][0] * r.width(), r.top() + at[n][i][1] * r.height()),
                  n == 1 ? rad * 1.5 : rad, n == 1 ? rad * 1.5 : rad);
}

// Shaded from white at the top left to grey at the bottom right. The gradient lies in the
// painter's current coordinates, so it turns along with a tumbling die.
void dieBody(QPainter& p, const QRectF& r) {
  QLinearGradient g(r.topLeft(), r.bottomRight());
  g.setColorAt(0, Qt::white);
  g.setColorAt(1, QColor(214, 210, 200));
  p.setPen(QPen(QColor(90, 80, 70), 1));
  p.setBrush(g);
  p.drawRoundedRect(r, r.width() * 0.2, r.width() * 0.2);
}

}  // namespace

QImage logo(const QString& text, QColor ground, int w, int h) {
  QImage img = canvas(w, h);
  QPainter p(&img);
  antialias(p);
  QLinearGradient g(0, 0, 0, h);
  g.setColorAt(0, ground.lighter(130));
  g.setColorAt(1, ground);
  p.setPen(QPen(ground.darker(160), 1));
  p.setBrush(g);
  // The half pixel offset puts the one pixel outline on pixel centres, which keeps the straight
  // edges sharp. Radii of a third of the height give nearly round ends.
  p.drawRoundedRect(QRectF(0.5, 0.5, w - 1, h - 1), h / 3.0, h / 3.0);
  outlinedText(p, QRectF(4, 0, w - 8, h), text, Qt::white, ground.darker(200), h * 0.45);
  return img;
}

// Draws the wind disc as seen from seat ownIndex, which is expected in 0..3. The own wind stands
// at the bottom in red, the other three in gold.
QImage compass(int ownIndex, int size) {
  QImage img = canvas(size, size);
  QPainter p(&img);
  antialias(p);
  const QRectF r(1, 1, size - 2, size - 2);
  QRadialGradient g(r.center(), size / 2.0);
  g.setColorAt(0, ink::wood.lighter(150));
  g.setColorAt(1, ink::woodDark);
  p.setPen(QPen(ink::gold, 2));
  p.setBrush(g);
  p.drawEllipse(r);
  // The needle star.
  const QPointF c = r.center();
  const double s = size * 0.34;
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 230, 150, 120));
  // Two thin rhombi, one upright and one lying, form the four-pointed star. They are half
  // transparent and come before the winds, so the characters stay readable on top.
  p.drawPolygon(QPolygonF() << QPointF(c.x(), c.y() - s) << QPointF(c.x() + s * 0.16, c.y())
                            << QPointF(c.x(), c.y() + s) << QPointF(c.x() - s * 0.16, c.y()));
  p.drawPolygon(QPolygonF() << QPointF(c.x() - s, c.y()) << QPointF(c.x(), c.y() + s * 0.16)
                            << QPointF(c.x() + s, c.y()) << QPointF(c.x(), c.y() - s * 0.16));
  // Winds: own seat at the bottom, then left, top and right by the seat arithmetic.
  const double d = size * 0.34;
  // Places in the order bottom, left, top, right; k in the loop below walks through them in this
  // order.
  const QPointF at[4] = {
      {c.x(), c.y() + d}, {c.x() - d, c.y()}, {c.x(), c.y() - d}, {c.x() + d, c.y()}};
  for (int k = 0; k < 4; ++k) {
    // Adding 4 keeps the value positive before the remainder. With ownIndex 1 the places bottom,
    // left, top, right get seats 1, 0, 3, 2, that is 西, 北, 东, 南.
    const int seat = (ownIndex + 4 - k) % 4;
    const QRectF box(at[k].x() - size * 0.16, at[k].y() - size * 0.16, size * 0.32, size * 0.32);
    outlinedText(p, box, utf(kWinds[seat]), k == 0 ? QColor(255, 90, 60) : ink::gold,
                 QColor(40, 20, 8), size * 0.22);
  }
  return img;
}

// A die at rest showing n, which must be 1..6 for a real face. The pips get a slightly smaller
// rectangle than the body, which keeps them off the border.
QImage dieFace(int n, int size) {
  QImage img = canvas(size, size);
  QPainter p(&img);
  antialias(p);
  const QRectF r(1, 1, size - 2, size - 2);
  dieBody(p, r);
  pips(p, r.adjusted(2, 2, -2, -2), n, size * 0.08);
  return img;
}

// One frame of the rolling die. Every value is computed from the frame number, so the same frame
// gives the same picture; frame must not be negative, or the face number could leave 1..6.
QImage dieTumbling(int frame, int size) {
  QImage img = canvas(size, size);
  QPainter p(&img);
  antialias(p);
  // A die caught mid-roll: turned, squeezed along its flight, a hint of its next face.
  const double angle = frame * 37.0;
  // The squeeze swings between 0.60 and 0.96, so the die only gets flatter, never larger than its
  // square.
  const double squeeze = 0.78 + 0.18 * std::cos(frame * 1.3);
  p.translate(size / 2.0, size / 2.0);
  p.rotate(angle);
  // Scaling is set after the rotation, so Qt applies it first: the die is squeezed along its own
  // upright axis and then turned.
  p.scale(1.0, squeeze);
  // The diagonal of a square of 0.66 size is about 0.93 size, so the body fits the picture at any
  // angle.
  const double s = size * 0.66;
  const QRectF r(-s / 2, -s / 2, s, s);
  dieBody(p, r);
  // Steps of 5 modulo 6 visit every face once in six frames: frames 0 to 5 show 1, 6, 5, 4, 3, 2.
  pips(p, r.adjusted(1.5, 1.5, -1.5, -1.5), 1 + (frame * 5) % 6, size * 0.06);
  // Back to picture coordinates; otherwise the motion arc would be shifted, turned and squeezed
  // like the die.
  p.resetTransform();
  p.setPen(QPen(QColor(255, 255, 255, 120), 1.5));
  const double a = (angle + 200) * std::numbers::pi / 180;
  // Qt takes arc angles in sixteenths of a degree. The arc spans 50 degrees from angle + 200, so
  // frame 1 starts at 237. Arc angles count counterclockwise while rotate turns clockwise, so the
  // arc runs against the die.
  p.drawArc(QRectF(2, 2, size - 4, size - 4), int((a * 180 / std::numbers::pi) * 16), 50 * 16);
  return img;
}

// Draws a button face with a word in a round seal. The seal, its border and the word turn pale for
// Look::Disabled; the other looks differ only through what buttonFace paints.
QImage claimButton(const QString& word, Look look, Tone tone, int w, int h) {
  QImage img = canvas(w, h);
  QPainter p(&img);
  antialias(p);
  const QRectF r(0, 0, w, h);
  buttonFace(p, r, look, tone, 10);
  // A round seal behind the word.
  const QPointF c(w / 2.0, h * 0.46);
  // The seal is sized from the width alone and its centre lies a little above the middle, so it
  // needs a height of at least about 0.83 of the width to stay inside the picture.
  const double rad = w * 0.38;
  p.setPen(QPen(look == Look::Disabled ? QColor(200, 200, 200) : ink::gold, 2));
  p.setBrush(QColor(0, 0, 0, look == Look::Disabled ? 20 : 45));
  p.drawEllipse(c, rad, rad);
  const QColor text = look == Look::Disabled ? QColor(215, 215, 215) : QColor(255, 248, 225);
  outlinedText(p, QRectF(c.x() - rad, c.y() - rad, rad * 2, rad * 2), word, text,
               QColor(0, 0, 0, 150), rad * 1.25);
  return img;
}

// Draws a word in large letters with a dark red rim and a yellow to orange filling. The letters
// become a path, so that rim and filling follow exactly the same shape.
QImage actionWord(const QString& word, int w, int h) {
  QImage img = canvas(w, h);
  QPainter p(&img);
  antialias(p);
  // The smaller of the two limits wins, counting each character as one em wide. At 200 by 80 a
  // word of four characters gets min(56, 45) = 45 pixels, a single one 56. The lower bound of 1
  // avoids a division by zero for an empty word.
  const double px = std::min(h * 0.7, w * 0.9 / std::max<qsizetype>(1, word.size()));
  QPainterPath path;
  const QFont f = uiFont(px);
  const QFontMetricsF fm(f);
  const double tw = fm.horizontalAdvance(word);
  // addText wants the baseline, not the top. Half of height plus ascent minus descent puts the
  // middle of the line at the middle of the picture.
  path.addText((w - tw) / 2, (h + fm.ascent() - fm.descent()) / 2, f, word);
  // The rim goes first. The pen is centred on the outline, so the filling drawn afterwards covers
  // its inner half and about 0.07 px of rim remains; in the other order the rim would eat into the
  // strokes.
  p.setPen(QPen(QColor(110, 20, 10), px * 0.14, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(Qt::NoBrush);
  p.drawPath(path);
  QLinearGradient g(0, h * 0.2, 0, h * 0.8);
  g.setColorAt(0, QColor(255, 236, 130));
  g.setColorAt(1, QColor(236, 120, 30));
  p.setPen(Qt::NoPen);
  p.setBrush(g);
  p.drawPath(path);
  return img;
}

// The same drawing as actionWord, so a change there shows in the bubbles too.
QImage bubbleWord(const QString& word, int w, int h) { return actionWord(word, w, h); }

// Builds a portrait from index and sex, from the ground up to the face. Index must not be
// negative, since it picks the colours by remainder.
QImage avatar(int index, bool female, int w, int h) {
  QImage img = canvas(w, h);
  QPainter p(&img);
  antialias(p);
  const QColor grounds[10] = {{120, 170, 220}, {230, 180, 120}, {150, 200, 150}, {210, 150, 190},
                              {240, 210, 120}, {160, 160, 220}, {120, 200, 200}, {230, 150, 140},
                              {190, 190, 150}, {170, 140, 210}};
  const QColor skins[4] = {{250, 218, 190}, {238, 196, 160}, {214, 170, 130}, {248, 206, 178}};
  const QColor hairs[5] = {{40, 30, 25}, {90, 55, 30}, {30, 30, 40}, {140, 80, 40}, {60, 40, 60}};
  const QColor shirts[6] = {{200, 60, 50},  {50, 110, 190}, {40, 140, 90},
                            {230, 160, 40}, {120, 70, 160}, {60, 60, 70}};
  const QColor ground = grounds[index % 10];
  // The lists have different lengths, so the features change at different paces and a combination
  // comes back only after 60 indices. Index 7 takes ground 7, skin 3, hair 21 % 5 = 1 and shirt 1,
  // or shirt 3 for the female set.
  const QColor skin = skins[index % 4], hair = hairs[(index * 3) % 5];
  const QColor shirt = shirts[(index + (female ? 2 : 0)) % 6];
  QLinearGradient g(0, 0, 0, h);
  g.setColorAt(0, ground.lighter(120));
  g.setColorAt(1, ground.darker(115));
  p.setPen(QPen(ground.darker(160), 1));
  p.setBrush(g);
  p.drawRoundedRect(QRectF(0.5, 0.5, w - 1, h - 1), 8, 8);
  const double cx = w / 2.0, headR = w * 0.26, headY = h * 0.44;
  // Shoulders.
  p.setPen(Qt::NoPen);
  p.setBrush(shirt);
  // Reaches down to 1.12 h, beyond the picture, so the lower rounded corners are cut off and the
  // body seems to go on.
  p.drawRoundedRect(QRectF(cx - w * 0.36, h * 0.72, w * 0.72, h * 0.4), w * 0.2, w * 0.2);
  p.setBrush(skin);
  p.drawRect(QRectF(cx - w * 0.07, headY + headR * 0.7, w * 0.14, h * 0.1));
  // Long hair behind the head for the female set.
  p.setBrush(hair);
  // Must come after the neck and before the face: the face then covers the middle and the hair
  // shows only around it.
  if (female)
    p.drawRoundedRect(QRectF(cx - headR * 1.2, headY - headR * 1.05, headR * 2.4, headR * 2.6),
                      headR, headR);
  p.setBrush(skin);
  p.drawEllipse(QPointF(cx, headY), headR, headR * 1.08);
  // Hair on top, its cut varying with the index.
  p.setBrush(hair);
  QPainterPath top;
  // The path follows the crown from left to right with one curve and returns along the hairline
  // with the other, so it encloses the hair alone.
  top.moveTo(cx - headR * 1.02, headY - headR * 0.05);
  top.cubicTo(cx - headR * 1.1, headY - headR * 1.5, cx + headR * 1.1, headY - headR * 1.5,
              cx + headR * 1.02, headY - headR * 0.05);
  // Gives 0.25, 0.35 or 0.45. A larger value lifts the returning curve and leaves more of the
  // forehead free.
  const double fringe = 0.25 + 0.1 * (index % 3);
  top.cubicTo(cx + headR * 0.6, headY - headR * fringe * 3, cx - headR * 0.2,
              headY - headR * (0.2 + fringe), cx - headR * 1.02, headY - headR * 0.05);
  p.drawPath(top);
  if (female) {  // a hair clip
    p.setBrush(QColor(240, 90, 120));
    p.drawEllipse(QPointF(cx + headR * 0.7, headY - headR * 0.7), headR * 0.16, headR * 0.16);
  }
  // Eyes, cheeks and a smile.
  p.setBrush(QColor(40, 30, 30));
  p.drawEllipse(QPointF(cx - headR * 0.38, headY + headR * 0.05), headR * 0.1, headR * 0.13);
  p.drawEllipse(QPointF(cx + headR * 0.38, headY + headR * 0.05), headR * 0.1, headR * 0.13);
  p.setBrush(QColor(240, 140, 130, 110));
  p.drawEllipse(QPointF(cx - headR * 0.55, headY + headR * 0.38), headR * 0.16, headR * 0.1);
  p.drawEllipse(QPointF(cx + headR * 0.55, headY + headR * 0.38), headR * 0.16, headR * 0.1);
  p.setPen(QPen(QColor(150, 60, 50), std::max(1.0, w / 50.0), Qt::SolidLine, Qt::RoundCap));
  p.setBrush(Qt::NoBrush);
  // From 200 degrees over 140 counterclockwise is the lower part of the ellipse, which makes a
  // smile. The pen is at least one pixel wide, so the mouth stays visible in small pictures.
  p.drawArc(QRectF(cx - headR * 0.3, headY + headR * 0.2, headR * 0.6, headR * 0.4), 200 * 16,
            140 * 16);
  return img;
}

QImage stamp(const QString& word, QColor colour, int w, int h) {
  QImage img = canvas(w, h);
  QPainter p(&img);
  antialias(p);
  // The seal stands in the lower right of the picture, the rest is see-through: the picture's
  // corner lies at the right of the match name, and the seal right of the detail lines below it.
  const QRectF seal(w - 60, h - 44, 58, 42);
  // The origin moves to the middle of the seal first, so that the tilt turns it on the spot and
  // not around the picture's corner.
  p.translate(seal.center());
  p.rotate(-8);
  // The inset of 3 leaves room for the tilt: 52 by 36 turned by 8 degrees reaches about 28.3 by
  // 21.4 from the centre, which lies 31 and 23 pixels from the edges.
  const QRectF r(-seal.width() / 2 + 3, -seal.height() / 2 + 3, seal.width() - 6,
                 seal.height() - 6);
  p.setPen(QPen(colour, 2.5));
  p.setBrush(QColor(255, 250, 236));
  p.drawRoundedRect(r, 5, 5);
  p.setPen(QPen(colour, 1));
  p.drawRoundedRect(r.adjusted(3, 3, -3, -3), 3, 3);
  fittedText(p, r.adjusted(5, 3, -5, -3), word, colour, seal.height() * 0.5);
  return img;
}

// Uses a white ground in place of the canvas default, as darkTab does, and keeps the face one
// pixel away from the edges.
QImage captionlessButton(int w, int h, Look look, Tone tone) {
  QImage img = canvas(w, h, Qt::white);
  QPainter p(&img);
  antialias(p);
  buttonFace(p, QRectF(1, 1, w - 2, h - 2), look, tone, h / 2.5);
  return img;
}

// A dark tab under a light caption that the button draws itself; white outside (see-through).
QImage darkTab(int w, int h) {
  QImage img = canvas(w, h, Qt::white);
  QPainter p(&img);
  antialias(p);
  QLinearGradient g(0, 0, 0, h);
  g.setColorAt(0, QColor(84, 52, 26));
  g.setColorAt(1, QColor(44, 26, 12));
  p.setPen(QPen(ink::gold, 1.5));
  p.setBrush(g);
  p.drawRoundedRect(QRectF(1, 1, w - 2, h - 2), h / 2.5, h / 2.5);
  return img;
}

// The background of one list row; lit brightens the gradient, turns the border to the lighter gold
// and the dot red.
QImage matchRow(int w, int h, bool lit) {
  QImage img = canvas(w, h);
  QPainter p(&img);
  antialias(p);
  QLinearGradient g(0, 0, 0, h);
  // Dark, under the row's yellow name and white lines.
  g.setColorAt(0, lit ? QColor(128, 78, 34) : QColor(84, 52, 26));
  g.setColorAt(1, lit ? QColor(92, 52, 20) : QColor(52, 32, 16));
  p.setPen(QPen(lit ? ink::gold : ink::goldDark, 1));
  p.setBrush(g);
  p.drawRoundedRect(QRectF(0.5, 0.5, w - 1, h - 1), 6, 6);
  p.setBrush(lit ? ink::red : ink::wood);
  p.setPen(Qt::NoPen);
  // The dot stays 11 to 21 pixels from the left whatever the width, so text laid over the row has
  // to start to the right of it.
  p.drawEllipse(QPointF(16, h / 2.0), 5, 5);
  return img;
}

// A strip with one arrow at each end. lit is 1 for the left arrow and 2 for the right; any other
// value, such as 0, lights neither.
QImage pagerStrip(int w, int h, int lit) {
  QImage img = canvas(w, h);
  QPainter p(&img);
  antialias(p);
  p.setPen(QPen(ink::woodDark, 1));
  p.setBrush(ink::paperEdge);
  p.drawRoundedRect(QRectF(0.5, 0.5, w - 1, h - 1), h / 2.0, h / 2.0);
  for (int side = 1; side <= 2; ++side) {
    // Both arrows keep the same distance from their own end. At 100 by 20 the centres are x = 16
    // and 84, with tips at 10.4 and 89.6.
    const double cx = side == 1 ? h * 0.8 : w - h * 0.8, cy = h / 2.0, s = h * 0.28;
    p.setPen(Qt::NoPen);
    p.setBrush(lit == side ? ink::red : ink::wood);
    const double dir = side == 1 ? -1 : 1;
    p.drawPolygon(QPolygonF() << QPointF(cx + dir * s, cy) << QPointF(cx - dir * s * 0.8, cy - s)
                              << QPointF(cx - dir * s * 0.8, cy + s));
  }
  return img;
}

QImage toggleTab(int w, int h, bool expanded, Look look) {
  QImage img = canvas(w, h);
  QPainter p(&img);
  antialias(p);
  buttonFace(p, QRectF(0, 0, w, h), look, Tone::Gold, 5);
  const double cx = w / 2.0, cy = h / 2.0, s = w * 0.25;
  p.setPen(Qt::NoPen);
  p.setBrush(ink::woodDark);
  // A factor of 1 puts the tip to the right, -1 mirrors the whole triangle to the left.
  const double dir = expanded ? 1 : -1;  // points the way the panel moves
  p.drawPolygon(QPolygonF() << QPointF(cx + dir * s, cy) << QPointF(cx - dir * s, cy - s * 1.4)
                            << QPointF(cx - dir * s, cy + s * 1.4));
  return img;
}

// Only Look::Hover changes the picture, by a lighter yellow; the other looks share one drawing.
QImage smileyButton(int w, int h, Look look) {
  QImage img = canvas(w, h);
  QPainter p(&img);
  antialias(p);
  const QRectF r(1, 1, w - 2, h - 2);
  p.setPen(QPen(QColor(150, 100, 0), 1));
  p.setBrush(look == Look::Hover ? QColor(255, 226, 80) : QColor(250, 200, 40));
  p.drawEllipse(r);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(80, 40, 0));
  p.drawEllipse(QPointF(w * 0.36, h * 0.4), w * 0.07, h * 0.09);
  p.drawEllipse(QPointF(w * 0.64, h * 0.4), w * 0.07, h * 0.09);
  p.setPen(QPen(QColor(80, 40, 0), 1.2));
  p.setBrush(Qt::NoBrush);
  p.drawArc(QRectF(w * 0.28, h * 0.38, w * 0.44, h * 0.36), 200 * 16, 140 * 16);
  return img;
}

QImage phraseButton(int w, int h, Look look) {
  QImage img = canvas(w, h);
  QPainter p(&img);
  antialias(p);
  QPainterPath path;
  path.addRoundedRect(QRectF(1, 1, w - 2, h * 0.72), 5, 5);
  // The tail starts at 0.7 h, slightly inside the bubble, so the two shapes overlap and can merge.
  path.moveTo(w * 0.25, h * 0.7);
  path.lineTo(w * 0.2, h - 1);
  path.lineTo(w * 0.45, h * 0.7);
  p.setPen(QPen(QColor(20, 70, 130), 1));
  p.setBrush(look == Look::Hover ? QColor(120, 180, 250) : QColor(70, 140, 220));
  // simplified joins bubble and tail into one outline. Without it the border would cross between
  // them, and the default odd-even rule would leave their overlap unfilled.
  p.drawPath(path.simplified());
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::white);
  for (int i = 0; i < 3; ++i) p.drawEllipse(QPointF(w * (0.3 + 0.2 * i), h * 0.37), 1.8, 1.8);
  return img;
}

QImage cigaretteIcon(int w, int h, Look look) {
  QImage img = canvas(w, h);
  QPainter p(&img);
  antialias(p);
  p.translate(w / 2.0, h / 2.0);
  // A negative angle turns counterclockwise, so the left end with the glowing tip sinks to the
  // lower left and the filter end rises.
  p.rotate(-30);
  const double len = w * 0.9, th = h * 0.22;
  p.setPen(QPen(QColor(120, 100, 80), 0.8));
  p.setBrush(QColor(250, 250, 245));
  p.drawRect(QRectF(-len / 2, -th / 2, len * 0.72, th));
  p.setBrush(QColor(220, 140, 60));
  p.drawRect(QRectF(-len / 2 + len * 0.72, -th / 2, len * 0.28, th));
  p.setPen(Qt::NoPen);
  p.setBrush(look == Look::Hover ? QColor(255, 90, 40) : QColor(220, 60, 30));
  p.drawEllipse(QPointF(-len / 2, 0), th * 0.45, th * 0.5);
  return img;
}

QImage placeholder(int w, int h) {
  QImage img = canvas(w, h, QColor(245, 240, 230));
  QPainter p(&img);
  antialias(p);
  p.setPen(QPen(ink::paperEdge.darker(130), 1, Qt::DashLine));
  p.drawRect(QRectF(1.5, 1.5, w - 3, h - 3));
  p.setPen(Qt::NoPen);
  p.setBrush(ink::paperEdge);
  p.drawRoundedRect(QRectF(w * 0.22, h * 0.32, w * 0.56, h * 0.4), 3, 3);
  // The disc repeats the canvas colour and so looks like a hole in the shape; change both values
  // together. Its two radii come from the width, which keeps it round in any format.
  p.setBrush(QColor(245, 240, 230));
  p.drawEllipse(QPointF(w * 0.5, h * 0.52), w * 0.12, w * 0.12);
  return img;
}

QImage vipBadge(int level, int frame, int w, int h) {
  QImage img = canvas(w, h);
  QPainter p(&img);
  antialias(p);
  const QColor tones[7] = {
      {},           {150, 160, 170}, {80, 170, 90}, {60, 130, 220}, {160, 80, 210}, {230, 140, 30},
      {220, 40, 40}};
  // The clamp keeps the lookup within 1..6, past the empty entry 0. The caption below uses the
  // level unclamped, so level 9 would read V9 in the colour of 6.
  const QColor c = tones[std::clamp(level, 1, 6)];
  // A shield with the level; a light sweep crosses it from frame to frame.
  QPainterPath shield;
  shield.moveTo(w * 0.5, h - 1);
  shield.cubicTo(w * 0.1, h * 0.75, w * 0.06, h * 0.4, w * 0.08, h * 0.12);
  shield.lineTo(w * 0.5, 1);
  shield.lineTo(w * 0.92, h * 0.12);
  shield.cubicTo(w * 0.94, h * 0.4, w * 0.9, h * 0.75, w * 0.5, h - 1);
  QLinearGradient g(0, 0, 0, h);
  g.setColorAt(0, c.lighter(150));
  g.setColorAt(1, c.darker(130));
  p.setPen(QPen(ink::gold, 1.5));
  p.setBrush(g);
  p.drawPath(shield);
  // Frame 0 is the plain badge. The light stands at 0.4 of the width in frame 1 and at 0.7 in
  // frame 2, twelve pixels wide and fading to both sides.
  if (frame > 0) {
    // The clip holds the light inside the shield; restoring drops it again before the level is
    // written. The text comes last, so the light does not wash over it.
    p.save();
    p.setClipPath(shield);
    const double x = w * (0.1 + 0.3 * frame);
    QLinearGradient s(x - 6, 0, x + 6, 0);
    s.setColorAt(0, QColor(255, 255, 255, 0));
    s.setColorAt(0.5, QColor(255, 255, 255, 170));
    s.setColorAt(1, QColor(255, 255, 255, 0));
    p.fillRect(QRectF(x - 6, 0, 12, h), s);
    p.restore();
  }
  outlinedText(p, QRectF(0, h * 0.12, w, h * 0.7), QStringLiteral("V%1").arg(level), Qt::white,
               c.darker(200), h * 0.42);
  return img;
}

QImage vipEmblem(int level, int w, int h) {
  QImage img = canvas(w, h);
  QPainter p(&img);
  antialias(p);
  // Frame 2 freezes the light at 0.7 of the width. The badge is drawn at 82 by 70 and then scaled,
  // so it keeps its proportions only if w and h have that ratio.
  const QImage small = vipBadge(level, 2, 82, 70);
  p.drawImage(QRectF(w * 0.2, h * 0.06, w * 0.6, h * 0.6), small);
  outlinedText(p, QRectF(0, h * 0.66, w, h * 0.18), utf("VIP 会员"), ink::gold, ink::woodDark,
               h * 0.12);
  outlinedText(p, QRectF(0, h * 0.82, w, h * 0.14), QStringLiteral("LV.%1").arg(level), Qt::white,
               ink::woodDark, h * 0.09);
  return img;
}

QImage vipBackground(int level, int w, int h) {
  // Level 0 stands for no membership: the title invites to open one and no badge is drawn. Higher
  // levels get their number in the title and the badge without light.
  QImage img = panel(w, h, level == 0 ? utf("开通VIP会员") : utf("VIP%1 会员").arg(level), 34);
  QPainter p(&img);
  antialias(p);
  if (level > 0)
    p.drawImage(QRectF(w * 0.35, h * 0.3, w * 0.3, h * 0.3), vipBadge(level, 0, 82, 70));
  return img;
}

// Jade prizes: generic goods drawn from simple shapes, on a white card.
QImage prize(int index, int w, int h) {
  QImage img = canvas(w, h, Qt::white);
  QPainter p(&img);
  antialias(p);
  const QRectF r(w * 0.12, h * 0.12, w * 0.76, h * 0.76);
  auto card = [&](QColor c, const QString& mark) {
    p.setPen(QPen(c.darker(150), 1));
    p.setBrush(c);
    p.drawRoundedRect(QRectF(r.left(), r.top() + r.height() * 0.18, r.width(), r.height() * 0.64),
                      6, 6);
    fittedText(p, QRectF(r.left() + 4, r.top() + r.height() * 0.3, r.width() - 8, r.height() * 0.4),
               mark, Qt::white, 16);
  };
  // The lid overlaps the body and sticks out three pixels on both sides. The ribbon comes last and
  // runs from the top of the lid to the bottom, 0.18 + 0.82 of the height.
  auto box = [&](QColor c, QColor ribbon) {
    p.setPen(QPen(c.darker(150), 1));
    p.setBrush(c);
    p.drawRect(QRectF(r.left(), r.top() + r.height() * 0.3, r.width(), r.height() * 0.7));
    p.drawRect(QRectF(r.left() - 3, r.top() + r.height() * 0.18, r.width() + 6, r.height() * 0.16));
    p.setBrush(ribbon);
    p.setPen(Qt::NoPen);
    p.drawRect(QRectF(r.center().x() - 4, r.top() + r.height() * 0.18, 8, r.height() * 0.82));
  };
  // wr and hr are shares of r. The body stands on the lower edge of r; the door leaves the right
  // 30 percent free, and the three knobs sit in the middle of that strip.
  auto appliance = [&](QColor c, double wr, double hr, bool door) {
    const QRectF a(r.center().x() - r.width() * wr / 2, r.bottom() - r.height() * hr,
                   r.width() * wr, r.height() * hr);
    p.setPen(QPen(c.darker(160), 1));
    p.setBrush(c);
    p.drawRoundedRect(a, 4, 4);
    if (door) {
      p.setBrush(QColor(60, 70, 80));
      p.drawRoundedRect(a.adjusted(4, 4, -a.width() * 0.3, -4), 2, 2);
      p.setBrush(QColor(200, 200, 200));
      for (int i = 0; i < 3; ++i)
        p.drawEllipse(
            QPointF(a.right() - a.width() * 0.15, a.top() + a.height() * (0.25 + 0.25 * i)), 2.5,
            2.5);
    }
  };
  // A dark case with a blue glass, thicker below than above. It returns the case rectangle so that
  // the caller can attach parts to it, as the television does with its stand.
  auto screen = [&](double wr, double hr, double radius) {
    const QRectF s(r.center().x() - r.width() * wr / 2, r.center().y() - r.height() * hr / 2,
                   r.width() * wr, r.height() * hr);
    p.setPen(QPen(QColor(20, 20, 20), 1));
    p.setBrush(QColor(40, 40, 46));
    p.drawRoundedRect(s, radius, radius);
    QLinearGradient g(s.topLeft(), s.bottomRight());
    g.setColorAt(0, QColor(120, 190, 255));
    g.setColorAt(1, QColor(30, 80, 160));
    p.setBrush(g);
    p.drawRoundedRect(s.adjusted(3, 5, -3, -7), radius / 2, radius / 2);
    return s;
  };
  // Indices 0 and 1 share one picture, as do 8 and 9; 12 and 13 differ in colours only.
  switch (index) {
    case 0:
    case 1:
      card(QColor(40, 130, 220), utf("充值卡"));
      break;
    case 2: {  // pressure cooker
      p.setPen(QPen(QColor(90, 90, 100), 1));
      p.setBrush(QColor(200, 205, 215));
      p.drawRoundedRect(
          QRectF(r.left() + 6, r.top() + r.height() * 0.35, r.width() - 12, r.height() * 0.62), 10,
          10);
      p.setBrush(QColor(60, 60, 70));
      // The lid overlaps the upper edge of the pot and the knob overlaps the lid, so no gap shows
      // between the parts.
      p.drawEllipse(
          QRectF(r.left() + 2, r.top() + r.height() * 0.22, r.width() - 4, r.height() * 0.22));
      p.drawRect(QRectF(r.center().x() - 4, r.top() + r.height() * 0.08, 8, r.height() * 0.16));
      break;
    }
    case 3:
      appliance(QColor(235, 235, 240), 1.0, 0.62, true);
      break;  // microwave
    case 4:
      screen(0.8, 1.0, 6);
      break;   // tablet
    case 5: {  // television
      const QRectF s = screen(1.0, 0.7, 3);
      p.setBrush(QColor(40, 40, 46));
      // The stand hangs at the lower edge of the case. The case fills only the middle 70 percent
      // of the height, which leaves room for it.
      p.drawRect(QRectF(s.center().x() - 10, s.bottom(), 20, 6));
      break;
    }
    case 6:
      screen(0.5, 1.0, 6);
      break;  // mobile phone
    case 7:
      card(QColor(230, 120, 30), utf("游戏卡"));
      break;  // game card
    case 8:
    case 9:
      card(QColor(40, 160, 90), utf("充值卡"));
      break;
    case 10:
      card(QColor(150, 70, 190), utf("游戏卡"));
      break;
    case 11:
      card(QColor(240, 150, 40), utf("代金券"));
      break;  // snack voucher
    case 12:
      box(QColor(220, 60, 50), QColor(250, 210, 80));
      break;
    case 13:
      box(QColor(190, 40, 90), QColor(250, 230, 140));
      break;
    case 14: {  // vacuum cup
      p.setPen(QPen(QColor(100, 100, 110), 1));
      QLinearGradient g(r.left(), 0, r.right(), 0);
      g.setColorAt(0, QColor(150, 155, 165));
      // The brightest stop lies left of the middle and both edges are darker, which makes the flat
      // shape look round.
      g.setColorAt(0.4, QColor(240, 240, 245));
      g.setColorAt(1, QColor(130, 135, 145));
      p.setBrush(g);
      p.drawRoundedRect(
          QRectF(r.center().x() - r.width() * 0.22, r.top() + 4, r.width() * 0.44, r.height() - 4),
          6, 6);
      p.setBrush(QColor(60, 60, 70));
      p.drawRect(QRectF(r.center().x() - r.width() * 0.22, r.top() + 4, r.width() * 0.44, 10));
      break;
    }
    case 15: {  // electric kettle
      p.setPen(QPen(QColor(100, 100, 110), 1));
      p.setBrush(QColor(235, 235, 240));
      QPainterPath k;
      k.moveTo(r.left() + r.width() * 0.2, r.bottom());
      k.lineTo(r.left() + r.width() * 0.28, r.top() + r.height() * 0.2);
      k.lineTo(r.left() + r.width() * 0.72, r.top() + r.height() * 0.2);
      k.lineTo(r.left() + r.width() * 0.8, r.bottom());
      k.closeSubpath();
      p.drawPath(k);
      p.setBrush(Qt::NoBrush);
      p.setPen(QPen(QColor(60, 60, 70), 4));
      // From -90 degrees over 180 counterclockwise is the right half of the ellipse, the handle.
      p.drawArc(QRectF(r.right() - r.width() * 0.3, r.top() + r.height() * 0.3, r.width() * 0.3,
                       r.height() * 0.45),
                -90 * 16, 180 * 16);
      p.setPen(Qt::NoPen);
      p.setBrush(QColor(60, 60, 70));
      p.drawRect(QRectF(r.left() + r.width() * 0.15, r.bottom() - 6, r.width() * 0.7, 6));
      break;
    }
    case 16: {  // telephone set
      p.setPen(QPen(QColor(120, 20, 20), 1));
      p.setBrush(QColor(200, 50, 40));
      p.drawRoundedRect(QRectF(r.left(), r.top() + r.height() * 0.4, r.width(), r.height() * 0.6),
                        8, 8);
      p.drawRoundedRect(
          QRectF(r.left() - 2, r.top() + r.height() * 0.15, r.width() + 4, r.height() * 0.2), 8, 8);
      p.setBrush(Qt::white);
      for (int i = 0; i < 9; ++i)
        p.drawEllipse(QPointF(r.left() + r.width() * (0.3 + 0.2 * (i % 3)),
                              r.top() + r.height() * (0.55 + 0.13 * (i / 3))),
                      2.5, 2.5);
      break;
    }
    default: {  // flash disk, USB stick
      // Indices 17 and 18 and any unknown index end up here in orange; only 19 is blue.
      const bool stick = index == 19;
      p.setPen(QPen(QColor(60, 60, 70), 1));
      p.setBrush(stick ? QColor(40, 120, 200) : QColor(230, 120, 30));
      // Drawn around the origin and tilted there. The transform is not undone, so anything painted
      // after the switch would be tilted as well.
      p.translate(r.center());
      p.rotate(-35);
      p.drawRoundedRect(
          QRectF(-r.width() * 0.18, -r.height() * 0.3, r.width() * 0.36, r.height() * 0.6), 5, 5);
      p.setBrush(QColor(200, 200, 205));
      p.drawRect(
          QRectF(-r.width() * 0.12, -r.height() * 0.48, r.width() * 0.24, r.height() * 0.18));
      break;
    }
  }
  return img;
}

// Returns the six frames of emoticon n, meant to be shown in a loop. Numbers 1 to 17 have their
// own case; every other value gives the thumbs up.
std::vector<QImage> emoticon(int n, int size) {
  const int frames = 6;
  std::vector<QImage> out;
  for (int f = 0; f < frames; ++f) {
    QImage img = canvas(size, size);
    QPainter p(&img);
    antialias(p);
    // One sine wave over the six frames: 0, 0.87, 0.87, 0, -0.87, -0.87. Movements built on it
    // pass smoothly from the last frame to the first; those built on f jump back.
    const double phase = std::sin(f * 2 * std::numbers::pi / frames);
    // Pixel measures multiplied by s are meant for a picture of 85 pixels and grow with the size.
    const double s = size / 85.0;
    // All features are placed relative to c, so moving it moves the whole face. At size 85 the
    // bounce is about 2.6 pixels each way.
    QPointF c(size / 2.0, size / 2.0 + (n == 4 || n == 13 ? phase * 3 * s : 0));
    if (n == 9) c.rx() += phase * 4 * s;  // shakes its head
    const double R = size * 0.4;
    QRadialGradient g(c - QPointF(R * 0.3, R * 0.4), R * 1.4);
    const bool angry = n == 5, sick = n == 12;
    g.setColorAt(0, angry  ? QColor(255, 150, 120)
                    : sick ? QColor(200, 240, 170)
                           : QColor(255, 238, 120));
    g.setColorAt(1, angry  ? QColor(220, 60, 40)
                    : sick ? QColor(120, 190, 100)
                           : QColor(245, 180, 30));
    p.setPen(QPen(QColor(150, 90, 10), 1.5 * s));
    p.setBrush(g);
    p.drawEllipse(c, R, R);
    // dx is the offset from the middle in radii and open the height, 1 being a normal eye. The
    // lower bound of 0.08 leaves a closed eye visible as a thin line.
    auto eye = [&](double dx, double open) {
      const QPointF e(c.x() + dx * R, c.y() - R * 0.2);
      p.setPen(Qt::NoPen);
      p.setBrush(QColor(60, 30, 10));
      p.drawEllipse(e, R * 0.1, R * 0.16 * std::max(0.08, open));
    };
    // Above an opening of 0.05 the mouth is a filled half ellipse, otherwise a single line. A
    // smile takes the lower half of the ellipse, a frown the upper half.
    auto mouth = [&](double width, double open, bool smile) {
      p.setPen(QPen(QColor(110, 40, 10), 2 * s, Qt::SolidLine, Qt::RoundCap));
      p.setBrush(open > 0.05 ? QColor(170, 40, 30) : Qt::NoBrush);
      const QRectF m(c.x() - R * width / 2, c.y() + R * 0.15, R * width, R * (0.2 + open));
      if (open > 0.05)
        p.drawChord(m, smile ? 180 * 16 : 0, 180 * 16);
      else
        p.drawArc(m, smile ? 200 * 16 : 20 * 16, 140 * 16);
    };
    // The eyes close in the fourth frame only. Just the cases that pass blink on use it.
    const double blink = f == 3 ? 0.1 : 1.0;
    switch (n) {
      case 1:
        eye(-0.35, blink);
        eye(0.35, blink);
        mouth(0.7, 0, true);
        break;  // smile
      case 2:
        eye(-0.35, 0.2);
        eye(0.35, 0.2);
        mouth(0.8, 0.35 + 0.2 * phase, true);
        break;   // laugh
      case 3: {  // cry
        eye(-0.35, 0.3);
        eye(0.35, 0.3);
        mouth(0.5, 0, false);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(80, 160, 255));
        // The tears start just below the centre, fall a tenth of the radius per frame and start
        // again at the top when the loop repeats.
        const double y = c.y() + R * (0.05 + 0.1 * f);
        p.drawEllipse(QPointF(c.x() - R * 0.35, y), R * 0.07, R * 0.11);
        p.drawEllipse(QPointF(c.x() + R * 0.35, y), R * 0.07, R * 0.11);
        break;
      }
      case 4:
        eye(-0.35, 1);
        eye(0.35, 1);
        mouth(0.4, 0.25, true);
        break;   // bounce
      case 5: {  // angry
        eye(-0.35, 0.8);
        eye(0.35, 0.8);
        mouth(0.6, 0, false);
        p.setPen(QPen(QColor(90, 20, 10), 2.5 * s));
        p.drawLine(QPointF(c.x() - R * 0.55, c.y() - R * 0.5),
                   QPointF(c.x() - R * 0.15, c.y() - R * 0.35));
        p.drawLine(QPointF(c.x() + R * 0.55, c.y() - R * 0.5),
                   QPointF(c.x() + R * 0.15, c.y() - R * 0.35));
        break;
      }
      case 6: {  // sweat
        eye(-0.35, 0.6);
        eye(0.35, 0.6);
        mouth(0.5, 0, false);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(120, 190, 255));
        p.drawEllipse(QPointF(c.x() + R * 0.75, c.y() - R * 0.5 + f * 2 * s), R * 0.1, R * 0.15);
        break;
      }
      case 7: {  // love
        mouth(0.6, 0, true);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(230, 40, 70));
        // The hearts stand in for the eyes and pulse between about 0.87 and 1.13 of their size.
        const double k = 1.0 + 0.15 * phase;
        for (double dx : {-0.35, 0.35}) {
          const QPointF e(c.x() + dx * R, c.y() - R * 0.2);
          QPainterPath h;
          const double a = R * 0.14 * k;
          // Starts at the lower tip, climbs around the left lobe to the notch and returns around
          // the right lobe.
          h.moveTo(e.x(), e.y() + a);
          h.cubicTo(e.x() - a * 2, e.y() - a * 0.5, e.x() - a * 0.6, e.y() - a * 1.8, e.x(),
                    e.y() - a * 0.6);
          h.cubicTo(e.x() + a * 0.6, e.y() - a * 1.8, e.x() + a * 2, e.y() - a * 0.5, e.x(),
                    e.y() + a);
          p.drawPath(h);
        }
        break;
      }
      case 8: {  // sleepy
        eye(-0.35, 0.08);
        eye(0.35, 0.08);
        mouth(0.3, 0.1, false);
        outlinedText(p, QRectF(c.x() + R * 0.3, c.y() - R * (1.1 + 0.1 * f), R, R * 0.6), "Z",
                     QColor(80, 120, 220), Qt::white, R * 0.4);
        break;
      }
      case 9:
        eye(-0.35, 1);
        eye(0.35, 1);
        mouth(0.5, 0, false);
        break;  // no, no
      case 10:
        eye(-0.35, 1.3);
        eye(0.35, 1.3);
        mouth(0.3, 0.35, true);
        break;    // surprised
      case 11: {  // cool
        mouth(0.6, 0, true);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(30, 30, 40));
        p.drawRoundedRect(QRectF(c.x() - R * 0.7, c.y() - R * 0.35, R * 0.62, R * 0.32), 4, 4);
        p.drawRoundedRect(QRectF(c.x() + R * 0.08, c.y() - R * 0.35, R * 0.62, R * 0.32), 4, 4);
        p.setBrush(QColor(255, 255, 255, 150));
        // The glint moves a tenth of the radius per frame from left to right over the left glass.
        p.drawRect(QRectF(c.x() - R * (0.6 - 0.1 * f), c.y() - R * 0.32, R * 0.08, R * 0.26));
        break;
      }
      case 12:
        eye(-0.35, 0.3);
        eye(0.35, 0.3);
        // The opening swings around the limit used by mouth: frames 1 and 2 reach about 0.09 and
        // get a filled mouth, the others stay at or below 0.05 and get a line.
        mouth(0.5, 0.05 + 0.05 * phase, false);
        break;  // sick
      case 13:
        eye(-0.35, blink);
        eye(0.35, 0.08);
        mouth(0.6, 0, true);
        break;    // wink
      case 14: {  // tongue
        eye(-0.35, 1);
        eye(0.35, 1);
        mouth(0.6, 0, true);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(240, 100, 110));
        p.drawEllipse(QPointF(c.x(), c.y() + R * (0.45 + 0.05 * phase)), R * 0.16, R * 0.2);
        break;
      }
      case 15: {  // shy
        eye(-0.35, 0.5);
        eye(0.35, 0.5);
        mouth(0.3, 0, true);
        p.setPen(Qt::NoPen);
        // The opacity swings between 69 and 171, well inside the 0..255 that QColor accepts.
        p.setBrush(QColor(250, 100, 110, 120 + int(60 * phase)));
        p.drawEllipse(QPointF(c.x() - R * 0.55, c.y() + R * 0.15), R * 0.2, R * 0.12);
        p.drawEllipse(QPointF(c.x() + R * 0.55, c.y() + R * 0.15), R * 0.2, R * 0.12);
        break;
      }
      case 16: {  // dizzy
        p.setPen(QPen(QColor(60, 30, 10), 1.6 * s));
        p.setBrush(Qt::NoBrush);
        for (double dx : {-0.35, 0.35}) {
          // Each eye needs its own saved state; without the restore the second eye and the mouth
          // would be shifted and turned as well.
          p.save();
          p.translate(c.x() + dx * R, c.y() - R * 0.2);
          // Six steps of 60 degrees make a full turn, so the loop has no jump. The missing quarter
          // of the circle makes the turning visible.
          p.rotate(f * 60);
          p.drawArc(QRectF(-R * 0.15, -R * 0.15, R * 0.3, R * 0.3), 0, 270 * 16);
          p.restore();
        }
        mouth(0.4, 0.1, false);
        break;
      }
      case 17: {  // applause: two hands meeting
        eye(-0.35, 1);
        eye(0.35, 1);
        mouth(0.6, 0.2, true);
        p.setPen(QPen(QColor(150, 90, 10), 1));
        p.setBrush(QColor(255, 220, 160));
        // Half the distance between the hands, from about 0.17 to 0.38 of the radius. Each hand is
        // 0.2 wide to either side, so they overlap at the smallest gap and seem to clap.
        const double gap = R * (0.15 + 0.25 * (phase + 1) / 2);
        p.drawEllipse(QPointF(c.x() - gap, c.y() + R * 0.85), R * 0.2, R * 0.14);
        p.drawEllipse(QPointF(c.x() + gap, c.y() + R * 0.85), R * 0.2, R * 0.14);
        break;
      }
      default: {  // 18: thumbs up
        eye(-0.35, blink);
        eye(0.35, blink);
        mouth(0.6, 0, true);
        p.setPen(QPen(QColor(150, 90, 10), 1));
        p.setBrush(QColor(255, 220, 160));
        // A higher phase gives a smaller y and lifts the hand. Fist and thumb both hang on y, and
        // the thumb reaches slightly into the fist, so they move as one.
        const double y = c.y() + R * (0.7 - 0.05 * phase);
        p.drawRoundedRect(QRectF(c.x() + R * 0.45, y, R * 0.4, R * 0.35), 4, 4);
        p.drawRoundedRect(QRectF(c.x() + R * 0.5, y - R * 0.3, R * 0.14, R * 0.34), 3, 3);
        break;
      }
    }
    out.push_back(img);
  }
  return out;
}

}  // namespace artgen
