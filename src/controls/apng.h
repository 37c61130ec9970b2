#pragma once
// APNG, the program's sprite control: loads a PNG sprite sheet with alpha from the program's
// resources ("CUSTOM" 801..805), treats it as a grid of equal cells and draws one cell at a
// time, held still (a digit, a single picture) or stepped on by its timer (an animation).
#include <QByteArray>
#include <QImage>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <memory>

namespace zq {

class Resources;
class Timer;
class Timers;

class APNG : public QWidget {
  Q_OBJECT

 public:
  // Sheets come from `resources`; Timer1 from `timers` (named "APNG.Timer1").
  APNG(const Resources& resources, Timers& timers, QWidget* parent = nullptr);
  ~APNG() override;

  // Inside a form designer the rectangle is outlined.
  void setDesignMode(bool design);

  // --- Members, in the control's slot order
  // Starts the picture decoder for this control when it is not started; 0 is success.
  int32_t InitGDIPlus();
  // Stops it: no sheet loads and nothing is drawn until it is started again.
  void TerminateGDIPlus();
  // Loads sheet ResId as CountX x CountY cells, drawn at left, top; always gives 0. A count
  // below 1, or a sheet that cannot be read or decoded, changes nothing.
  int32_t LoadAnimation(int32_t ResId, int32_t left, int32_t top, int32_t CountX, int32_t CountY);
  // Stops the timer; a FrameIndex of 0 or more shows that cell at once.
  void Pause(int32_t FrameIndex = -1);
  // A FrameIndex of 0 or more shows that cell at once; an Interval above 0 becomes the step
  // interval in ms (0 keeps the previous one); then the cells step on.
  void Start(int32_t FrameIndex = -1, int32_t Interval = 40);

  // State for hosts and tests.
  uint32_t token() const { return token_; }
  bool hasSheet() const { return columns_ > 0 && rows_ > 0; }
  int frame() const { return frame_; }
  int columns() const { return columns_; }
  int rows() const { return rows_; }
  int cellWidth() const { return cellWidth_; }
  int cellHeight() const { return cellHeight_; }
  QSize sheetSize() const { return QSize(width_, height_); }
  bool running() const;
  int interval() const { return interval_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  // The resource's bytes when they hold a picture the decoder reads, with its size; else
  // empty. Only the picture's header is read here.
  QByteArray LoadResPng(const QString& type, int32_t id, QSize* size) const;
  void makeSheetBitmap();
  void drawFrame(QPainter& p);
  void onTick();

  const Resources& resources_;
  uint32_t token_ = 0;
  uint32_t lastToken_ = 0;
  QByteArray encoded_;  // the loaded sheet until it is decoded
  int width_ = 0;
  int height_ = 0;
  int columns_ = 0;
  int rows_ = 0;
  int left_ = 0;
  int top_ = 0;
  int cellWidth_ = 0;
  int cellHeight_ = 0;
  QImage sheet_;  // the sheet as premultiplied ARGB, made at its first paint after a load
  int frame_ = 0;
  std::unique_ptr<Timer> Timer1_;
  int interval_ = 0;  // none until Start gives one
  bool enabled_ = false;
  bool designMode_ = false;
};

}  // namespace zq
