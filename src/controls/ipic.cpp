/*
 * Composes picture and text into the off-screen image back_, which paintEvent only copies to the
 * widget, and cuts the widget's shape from the opaque pixels. The text and font setters rebuild
 * the image through refresh, while setBackPic paints the picture alone.
 */
#include "controls/ipic.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>

namespace zq {

iPic::iPic(QWidget* parent) : QWidget(parent) {
  setMouseTracking(true);
  setAttribute(Qt::WA_TranslucentBackground);
  font_ = controlFont(QStringLiteral("宋体"), 9, false);
  back_.resize(size());
}

int16_t iPic::FontSize() const { return static_cast<int16_t>(std::lround(font_.pointSizeF())); }

void iPic::setFontSize(int16_t points) {
  font_.setPointSizeF(points < 9 ? 8 : points > 12 ? 12 : points);
  refresh();
}

void iPic::settext(const QString& text) {
  text_ = text;
  refresh();
}

void iPic::setBackPic(const QImage& pic) {
  BackPic_ = pic;
  // A null picture is stored, but surface and shape stay as they were; the next refresh then
  // clears the surface only.
  if (pic.isNull()) return;
  resize(pic.size());
  // Qt defers the resize event of a hidden widget, so the surface is sized here before it is
  // painted.
  back_.resize(size());
  paintBackPic();
  update();
}

// The picture becomes the shape and is painted over the whole surface.
void iPic::paintBackPic() {
  const QImage keyed = keyedPicture(BackPic_, size(), kTransparentColour);
  setShape(this, opaqueRegion(keyed));
  if (!keyed.isNull()) QPainter(&back_.image()).drawImage(0, 0, keyed);
}

void iPic::refresh() {
  back_.resize(size());
  back_.clear();
  if (!BackPic_.isNull()) {
    if (text_.isEmpty()) {
      paintBackPic();
    } else {
      QPainter p(&back_.image());
      p.drawImage(0, 0, keyedPicture(BackPic_, size(), kTransparentColour));
      // Bold has to be set before measuring, since it changes the width: a 30-pixel text on a
      // 100-pixel control starts at x = 70.
      font_.setBold(true);
      const QFontMetricsF metrics(font_);
      const double x = width() - metrics.horizontalAdvance(text_);
      const double y = height() - metrics.height();
      p.setFont(font_);
      p.setPen(Qt::white);
      p.drawText(QPointF(x, y + metrics.ascent()), text_);
      p.end();
      // The shape comes from the finished surface, so text lying over see-through pixels is not
      // cut off.
      setShape(this, opaqueRegion(back_.image()));
    }
  }
  update();
}

void iPic::ReadProperties(const PropertyBag& bag) {
  const QVariant v = bag.ReadProperty(QStringLiteral("inPic"));
  // A missing key stores a null picture; a value that cannot become an image changes nothing.
  if (!v.isValid())
    setBackPic(QImage());
  else if (v.canConvert<QImage>())
    setBackPic(v.value<QImage>());
}

void iPic::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.drawImage(0, 0, back_.image());
}

void iPic::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  back_.resize(size());
}

void iPic::mouseMoveEvent(QMouseEvent* event) {
  if (!isEnabled()) return;
  const QPointF at = event->position();
  emit PicMouseMove(mouseButtonsOf(event->buttons()), shiftStateOf(event->modifiers()),
                    float(at.x()), float(at.y()));
}

}  // namespace zq
