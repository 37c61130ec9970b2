/*
 * Paints the shared building blocks: text, button faces, arrows, crosses, panels and cloth.
 * Functions that return an image make a transparent canvas, turn on smoothing and then draw from
 * the back to the front, since later strokes cover earlier ones. Functions that take a painter
 * draw with its current render hints and leave their own pen, brush or font set, so a caller must
 * choose its own again before drawing more.
 */
#include "paint_kit.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>

namespace artgen {
namespace {

struct ToneColours {
  QColor top, bottom, edge, text;
};

// The look is applied after the tone. Hover brightens only the two face colours, the lower one
// more, while Disabled replaces all four, so the tone no longer matters.
ToneColours coloursOf(Tone tone, Look look) {
  ToneColours c;
  switch (tone) {
    case Tone::Warm:
      c = {{236, 104, 52}, {176, 48, 22}, {110, 26, 10}, {255, 246, 220}};
      break;
    case Tone::Jade:
      c = {{82, 190, 128}, {24, 120, 70}, {12, 70, 40}, {250, 255, 240}};
      break;
    case Tone::Gold:
      c = {{252, 222, 130}, {208, 150, 40}, {130, 84, 14}, {90, 44, 8}};
      break;
    case Tone::Blue:
      c = {{92, 150, 228}, {34, 84, 168}, {18, 44, 100}, {245, 250, 255}};
      break;
    case Tone::Wood:
      c = {{170, 110, 60}, {110, 62, 28}, {62, 32, 12}, {255, 236, 190}};
      break;
  }
  if (look == Look::Hover) {
    c.top = c.top.lighter(118);
    c.bottom = c.bottom.lighter(125);
  } else if (look == Look::Disabled) {
    // One grey for every family, dark enough for a light caption.
    c = {QColor(172, 172, 172), QColor(118, 118, 118), QColor(84, 84, 84), QColor(236, 236, 236)};
  }
  return c;
}

}  // namespace

QFont uiFont(double pixelSize, bool bold) {
  QFont f(kFontFamily);
  // Qt needs a whole pixel size above zero, so the size is rounded and held at 1 or more: 12.48
  // becomes 12.
  f.setPixelSize(std::max(1, static_cast<int>(pixelSize + 0.5)));
  f.setBold(bold);
  f.setHintingPreference(QFont::PreferNoHinting);
  f.setStyleStrategy(QFont::PreferAntialias);
  return f;
}

// A new QImage holds undefined pixels, so the fill is needed even for a transparent canvas.
QImage canvas(int w, int h, QColor fill) {
  QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
  img.fill(fill);
  return img;
}

// Hints belong to the painter, not the image, so each new painter needs this call.
void antialias(QPainter& p) {
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
}

void fittedText(QPainter& p, const QRectF& r, const QString& text, QColor colour, double maxPx,
                bool bold, int align) {
  double px = maxPx;
  // Used as it is when `maxPx` is 6 or less, because the loop below is then skipped and no fit is
  // tested.
  QFont f = uiFont(px, bold);
  while (px > 6) {
    f = uiFont(px, bold);
    const QRectF need = QFontMetricsF(f).boundingRect(r, align, text);
    // Half a pixel of tolerance keeps rounding in the font metrics from shrinking text that fits.
    // If no size fits, the last one tried is used and the text is drawn anyway.
    if (need.width() <= r.width() + 0.5 && need.height() <= r.height() + 0.5) break;
    px -= 0.5;
  }
  p.setFont(f);
  p.setPen(colour);
  p.drawText(r, align, text);
}

// The outline is eight copies of the text, each shifted by one pixel, with the fill drawn last on
// top. Unlike `fittedText`, this never shrinks the text, so `px` must suit the box.
void outlinedText(QPainter& p, const QRectF& r, const QString& text, QColor fill, QColor outline,
                  double px, int align) {
  p.setFont(uiFont(px));
  p.setPen(outline);
  for (int dx = -1; dx <= 1; ++dx)
    for (int dy = -1; dy <= 1; ++dy)
      if (dx || dy) p.drawText(r.translated(dx, dy), align, text);
  p.setPen(fill);
  p.drawText(r, align, text);
}

void buttonFace(QPainter& p, const QRectF& r, Look look, Tone tone, double radius) {
  const ToneColours c = coloursOf(tone, look);
  QLinearGradient g(r.topLeft(), r.bottomLeft());
  g.setColorAt(0, c.top);
  g.setColorAt(1, c.bottom);
  p.setPen(QPen(c.edge, 1));
  p.setBrush(g);
  // Half a pixel inwards puts the one-pixel border on pixel centres, which keeps it sharp and
  // inside `r`.
  p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
  // A soft shine on the upper half.
  QRectF shine = r.adjusted(2, 1.5, -2, -r.height() / 2);
  // The shine fades to nothing at mid-height, so its lower edge does not show. For a face 28 high
  // it runs from 1.5 to 14.
  QLinearGradient s(shine.topLeft(), shine.bottomLeft());
  s.setColorAt(0, QColor(255, 255, 255, look == Look::Disabled ? 40 : 90));
  s.setColorAt(1, QColor(255, 255, 255, 0));
  p.setPen(Qt::NoPen);
  p.setBrush(s);
  p.drawRoundedRect(shine, radius - 1, radius - 1);
  if (look == Look::Hover) {
    p.setPen(QPen(QColor(255, 240, 160, 200), 1.5));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(r.adjusted(1.5, 1.5, -1.5, -1.5), radius - 1, radius - 1);
  }
}

QImage button(int w, int h, const QString& caption, Look look, Tone tone, double radius) {
  QImage img = canvas(w, h);
  QPainter p(&img);
  antialias(p);
  const QRectF r(0, 0, w, h);
  buttonFace(p, r, look, tone, radius);
  const ToneColours c = coloursOf(tone, look);
  const QRectF textBox = r.adjusted(3, 1, -3, -1);
  // The caption starts at about half the button's height, capped at 18: a height of 24 gives
  // 12.48, while 40 would give 20.8 and is cut to 18.
  const double px = std::min(h * 0.52, 18.0);
  // The shadow goes first, one pixel lower. Its box and starting size equal the caption's, so both
  // shrink to the same font size and stay aligned.
  if (look != Look::Disabled)
    fittedText(p, textBox.translated(0, 1), caption, QColor(0, 0, 0, 90), px);
  fittedText(p, textBox, caption, c.text, px);
  return img;
}

QImage arrowButton(int w, int h, char direction, Look look, Tone tone) {
  QImage img = canvas(w, h);
  QPainter p(&img);
  antialias(p);
  buttonFace(p, QRectF(0, 0, w, h), look, tone, std::min(w, h) / 4.0);
  const ToneColours c = coloursOf(tone, look);
  // Half the arrow's extent, taken from the shorter side so that it fits both ways. On a 20 x 20
  // button `s` is 5.6, and a left arrow has its tip at 4.4 and its base at 13.92.
  const double cx = w / 2.0, cy = h / 2.0, s = std::min(w, h) * 0.28;
  QPolygonF tri;
  switch (direction) {
    case 'l':
      tri << QPointF(cx - s, cy) << QPointF(cx + s * 0.7, cy - s) << QPointF(cx + s * 0.7, cy + s);
      break;
    case 'r':
      tri << QPointF(cx + s, cy) << QPointF(cx - s * 0.7, cy - s) << QPointF(cx - s * 0.7, cy + s);
      break;
    case 'u':
      tri << QPointF(cx, cy - s) << QPointF(cx - s, cy + s * 0.7) << QPointF(cx + s, cy + s * 0.7);
      break;
    // Down is also the result for any character other than 'l', 'r' and 'u'.
    default:
      tri << QPointF(cx, cy + s) << QPointF(cx - s, cy - s * 0.7) << QPointF(cx + s, cy - s * 0.7);
      break;
  }
  p.setPen(Qt::NoPen);
  p.setBrush(c.text);
  p.drawPolygon(tri);
  return img;
}

QImage closeButton(int w, int h, Look look) {
  QImage img = canvas(w, h);
  QPainter p(&img);
  antialias(p);
  const QRectF r(0.5, 0.5, w - 1, h - 1);
  // The gradient's centre is moved up and left of the middle, which makes the disc look lit from
  // there.
  QRadialGradient g(r.center() - QPointF(w * 0.15, h * 0.2), w * 0.7);
  const QColor base = look == Look::Hover ? QColor(236, 84, 60) : QColor(176, 52, 34);
  g.setColorAt(0, base.lighter(140));
  g.setColorAt(1, base);
  p.setPen(QPen(QColor(90, 20, 10), 1));
  p.setBrush(g);
  p.drawEllipse(r);
  // The margin comes from the width for both axes. At 20 x 20 the cross runs from 6 to 14 with a
  // pen about 2.2 wide.
  const double m = w * 0.3;
  p.setPen(QPen(QColor(255, 244, 230), std::max(1.5, w / 9.0), Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(m, m), QPointF(w - m, h - m));
  p.drawLine(QPointF(w - m, m), QPointF(m, h - m));
  return img;
}

void insetBox(QPainter& p, const QRectF& r, QColor fill) {
  p.setPen(QPen(ink::paperEdge.darker(120), 1));
  p.setBrush(fill);
  p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
}

// An empty title makes `titleBand` irrelevant: the paper then starts 6 below the top, the same
// margin as on the other sides.
void panelInto(QPainter& p, const QRectF& r, const QString& title, double titleBand) {
  // Wooden frame.
  QLinearGradient wood(r.topLeft(), r.bottomRight());
  wood.setColorAt(0, ink::wood.lighter(125));
  wood.setColorAt(1, ink::woodDark);
  p.setPen(QPen(ink::woodDark, 1));
  p.setBrush(wood);
  p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
  // Gold line and paper inside.
  const QRectF inner = r.adjusted(6, title.isEmpty() ? 6 : titleBand, -6, -6);
  p.setPen(QPen(ink::gold, 1.5));
  p.setBrush(ink::paper);
  p.drawRoundedRect(inner, 6, 6);
  if (!title.isEmpty()) {
    const QRectF band(r.left() + 10, r.top() + 2, r.width() - 20, titleBand - 4);
    // Title text takes 60% of the band up to 20 pixels: a band of 30 gives 18, one of 34 reaches
    // the cap.
    outlinedText(p, band, title, ink::gold, ink::woodDark, std::min(titleBand * 0.6, 20.0));
  }
}

QImage panel(int w, int h, const QString& title, double titleBand) {
  QImage img = canvas(w, h);
  QPainter p(&img);
  antialias(p);
  panelInto(p, QRectF(0, 0, w, h), title, titleBand);
  return img;
}

QImage darkPanel(int w, int h, const QString& title, double titleBand) {
  QImage img = panel(w, h, title, titleBand);
  QPainter p(&img);
  antialias(p);
  p.setPen(QPen(ink::gold, 1.5));
  p.setBrush(ink::woodDark);
  // The same rectangle as the paper of a titled panel, so the dark ground covers it exactly while
  // frame and title stay visible.
  p.drawRoundedRect(QRectF(6, titleBand, w - 12, h - titleBand - 6), 6, 6);
  return img;
}

void feltInto(QPainter& p, const QRectF& r) {
  // The radius is 0.7 of the longer side. On a 100 x 100 cloth it is 70, so plain felt is reached
  // 49 from the centre, near the edge middles, and the corners get the dark rim.
  QRadialGradient g(r.center(), std::max(r.width(), r.height()) * 0.7);
  g.setColorAt(0, ink::felt.lighter(115));
  g.setColorAt(0.7, ink::felt);
  g.setColorAt(1, ink::feltDark);
  p.fillRect(r, g);
  // A faint diagonal weave.
  p.setPen(QPen(QColor(255, 255, 255, 10), 1));
  // Starts one height to the left because each line leans right by the full height; starting at
  // the left edge would leave the upper left corner without weave.
  for (double x = r.left() - r.height(); x < r.right(); x += 6)
    p.drawLine(QPointF(x, r.bottom()), QPointF(x + r.height(), r.top()));
}

}  // namespace artgen
