#include "controls/move_word.h"

#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

#include "platform/timer.h"

namespace zq {

namespace {

const QString kFontName = QStringLiteral("宋体");

// Leading and trailing blanks (spaces only, as the program trims its texts).
QString trimBlanks(const QString& text) {
  qsizetype from = 0;
  qsizetype to = text.size();
  while (from < to && text[from] == QLatin1Char(' ')) ++from;
  while (to > from && text[to - 1] == QLatin1Char(' ')) --to;
  return text.mid(from, to - from);
}

// Timers asked for less than 15 ms ran at the system's 15.6 ms resolution.
int timerInterval(int ms) { return ms < 15 ? 16 : ms; }

int roundHalfEven(double v) { return static_cast<int>(std::nearbyint(v)); }

}  // namespace

moveWord::moveWord(Timers& timers, QWidget* parent)
    : QWidget(parent), Timer1_(timers.create(QStringLiteral("moveWord.Timer1"))) {
  Timer1_->onTimeout = [this] { onTick(); };
  setAttribute(Qt::WA_TranslucentBackground);
  font_ = controlFont(kFontName, 18, true);
  back_.resize(size());
}

moveWord::~moveWord() { Timer1_->stop(); }

void moveWord::setFontSize(int16_t points) {
  const int size = points < 9 ? 8 : points > 24 ? 24 : points;
  font_.setPointSizeF(size);
}

void moveWord::setBackPic(const QImage& pic) {
  BackPic_ = pic;
  if (pic.isNull()) return;
  setShape(this, opaqueRegion(keyedPicture(pic, pic.size(), kTransparentColour)));
  resize(pic.size());
}

double moveWord::Add(const QString& text, uint32_t foreColor, uint32_t shadeColor, uint8_t Pri) {
  const QString trimmed = trimBlanks(text);
  if (trimmed.isEmpty()) return 0;
  const MoveWordItem item{++lastSerial_, trimmed, foreColor, shadeColor};
  if (justEnded_) {
    // The ring's head moves on at the next tick; the text joins the ring after it.
    held_.push_back({item, Pri});
    return item.serial;
  }
  adding_ = true;
  putInRing(item, Pri);
  adding_ = false;
  if (!Timer1_->isActive()) {
    Timer1_->start(timerInterval(speed_));
    tick_ = 0;
    total_ = 0;
  }
  return item.serial;
}

void moveWord::putInRing(const MoveWordItem& item, uint8_t pri) {
  if (count() == kRingSlots - 1) dropOldestWaiting();
  int slot;
  if (pri == 0 || first_) {
    slot = tail_;
    tail_ = (tail_ + 1) % kRingSlots;
  } else if (onScreen()) {
    // The slot of the text on screen takes the new text (its copy goes on being shown), and
    // head steps back so that the new text comes right after it.
    slot = head_;
    head_ = (head_ + kRingSlots - 1) % kRingSlots;
  } else {
    // Nothing on screen: the text goes before every waiting one.
    head_ = (head_ + kRingSlots - 1) % kRingSlots;
    slot = head_;
  }
  ring_[size_t(slot)] = item;
  first_ = false;
}

// A full ring would take its head for its tail and lose every text: the oldest waiting text
// gives way instead. The text on screen keeps its slot at head.
void moveWord::dropOldestWaiting() {
  const int next = (head_ + 1) % kRingSlots;
  if (onScreen()) ring_[size_t(next)] = ring_[size_t(head_)];
  head_ = next;
}

QStringList moveWord::waiting() const {
  QStringList out;
  for (int i = onScreen() ? (head_ + 1) % kRingSlots : head_; i != tail_; i = (i + 1) % kRingSlots)
    out << ring_[size_t(i)].text;
  return out;
}

void moveWord::onTick() {
  if (adding_) return;
  if (tick_ > 0) {
    if (tick_ > total_) {
      emit EndShow(current_.serial);
      head_ = (head_ + 1) % kRingSlots;
      justEnded_ = true;
      tick_ = 0;
    } else {
      PrintText(current_.text, current_.foreColor, current_.shadeColor);
      ++tick_;
    }
  } else if (head_ == tail_) {
    justEnded_ = false;
  } else {
    current_ = ring_[size_t(head_)];
    justEnded_ = false;
    const double textWidth =
        QFontMetricsF(font_).horizontalAdvance(QStringLiteral("  ") + current_.text);
    total_ = roundHalfEven(textWidth + width()) / step_ + 1;
    PrintText(current_.text, current_.foreColor, current_.shadeColor);
    update();
    tick_ = 1;
  }
  if (!justEnded_ && !held_.empty()) {
    const std::vector<Queued> held = std::move(held_);
    held_.clear();
    adding_ = true;
    for (const Queued& q : held) putInRing(q.item, q.pri);
    adding_ = false;
  }
}

void moveWord::PrintText(const QString& text, uint32_t fColor, uint32_t rColor) {
  back_.resize(size());
  back_.clear();
  QPainter p(&back_.image());
  if (!BackPic_.isNull()) p.drawImage(0, 0, keyedPicture(BackPic_, size(), kTransparentColour));
  if (!text.isEmpty()) {
    const int x = roundHalfEven(width() - double(step_) * tick_);
    p.setFont(font_);
    // Each copy is clipped to its rectangle, whose right and bottom edges are the strip's.
    auto draw = [&](int left, int top, uint32_t colour) {
      const QColor c = colorFromBgr(colour);
      if ((c.rgb() & 0xFFFFFF) == kTransparentColour) return;  // drawn in the see-through red
      const QRect r(QPoint(left, top), QPoint(width() - 1, height() - 1));
      if (r.isEmpty()) return;
      p.setPen(c);
      p.drawText(r, Qt::AlignLeft | Qt::AlignTop, text);
    };
    if (shadeOn_) draw(x, 2, rColor);
    draw(x - 1, 1, fColor);
  }
  p.end();
  setShape(this, opaqueRegion(back_.image()));
  update();
}

void moveWord::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.drawImage(0, 0, back_.image());
}

void moveWord::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  back_.resize(size());
}

}  // namespace zq
