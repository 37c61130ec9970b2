#include "art_design.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>
#include <numbers>
#include <vector>

#include "art_pictures.h"
#include "paint_kit.h"
#include "tiles.h"

namespace artgen {
namespace {

QString utf(const char* s) { return QString::fromUtf8(s); }

}  // namespace

QImage windowSkin(int w, int h) {
  QImage img = canvas(w, h);
  QPainter p(&img);
  antialias(p);
  // Caption band (20 px), side edges (8 px) and bottom edge (8 px); the middle is not used.
  QLinearGradient cap(0, 0, 0, 20);
  cap.setColorAt(0, ink::wood.lighter(140));
  cap.setColorAt(1, ink::wood);
  p.fillRect(QRectF(0, 0, w, 20), cap);
  p.fillRect(QRectF(0, 20, 8, h - 20), ink::wood);
  p.fillRect(QRectF(w - 8, 20, 8, h - 20), ink::wood);
  p.fillRect(QRectF(0, h - 8, w, 8), ink::woodDark);
  p.setPen(QPen(ink::gold, 1));
  p.drawLine(QPointF(0, 19.5), QPointF(w, 19.5));
  p.drawLine(QPointF(7.5, 20), QPointF(7.5, h - 8));
  p.drawLine(QPointF(w - 7.5, 20), QPointF(w - 7.5, h - 8));
  p.setPen(QPen(ink::woodDark, 1));
  p.drawRect(QRectF(0.5, 0.5, w - 1, h - 1));
  return img;
}

QImage captionButton(bool close, int state, int w, int h) {
  QImage img = canvas(w, h);
  QPainter p(&img);
  antialias(p);
  const QColor base = close ? QColor(190, 60, 40) : ink::wood.lighter(120);
  const QColor fill = state == 2 ? base.lighter(135) : state == 3 ? base.darker(130) : base;
  p.setPen(QPen(ink::woodDark, 1));
  p.setBrush(fill);
  p.drawRoundedRect(QRectF(0.5, 0.5, w - 1, h - 1), 4, 4);
  p.setPen(QPen(QColor(255, 240, 210), 2, Qt::SolidLine, Qt::RoundCap));
  const double m = h * 0.32;
  if (close) {
    p.drawLine(QPointF(w / 2.0 - m, m), QPointF(w / 2.0 + m, h - m));
    p.drawLine(QPointF(w / 2.0 + m, m), QPointF(w / 2.0 - m, h - m));
  } else {
    p.drawLine(QPointF(w / 2.0 - m, h - m), QPointF(w / 2.0 + m, h - m));
  }
  return img;
}

QImage windowIcon(int size) {
  QImage img = canvas(size, size);
  QPainter p(&img);
  antialias(p);
  const int w = size * 3 / 4;
  p.drawImage((size - w) / 2, 0, tileFace(4, 0x15, w, size));
  return img;
}

QImage tableCloth(int w, int h, bool matchTable) {
  QImage img = canvas(w, h);
  QPainter p(&img);
  antialias(p);
  // Wooden rim, then the felt; a match table has a wine-red cloth.
  QLinearGradient rim(0, 0, w, h);
  rim.setColorAt(0, ink::wood.lighter(130));
  rim.setColorAt(1, ink::woodDark);
  p.fillRect(QRectF(0, 0, w, h), rim);
  const double b = w / 64.0;
  const QRectF cloth(b, b, w - 2 * b, h - 2 * b);
  if (matchTable) {
    QRadialGradient g(cloth.center(), w * 0.7);
    g.setColorAt(0, QColor(150, 40, 50));
    g.setColorAt(1, QColor(80, 16, 24));
    p.fillRect(cloth, g);
  } else {
    feltInto(p, cloth);
  }
  p.setPen(QPen(ink::gold, 2));
  p.setBrush(Qt::NoBrush);
  p.drawRoundedRect(cloth.adjusted(-1, -1, 1, 1), 6, 6);
  // A faint ring in the middle where the discards land.
  p.setPen(QPen(QColor(255, 255, 255, 28), 2));
  p.drawEllipse(cloth.center(), w * 0.2, h * 0.2);
  return img;
}

namespace {

// An empty seat's avatar place: a dark inset with a faint head-and-shoulders outline.
void avatarPlace(QPainter& p, const QRectF& r) {
  p.setPen(QPen(QColor(236, 194, 92, 170), 1.2));
  p.setBrush(QColor(0, 0, 0, 70));
  p.drawRoundedRect(r, 6, 6);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 255, 255, 38));
  const double cx = r.center().x(), u = std::min(r.width(), r.height());
  p.drawEllipse(QPointF(cx, r.top() + u * 0.38), u * 0.17, u * 0.19);
  QPainterPath shoulders;
  shoulders.moveTo(cx - u * 0.34, r.bottom() - 4);
  shoulders.cubicTo(cx - u * 0.32, r.top() + u * 0.6, cx + u * 0.32, r.top() + u * 0.6,
                    cx + u * 0.34, r.bottom() - 4);
  shoulders.closeSubpath();
  p.drawPath(shoulders);
}

// The small marks in front of a seat's name, gold and level lines.
void infoMarks(QPainter& p, double x, const double rowCentres[3]) {
  const QColor mark(236, 194, 92, 200);
  p.setPen(QPen(mark, 1.2));
  p.setBrush(Qt::NoBrush);
  // Name: a person.
  p.drawEllipse(QPointF(x, rowCentres[0] - 3), 2.6, 2.6);
  p.drawArc(QRectF(x - 5, rowCentres[0] + 0.5, 10, 9), 0, 180 * 16);
  // Gold: a coin.
  QRadialGradient coin(QPointF(x - 1.5, rowCentres[1] - 1.5), 6);
  coin.setColorAt(0, QColor(255, 236, 150));
  coin.setColorAt(1, ink::goldDark);
  p.setBrush(coin);
  p.drawEllipse(QPointF(x, rowCentres[1]), 5, 5);
  // Level: a star.
  QPainterPath star;
  for (int i = 0; i < 10; ++i) {
    const double a = -std::numbers::pi / 2 + i * std::numbers::pi / 5;
    const double rad = i % 2 ? 2.4 : 5.5;
    const QPointF pt(x + rad * std::cos(a), rowCentres[2] + rad * std::sin(a));
    i ? star.lineTo(pt) : star.moveTo(pt);
  }
  star.closeSubpath();
  p.setBrush(mark);
  p.setPen(Qt::NoPen);
  p.drawPath(star);
}

// A wooden band across the table, its gold edge towards the cloth.
void woodBar(QPainter& p, const QRectF& bar, bool goldOnTop) {
  QLinearGradient wood(bar.topLeft(), bar.bottomLeft());
  wood.setColorAt(0, goldOnTop ? ink::wood.lighter(135) : ink::woodDark);
  wood.setColorAt(goldOnTop ? 0.08 : 0.92, ink::wood);
  wood.setColorAt(1, goldOnTop ? ink::woodDark : ink::wood.lighter(135));
  p.fillRect(bar, wood);
  p.setPen(QPen(QColor(255, 255, 255, 8), 1));
  for (double y = bar.top() + 6; y < bar.bottom(); y += 5)
    p.drawLine(QPointF(bar.left(), y + std::sin(y) * 1.5),
               QPointF(bar.right(), y - std::sin(y * 0.7) * 1.5));
  p.setPen(QPen(ink::gold, 2));
  const double edge = goldOnTop ? bar.top() + 1 : bar.bottom() - 1;
  p.drawLine(QPointF(bar.left(), edge), QPointF(bar.right(), edge));
}

void seatPanel(QPainter& p, const QRectF& r) {
  QLinearGradient g(r.topLeft(), r.bottomLeft());
  g.setColorAt(0, QColor(0, 0, 0, 70));
  g.setColorAt(1, QColor(0, 0, 0, 120));
  p.setPen(QPen(QColor(236, 194, 92, 140), 1.2));
  p.setBrush(g);
  p.drawRoundedRect(r, 10, 10);
}

}  // namespace

// The table as the table screen lays it out (reference pixels on 1024 x 768, drawn at any
// size): the cloth, a panel for each opponent along the top, and the bottom bar with the own
// seat, the message lines and the command bar's ground.
QImage tableBackground(int w, int h) {
  QImage img = tableCloth(w, h);
  QPainter p(&img);
  antialias(p);
  p.scale(w / 1024.0, h / 768.0);

  woodBar(p, QRectF(0, 0, 1024, 98), false);
  const char* seats[] = {"上家", "对家", "下家"};
  const double rows[3] = {25, 49, 73};
  for (int i = 0; i < 3; ++i) {
    const double x = 3 + 343 * i;  // the avatars stand at 7, 350 and 693
    seatPanel(p, QRectF(x, 8, 318, 86));
    avatarPlace(p, QRectF(x + 3, 14, 72, 64));
    outlinedText(p, QRectF(x + 80, 30, 62, 30), utf(seats[i]), QColor(236, 194, 92, 210),
                 QColor(0, 0, 0, 90), 15);
    infoMarks(p, x + 153, rows);
  }

  woodBar(p, QRectF(0, 652, 1024, 116), true);

  // The own seat, the message lines and the chat line.
  seatPanel(p, QRectF(4, 660, 300, 104));
  avatarPlace(p, QRectF(8, 665, 89, 96));
  const double ownRows[3] = {710, 733, 753};
  infoMarks(p, 169, ownRows);
  p.setPen(QPen(QColor(236, 194, 92, 120), 1));
  p.setBrush(QColor(0, 0, 0, 95));
  p.drawRoundedRect(QRectF(308, 692, 289, 33), 5, 5);
  p.drawRoundedRect(QRectF(309, 729, 256, 37), 5, 5);
  return img;
}

QImage cornerBird(int w, int h) {
  QImage img = canvas(w, h);
  QPainter p(&img);
  antialias(p);
  QRadialGradient sky(w / 2.0, h / 2.0, w * 0.5);
  sky.setColorAt(0, QColor(255, 236, 180));
  sky.setColorAt(1, QColor(240, 170, 80));
  p.setPen(QPen(ink::goldDark, 1.5));
  p.setBrush(sky);
  p.drawEllipse(QRectF(2, 2, w - 4, h - 4));
  // A crane in flight.
  QPainterPath bird;
  bird.moveTo(w * 0.2, h * 0.55);
  bird.quadTo(w * 0.4, h * 0.25, w * 0.5, h * 0.5);
  bird.quadTo(w * 0.62, h * 0.22, w * 0.82, h * 0.4);
  bird.quadTo(w * 0.62, h * 0.42, w * 0.52, h * 0.6);
  bird.quadTo(w * 0.42, h * 0.45, w * 0.2, h * 0.55);
  p.setPen(QPen(QColor(60, 40, 30), 1));
  p.setBrush(Qt::white);
  p.drawPath(bird);
  p.setBrush(ink::red);
  p.drawEllipse(QPointF(w * 0.52, h * 0.5), 2.5, 2.5);
  return img;
}

QImage countdownClock(int w, int h) {
  QImage img = canvas(w, h);
  QPainter p(&img);
  antialias(p);
  QLinearGradient g(0, 0, 0, h);
  g.setColorAt(0, QColor(60, 60, 70));
  g.setColorAt(1, QColor(20, 20, 26));
  p.setPen(QPen(ink::gold, 1.5));
  p.setBrush(g);
  p.drawRoundedRect(QRectF(1, 1, w - 2, h - 2), h / 2.0, h / 2.0);
  // Clock face on the left; the seconds label sits at +48, +5.
  const QPointF c(h * 0.55 + 2, h / 2.0);
  p.setBrush(QColor(250, 245, 230));
  p.setPen(QPen(ink::goldDark, 1));
  p.drawEllipse(c, h * 0.36, h * 0.36);
  p.setPen(QPen(QColor(40, 30, 20), 1.6, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(c, c + QPointF(0, -h * 0.26));
  p.drawLine(c, c + QPointF(h * 0.18, 0));
  p.setBrush(QColor(10, 10, 14));
  p.setPen(Qt::NoPen);
  p.drawRoundedRect(QRectF(46, 4, 28, h - 8), 4, 4);
  return img;
}

QImage wildTilePanel(int w, int h) {
  QImage img = canvas(w, h);
  QPainter p(&img);
  antialias(p);
  panelInto(p, QRectF(0, 0, w, h), QString(), 0);
  // The wild tile's mark: a red ribbon with the word over a gold slot where the tile is shown.
  const QRectF ribbon(4, 6, w - 8, 24);
  p.setPen(QPen(QColor(120, 10, 10), 1));
  p.setBrush(ink::red);
  p.drawRoundedRect(ribbon, 5, 5);
  outlinedText(p, ribbon, utf("赖子"), ink::gold, QColor(90, 0, 0), 17);
  p.setPen(QPen(ink::gold, 2, Qt::DashLine));
  p.setBrush(QColor(255, 240, 200));
  p.drawRoundedRect(QRectF(10, 38, w - 20, h - 50), 6, 6);
  p.setPen(Qt::NoPen);
  p.setBrush(ink::gold);
  const QPointF star(w / 2.0, h - 8);
  for (int i = 0; i < 5; ++i) {
    const double a = i * 2 * std::numbers::pi / 5 - std::numbers::pi / 2;
    p.drawEllipse(star + QPointF(std::cos(a) * 4, std::sin(a) * 4), 1.5, 1.5);
  }
  return img;
}

QImage readyMark(int w, int h) {
  QImage img = canvas(w, h);
  QPainter p(&img);
  antialias(p);
  p.setPen(QPen(QColor(20, 90, 40), 2));
  p.setBrush(QColor(60, 180, 90));
  p.drawEllipse(QRectF(3, 3, w - 6, w - 6));
  p.setPen(QPen(Qt::white, 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.drawPolyline(QPolygonF() << QPointF(w * 0.28, w * 0.52) << QPointF(w * 0.45, w * 0.7)
                             << QPointF(w * 0.74, w * 0.32));
  outlinedText(p, QRectF(0, w - 4, w, h - w + 4), utf("准备"), Qt::white, QColor(20, 90, 40), 11);
  return img;
}

QImage dealerMark(int w, int h) {
  QImage img = canvas(w, h);
  QPainter p(&img);
  antialias(p);
  p.setPen(QPen(ink::goldDark, 1.5));
  p.setBrush(ink::red);
  p.drawEllipse(QRectF(1.5, 1.5, w - 3, h - 3));
  outlinedText(p, QRectF(0, 0, w, h), utf("庄"), ink::gold, QColor(90, 0, 0), h * 0.6);
  return img;
}

// The match information panel, with the captions of the three match labels that stand right
// of them.
QImage matchInfoPanel(int w, int h) {
  QImage img = panel(w, h, utf("比赛信息"), 24);
  QPainter p(&img);
  antialias(p);
  const char* captions[3] = {"倒计时：", "剩余时间：", "报名人数："};
  for (int i = 0; i < 3; ++i)
    fittedText(p, QRectF(8, 25 + 17 * i, 80, 18), utf(captions[i]), ink::text, 12, true,
               Qt::AlignRight | Qt::AlignVCenter);
  return img;
}

QImage strip(int w, int h) {
  QImage img = canvas(w, h);
  QPainter p(&img);
  antialias(p);
  QLinearGradient g(0, 0, 0, h);
  g.setColorAt(0, QColor(0, 0, 0, 110));
  g.setColorAt(1, QColor(0, 0, 0, 170));
  p.setPen(QPen(QColor(236, 194, 92, 160), 1));
  p.setBrush(g);
  p.drawRoundedRect(QRectF(0.5, 0.5, w - 1, h - 1), h / 2.0, h / 2.0);
  return img;
}

QImage wordBadge(const QString& word, int w, int h) {
  QImage img = canvas(w, h);
  QPainter p(&img);
  antialias(p);
  p.setPen(QPen(ink::goldDark, 1));
  p.setBrush(QColor(250, 230, 160));
  p.drawRoundedRect(QRectF(0.5, 0.5, w - 1, h - 1), h / 3.0, h / 3.0);
  fittedText(p, QRectF(2, 1, w - 4, h - 2), word, ink::red, h * 0.7);
  return img;
}

QImage startAnimation(int frame, int w, int h) {
  QImage img = canvas(w, h);
  QPainter p(&img);
  antialias(p);
  // Three tiles turn up one by one: 开, 局 and the red dragon, with a growing glow.
  QRadialGradient glow(w / 2.0, h / 2.0, w * 0.6);
  glow.setColorAt(0, QColor(255, 230, 120, 60 + 50 * frame));
  glow.setColorAt(1, QColor(255, 230, 120, 0));
  p.fillRect(QRectF(0, 0, w, h), glow);
  const int tw = 34, th = 52;
  for (int i = 0; i < 3; ++i) {
    const QRectF at(6 + i * (tw + 2.5), h / 2.0 - th / 2.0, tw, th);
    if (i <= frame) {
      p.drawImage(at, i < 2 ? tileFace(4, 0x15, tw, th) : tileFace(4, 0x16, tw, th));
      if (i < 2) {
        p.fillRect(at.adjusted(4, 8, -4, -4), QColor(255, 255, 250));
        fittedText(p, at.adjusted(3, 6, -3, -3), i == 0 ? utf("开") : utf("局"), ink::red, 26);
      }
    } else {
      p.drawImage(at, tileBack(2, true, tw, th));
    }
  }
  outlinedText(p, QRectF(0, h - 30, w, 26), utf("开局"), ink::gold, ink::woodDark, 18);
  return img;
}

QImage actionBubble(int view, int w, int h) {
  QImage img = canvas(w, h);
  QPainter p(&img);
  antialias(p);
  // A burst with a tail toward the seat: view 0 left, 1 opposite (up), 2 right.
  // The burst sits away from the seat so that its tail shows.
  QPointF tip = view == 0   ? QPointF(1, h * 0.72)
                : view == 1 ? QPointF(w * 0.28, 1)
                            : QPointF(w - 1, h * 0.72);
  const QPointF c(w / 2.0 + (view == 0 ? 6 : view == 2 ? -6 : 0), h / 2.0 + (view == 1 ? 6 : 0));
  QPainterPath burst;
  const int spikes = 14;
  for (int i = 0; i <= spikes * 2; ++i) {
    const double a = i * std::numbers::pi / spikes;
    const double r = (i % 2 ? 0.33 : 0.39) * std::min(w, h);
    const QPointF pt = c + QPointF(std::cos(a) * r, std::sin(a) * r * 0.92);
    if (i == 0)
      burst.moveTo(pt);
    else
      burst.lineTo(pt);
  }
  QPainterPath tail;
  const QPointF along = tip - c;
  const double length = std::hypot(along.x(), along.y());
  const QPointF across(-along.y() / length * 9, along.x() / length * 9);
  tail.moveTo(tip);
  tail.lineTo(c + across);
  tail.lineTo(c - across);
  tail.closeSubpath();
  p.setPen(QPen(QColor(150, 70, 10), 2));
  QRadialGradient g(c, w * 0.5);
  g.setColorAt(0, QColor(255, 252, 220));
  g.setColorAt(1, QColor(255, 214, 110));
  p.setBrush(g);
  p.drawPath(burst.united(tail).simplified());
  return img;
}

QImage tilePointer(int size) {
  QImage img = canvas(size, size);
  QPainter p(&img);
  antialias(p);
  QPainterPath hand;
  hand.moveTo(size * 0.3, 1);
  hand.lineTo(size * 0.3, size * 0.55);
  hand.lineTo(size * 0.15, size * 0.45);
  hand.lineTo(size * 0.08, size * 0.52);
  hand.lineTo(size * 0.3, size * 0.95);
  hand.lineTo(size * 0.8, size * 0.95);
  hand.lineTo(size * 0.85, size * 0.45);
  hand.lineTo(size * 0.45, size * 0.38);
  hand.lineTo(size * 0.45, 1);
  hand.closeSubpath();
  p.setPen(QPen(Qt::black, 1.2));
  p.setBrush(Qt::white);
  p.drawPath(hand);
  return img;
}

QImage prizeBar(int w, int h) {
  QImage img = canvas(w, h);
  QPainter p(&img);
  antialias(p);
  p.setPen(QPen(ink::gold, 1));
  p.setBrush(QColor(40, 20, 10, 200));
  p.drawRoundedRect(QRectF(0.5, 0.5, w - 1, h - 1), h / 2.0, h / 2.0);
  const char* heads[3] = {"奖池", "投注：", "香烟"};
  // The pool digits, the stake with its buttons, and the cigarettes with the help and buy buttons.
  const double widths[3] = {0.35, 0.35, 0.30};
  double x = 6;
  for (int i = 0; i < 3; ++i) {
    const double bw = (w - 12) * widths[i];
    p.setPen(QPen(QColor(236, 194, 92, 140), 1));
    p.setBrush(QColor(0, 0, 0, 120));
    p.drawRoundedRect(QRectF(x + 2, 4, bw - 4, h - 8), 5, 5);
    fittedText(p, QRectF(x + 6, 4, 44, h - 8), utf(heads[i]), ink::gold, 13, true,
               Qt::AlignVCenter | Qt::AlignLeft);
    if (i == 2) fittedText(p, QRectF(x + 64, 4, 18, h - 8), utf("支"), ink::gold, 13);
    x += bw;
  }
  return img;
}

// The rows are written in the ranking's place colours (yellow, green, cyan, then white for
// every later place): dark inside, under gold column heads.
QImage prizeRanking(int w, int h) {
  QImage img = darkPanel(w, h, utf("中奖排名"), 40);
  QPainter p(&img);
  antialias(p);
  const char* heads[6] = {"时间", "昵称", "奖项", "金币", "物品", "香烟"};
  const int xs[6] = {60, 180, 310, 415, 555, 675};
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(84, 52, 26));
  p.drawRect(QRectF(8, 52, w - 16, 24));
  for (int i = 0; i < 6; ++i)
    fittedText(p, QRectF(xs[i] - 50, 52, 100, 24), utf(heads[i]), ink::gold, 14);
  p.setPen(QPen(QColor(236, 194, 92, 60), 1));
  for (int y = 79 + 20; y < h - 10; y += 20)
    p.drawLine(QPointF(12, y - 0.5), QPointF(w - 12, y - 0.5));
  return img;
}

// The match panels carry yellow, white and red texts: dark inside, the header band too (the
// clock, the title button, the match name and the stamp lie on it), the panel's own title small
// at its left end.
QImage matchPanel(const QString& title, int w, int h) {
  QImage img = panel(w, h, QString(), 36);
  QPainter p(&img);
  antialias(p);
  const QColor inside(36, 22, 12), box(26, 12, 0);
  p.setPen(QPen(ink::gold, 1.5));
  p.setBrush(inside);
  p.drawRoundedRect(QRectF(6, 6, w - 12, h - 12), 6, 6);
  outlinedText(p, QRectF(12, 8, 100, 28), title, ink::gold, ink::woodDark, 18);
  insetBox(p, QRectF(14, 50, 336, h - 62), box);
  insetBox(p, QRectF(360, 50, w - 374, h - 62), box);
  return img;
}

QImage rankingPanel(int w, int h) {
  QImage img = matchPanel(utf("排名"), w, h);
  QPainter p(&img);
  antialias(p);
  // The values stand from x 486 at these tops; their captions end just left of them.
  const char* captions[3] = {"我的名次：", "我的积分：", "距第一名："};
  const int tops[3] = {80, 130, 185};
  for (int i = 0; i < 3; ++i)
    fittedText(p, QRectF(372, tops[i] - 2, 110, 24), utf(captions[i]), ink::gold, 15, false,
               Qt::AlignRight | Qt::AlignVCenter);
  return img;
}

// The last finished instance's box, laid over a list row: dark like the rows, a gold edge.
QImage lastMatchBox(int w, int h) {
  QImage img = canvas(w, h);
  QPainter p(&img);
  antialias(p);
  QLinearGradient g(0, 0, 0, h);
  g.setColorAt(0, QColor(74, 46, 22));
  g.setColorAt(1, QColor(40, 24, 12));
  p.setPen(QPen(ink::gold, 1.5));
  p.setBrush(g);
  p.drawRoundedRect(QRectF(0.75, 0.75, w - 1.5, h - 1.5), 6, 6);
  return img;
}

namespace {

// A column of a score window: the box of the avatar and name, the box of the list and the low
// box under it, each framing the controls that stand in it.
struct ScoreColumn {
  double left, width;
};

void scoreColumns(QPainter& p, const std::vector<ScoreColumn>& columns, double nameTop,
                  double listTop, double listBottom, double lowTop, double lowBottom) {
  const QColor list(144, 108, 69);  // the lists' own ground
  for (const ScoreColumn& c : columns) {
    const double x = c.left - 2, cw = c.width + 4;
    // The name box is dark: the names and the hint over it are written in pale yellow.
    p.setPen(QPen(ink::goldDark, 1));
    p.setBrush(ink::woodDark);
    p.drawRoundedRect(QRectF(x, nameTop, cw, listTop - nameTop - 3).adjusted(0.5, 0.5, -0.5, -0.5),
                      5, 5);
    insetBox(p, QRectF(x, listTop - 2, cw, listBottom - listTop + 4), list);
    insetBox(p, QRectF(x, lowTop - 2, cw, lowBottom - lowTop + 4), list);
  }
}

}  // namespace

// The score board: four columns, each over a seat's avatar and name, its detail list and its
// summary list, at the places those controls stand.
QImage scoreBoard(int w, int h) {
  QImage img = panel(w, h, utf("战 绩"), 28);
  QPainter p(&img);
  antialias(p);
  scoreColumns(p, {{11, 152}, {171, 156}, {335, 152}, {495, 154}}, 30, 102, 430, 440, 493);
  return img;
}

// The history window: the hand numbers, then a column per seat; the hint over the first
// column's top box, its head above it and 总 分 in its low box, beside the seats' totals.
QImage historyBoard(int w, int h) {
  QImage img = panel(w, h, utf("历 史"), 28);
  QPainter p(&img);
  antialias(p);
  scoreColumns(p, {{13, 120}, {141, 120}, {269, 122}, {399, 126}, {533, 120}}, 30, 95, 410, 432,
               457);
  fittedText(p, QRectF(13, 40, 120, 26), utf("局 数"), ink::gold, 15);
  fittedText(p, QRectF(13, 430, 120, 29), utf("总 分"), QColor(255, 255, 128), 16);
  return img;
}

QImage ruleWindow(int w, int h) {
  QImage img = panel(w, h, utf("游戏规则"), 44);
  QPainter p(&img);
  antialias(p);
  insetBox(p, QRectF(12, 52, w - 24, h - 64));
  return img;
}

QImage soundSettings(int w, int h) {
  QImage img = panel(w, h, utf("音效设置"), 34);
  QPainter p(&img);
  antialias(p);
  const char* options[4] = {"背景音乐", "系统声音", "功能声音", "方言选择"};
  for (int i = 0; i < 4; ++i) {
    const QRectF area(16, 40 + 56 * i, 91, 35);
    insetBox(p, area, ink::paperEdge);
    fittedText(p, area, utf(options[i]), ink::text, 16);
  }
  return img;
}

QImage headerPanel(const QString& title, int w, int h) {
  QImage img = canvas(w, h);
  QPainter p(&img);
  antialias(p);
  panelInto(p, QRectF(0, 0, w, h), QString(), 0);
  QLinearGradient g(0, 0, 0, 17);
  g.setColorAt(0, ink::wood.lighter(140));
  g.setColorAt(1, ink::wood);
  p.setPen(Qt::NoPen);
  p.setBrush(g);
  p.drawRoundedRect(QRectF(6, 2, w - 12, 17), 4, 4);
  fittedText(p, QRectF(12, 2, w - 24, 17), title, ink::gold, 12, true,
             Qt::AlignVCenter | Qt::AlignLeft);
  return img;
}

QImage emoticonPicker(int w, int h) {
  QImage img = panel(w, h, utf("表情"), 30);
  QPainter p(&img);
  antialias(p);
  for (int row = 0; row < 2; ++row)
    for (int col = 0; col < 4; ++col) insetBox(p, QRectF(20 + col * 78, 34 + row * 86, 73, 73));
  return img;
}

QImage speakBox(int view, int w, int h) {
  QImage img = canvas(w, h);
  QPainter p(&img);
  antialias(p);
  // Body and pointer; row 0 and columns 0 and w-1 stay outside.
  QRectF body;
  QPolygonF pointer;
  switch (view) {
    case 0:  // own seat: pointer at the bottom left, pointing down
      body = QRectF(2, 2, w - 4, h - 20);
      pointer << QPointF(22, h - 19) << QPointF(14, h - 2) << QPointF(44, h - 19);
      break;
    case 1:  // left seat: pointer on the left side
      body = QRectF(24, 2, w - 26, h - 4);
      pointer << QPointF(25, h * 0.35) << QPointF(2, h * 0.5) << QPointF(25, h * 0.6);
      break;
    case 2:  // opposite seat: pointer at the top left, pointing up
      body = QRectF(2, 20, w - 4, h - 22);
      pointer << QPointF(22, 21) << QPointF(14, 2) << QPointF(44, 21);
      break;
    default:  // right seat: pointer on the right side
      body = QRectF(2, 2, w - 26, h - 4);
      pointer << QPointF(w - 25, h * 0.35) << QPointF(w - 2, h * 0.5) << QPointF(w - 25, h * 0.6);
      break;
  }
  QPainterPath path;
  path.addRoundedRect(body, 14, 14);
  QPainterPath tip;
  tip.addPolygon(pointer);
  tip.closeSubpath();
  p.setPen(QPen(QColor(120, 90, 40), 2));
  p.setBrush(QColor(255, 252, 232));
  p.drawPath(path.united(tip).simplified());
  return img;
}

QImage selectionFrame(int w, int h) {
  QImage img = canvas(w, h);
  QPainter p(&img);
  antialias(p);
  p.setPen(QPen(ink::red, 3));
  p.setBrush(Qt::NoBrush);
  p.drawRoundedRect(QRectF(1.5, 1.5, w - 3, h - 3), 5, 5);
  return img;
}

QImage digitSheet(int cellW, int cellH, bool jade) {
  QImage img = canvas(cellW, cellH * 10);
  QPainter p(&img);
  antialias(p);
  for (int d = 0; d < 10; ++d) {
    const QRectF cell(0, d * cellH, cellW, cellH);
    QPainterPath path;
    const QFont f = uiFont(cellH * 0.92);
    const QFontMetricsF fm(f);
    const QString s = QString::number(d);
    path.addText(cell.center().x() - fm.horizontalAdvance(s) / 2,
                 cell.center().y() + (fm.ascent() - fm.descent()) / 2, f, s);
    QLinearGradient g(cell.topLeft(), cell.bottomLeft());
    // The jade digits sit on a dark green box: light jade, so that they read at a glance.
    g.setColorAt(0, jade ? QColor(240, 255, 244) : QColor(255, 244, 160));
    g.setColorAt(1, jade ? QColor(110, 225, 150) : QColor(230, 130, 20));
    p.setPen(QPen(jade ? QColor(10, 60, 30) : QColor(110, 40, 0), cellW * 0.06));
    p.setBrush(g);
    p.drawPath(path);
  }
  return img;
}

QImage prizeBanner(int w, int cellH, int frames) {
  QImage img = canvas(w, cellH * frames);
  QPainter p(&img);
  antialias(p);
  for (int f = 0; f < frames; ++f) {
    const QRectF cell(0, f * cellH, w, cellH);
    const QRectF box = cell.adjusted(4, 8, -4, -8);
    QLinearGradient g(box.topLeft(), box.bottomLeft());
    g.setColorAt(0, QColor(190, 30, 20));
    g.setColorAt(1, QColor(110, 10, 10));
    p.setPen(QPen(ink::gold, 3 + f));
    p.setBrush(g);
    p.drawRoundedRect(box, 20, 20);
    // The glow moves along the frame.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 240, 160, 200));
    for (int i = 0; i < 12; ++i) {
      const double x = box.left() + 20 + ((i * 50 + f * 17) % int(box.width() - 40));
      p.drawEllipse(QPointF(x, box.top() + 2), 3, 3);
      p.drawEllipse(QPointF(box.right() - (x - box.left()), box.bottom() - 2), 3, 3);
    }
    outlinedText(p, QRectF(box.left() + 10, box.top(), 120, box.height()), utf("奖金"), ink::gold,
                 QColor(80, 0, 0), 44);
  }
  return img;
}

QImage jadeFinished(int cell, int across) {
  const int frames = across * across;
  QImage img = canvas(cell * across, cell * across);
  QPainter p(&img);
  antialias(p);
  for (int f = 0; f < frames; ++f) {
    const QRectF r((f % across) * cell, (f / across) * cell, cell, cell);
    const QPointF c = r.center();
    // The sprite loops, so the disc and the words stay large on every cell: the disc swells in
    // over the first three cells and then the rays turn and pulse around it.
    const double grow = std::min(1.0, 0.7 + 0.1 * f);
    const double shine = 0.8 + 0.2 * std::abs(std::sin(f * M_PI / 8));
    p.save();
    p.setClipRect(r);
    p.translate(c);
    p.rotate(f * 6);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 230, 120, 170));
    for (int i = 0; i < 12; ++i) {
      p.drawPolygon(QPolygonF() << QPointF(0, 0) << QPointF(-20, -cell * 0.49 * shine)
                                << QPointF(20, -cell * 0.49 * shine));
      p.rotate(30);
    }
    p.restore();
    QRadialGradient g(c - QPointF(20, 20), cell * 0.35 * grow);
    g.setColorAt(0, QColor(190, 255, 200));
    g.setColorAt(1, QColor(20, 140, 80));
    p.setPen(QPen(ink::gold, 4));
    p.setBrush(g);
    p.drawEllipse(c, cell * 0.26 * grow, cell * 0.26 * grow);
    p.setBrush(QColor(255, 255, 255, 0));
    p.drawEllipse(c, cell * 0.08 * grow, cell * 0.08 * grow);
    outlinedText(p, QRectF(r.left(), r.bottom() - cell * 0.3, cell, cell * 0.22), utf("任务完成"),
                 ink::gold, QColor(60, 20, 0), cell * 0.14);
  }
  return img;
}

QImage jadeAmountFrame(int w, int h) {
  QImage img = canvas(w, h);
  QPainter p(&img);
  antialias(p);
  QLinearGradient g(0, 0, 0, h);
  g.setColorAt(0, QColor(30, 110, 70, 230));
  g.setColorAt(1, QColor(10, 60, 35, 230));
  p.setPen(QPen(ink::gold, 3));
  p.setBrush(g);
  p.drawRoundedRect(QRectF(2, 2, w - 4, h - 4), h / 2.0, h / 2.0);
  outlinedText(p, QRectF(20, 0, 120, h), utf("翡翠"), ink::gold, QColor(0, 40, 20), h * 0.42);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0, 0, 0, 90));
  p.drawRoundedRect(QRectF(150, 12, w - 170, h - 24), 8, 8);
  return img;
}

}  // namespace artgen
