#include "controls/apng.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>

#include "platform/resources.h"
#include "platform/timer.h"

namespace zq {

namespace {

// Timers asked for less than 15 ms ran at the system's 15.6 ms resolution.
int timerInterval(int ms) { return ms < 15 ? 16 : ms; }

}  // namespace

APNG::APNG(const Resources& resources, Timers& timers, QWidget* parent)
    : QWidget(parent),
      resources_(resources),
      Timer1_(timers.create(QStringLiteral("APNG.Timer1"))) {
  Timer1_->onTimeout = [this] { onTick(); };
  setAttribute(Qt::WA_TranslucentBackground);
  InitGDIPlus();
}

APNG::~APNG() {
  Timer1_->stop();
  sheet_ = QImage();
  encoded_.clear();
  TerminateGDIPlus();
}

void APNG::setDesignMode(bool design) {
  designMode_ = design;
  update();
}

int32_t APNG::InitGDIPlus() {
  if (token_ == 0) token_ = ++lastToken_;
  return 0;
}

void APNG::TerminateGDIPlus() {
  if (token_ >= 1) token_ = 0;
}

QByteArray APNG::LoadResPng(const QString& type, int32_t id, QSize* size) const {
  if (token_ == 0) return {};
  const std::optional<QByteArray> bytes = resources_.read(type, id);
  if (!bytes || bytes->isEmpty()) return {};
  QBuffer buffer;
  buffer.setData(*bytes);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  *size = reader.canRead() ? reader.size() : QSize();
  if (!size->isValid() || size->isEmpty()) return {};
  return *bytes;
}

int32_t APNG::LoadAnimation(int32_t ResId, int32_t left, int32_t top, int32_t CountX,
                            int32_t CountY) {
  if (CountX < 1 || CountY < 1) return 0;
  QSize size;
  QByteArray encoded = LoadResPng(QStringLiteral("CUSTOM"), ResId, &size);
  if (encoded.isEmpty()) return 0;
  sheet_ = QImage();
  encoded_ = std::move(encoded);
  width_ = size.width();
  height_ = size.height();
  columns_ = CountX;
  rows_ = CountY;
  left_ = left;
  top_ = top;
  cellWidth_ = width_ / CountX;
  cellHeight_ = height_ / CountY;
  return 0;
}

// The sheet is decoded when it is first drawn, not when it is loaded: most sheets are loaded
// for controls that stay hidden until a prize or a task shows them (and the table loads them
// again each time it is reset). Once decoded, every paint only copies one cell.
void APNG::makeSheetBitmap() {
  if (!sheet_.isNull() || encoded_.isEmpty()) return;
  sheet_ = QImage::fromData(encoded_).convertToFormat(QImage::Format_ARGB32_Premultiplied);
  encoded_.clear();  // a sheet that does not decode is tried once and draws nothing
}

void APNG::Pause(int32_t FrameIndex) {
  enabled_ = false;
  Timer1_->stop();
  if (FrameIndex >= 0) {
    frame_ = FrameIndex;
    repaint();
  }
}

void APNG::Start(int32_t FrameIndex, int32_t Interval) {
  if (FrameIndex >= 0) {
    frame_ = FrameIndex;
    repaint();
  }
  if (Interval > 0) interval_ = Interval;
  enabled_ = true;
  // A timer without an interval is on but never ticks.
  if (interval_ > 0) Timer1_->start(timerInterval(interval_));
}

bool APNG::running() const { return enabled_ && interval_ > 0; }

void APNG::onTick() {
  ++frame_;
  // The paint brings the index back into the grid; a control that is not painted meanwhile
  // must not count on for ever.
  if (hasSheet()) frame_ = int(frame_ % (int64_t(columns_) * rows_));
  repaint();
}

void APNG::drawFrame(QPainter& p) {
  if (columns_ <= 0 || rows_ <= 0 || token_ == 0) return;
  frame_ = int(frame_ % (int64_t(columns_) * rows_));
  makeSheetBitmap();
  if (sheet_.isNull() || cellWidth_ < 1 || cellHeight_ < 1) return;
  const int column = frame_ % columns_;
  const int row = frame_ / columns_;
  p.drawImage(QRect(left_, top_, cellWidth_, cellHeight_), sheet_,
              QRect(column * cellWidth_, row * cellHeight_, cellWidth_, cellHeight_));
}

void APNG::paintEvent(QPaintEvent*) {
  QPainter p(this);
  drawFrame(p);
  if (designMode_) {
    p.setPen(QPen(palette().color(QPalette::WindowText), 1, Qt::DotLine));
    p.drawRect(0, 0, width() - 1, height() - 1);
  }
}

}  // namespace zq
