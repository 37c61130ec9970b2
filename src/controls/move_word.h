#pragma once
// moveWord, the program's scrolling banner: a transparent strip that shows queued one-line
// texts one after another, each moving from the right edge to the left until it has left the
// strip, and reports each finished text. Texts wait in a ring of 200 slots; a priority text is
// shown right after the one on screen.
#include <QFont>
#include <QImage>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "controls/control_surface.h"

namespace zq {

class Timer;
class Timers;

struct MoveWordItem {
  double serial = 0;
  QString text;
  uint32_t foreColor = 0;  // 0x00BBGGRR
  uint32_t shadeColor = 0;
};

class moveWord : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kRingSlots = 200;
  // Red is the strip's background and its transparent colour.
  static constexpr QRgb kTransparentColour = 0xFF0000;
  static constexpr uint32_t kDefaultColour = 0xFFFF80;  // light cyan, 0x00BBGGRR

  // Timer1 comes from `timers` (named "moveWord.Timer1").
  explicit moveWord(Timers& timers, QWidget* parent = nullptr);
  ~moveWord() override;

  // --- Members, in the control's slot order
  // Points, 8 to 24 (below 9 gives 8); applied at once, nothing stored.
  void setFontSize(int16_t points);
  // Tick interval in ms; used when Add next starts the timer (once started it never stops).
  void setspeed(int16_t ms) { speed_ = ms; }
  // Switches the one-pixel shade copy of the text on or off; the weight stays.
  void setFontBold(bool shadeOn) { shadeOn_ = shadeOn; }
  const QImage& BackPic() const { return BackPic_; }
  // Stores the picture; one that is not null becomes the shape and gives the control its size.
  void setBackPic(const QImage& pic);
  // Draws one frame of the text at the current position.
  void PrintText(const QString& text, uint32_t fColor, uint32_t rColor);
  // Queues a text (trimmed) and gives its serial; 0 for a blank text, which is not queued.
  double Add(const QString& text, uint32_t foreColor = kDefaultColour,
             uint32_t shadeColor = kDefaultColour, uint8_t Pri = 0);

  // State for hosts and tests.
  int head() const { return head_; }
  int tail() const { return tail_; }
  const MoveWordItem& slot(int i) const { return ring_[size_t(i)]; }
  const MoveWordItem& current() const { return current_; }
  int tick() const { return tick_; }
  int total() const { return total_; }
  int step() const { return step_; }
  int speed() const { return speed_; }
  bool justEnded() const { return justEnded_; }
  // The texts still to be shown, in the order they will be shown (not the one on screen).
  QStringList waiting() const;
  const QImage& surface() const { return back_.image(); }
  const QFont& surfaceFont() const { return font_; }

 signals:
  void EndShow(double key);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  struct Queued {
    MoveWordItem item;
    uint8_t pri;
  };

  void onTick();
  void putInRing(const MoveWordItem& item, uint8_t pri);
  void dropOldestWaiting();
  int count() const { return (tail_ - head_ + kRingSlots) % kRingSlots; }
  bool onScreen() const { return tick_ > 0; }

  std::array<MoveWordItem, kRingSlots> ring_;
  int head_ = 0;
  int tail_ = 0;
  MoveWordItem current_;
  int tick_ = 0;
  int total_ = 0;
  double lastSerial_ = 0;
  int step_ = 6;
  int speed_ = 100;
  bool shadeOn_ = false;
  bool first_ = true;
  bool adding_ = false;
  bool justEnded_ = false;
  QImage BackPic_;
  // Texts queued between the end of a text and the next tick, put into the ring by that tick
  // once the next text is on screen.
  std::vector<Queued> held_;

  std::unique_ptr<Timer> Timer1_;
  QFont font_;
  BackImage back_;
};

}  // namespace zq
