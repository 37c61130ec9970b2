#pragma once
// The score board and the history window: two small frameless windows over the table, each
// bound to its control model (Client::Score, Client::Hero) through a ControlBinder, with its
// background picture. The form's place and visibility follow the model's Form control; the
// window is dragged by its background; its mouse moves go to the form's handlers. The history
// window keeps its five lists in step: one selected row and one scroll position for all.
#include <QImage>
#include <QListWidget>
#include <QPointF>
#include <QWidget>
#include <array>
#include <optional>

#include "ui/mainwindow/control_binder.h"
#include "ui/mainwindow/table_controls.h"

namespace zq {

class Client;

class SmallWindow : public QWidget {
  Q_OBJECT
 public:
  // A tool window of `owner` following `form`, with the design picture `designName` behind.
  SmallWindow(Client& c, Control& form, const QString& designName, QWidget* owner);
  ~SmallWindow() override;

  const ControlBinder& binder() const { return binder_; }
  // The background picture, decoded when first painted or asked for.
  const QImage& background() const { return background_.image(); }
  // True between a press on the background and its release while the window moves itself.
  bool dragging() const { return dragFrom_.has_value(); }

 protected:
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void moveEvent(QMoveEvent* e) override;
  void paintEvent(QPaintEvent* e) override;
  void showEvent(QShowEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;

  // The picture the window shows as its background, whose see-through pixels (the rounded
  // corners) are no part of the window.
  virtual QImage shapePicture() const { return background(); }
  // The window cut to the shown picture's outline.
  void reshape();

  // A list in the windows' look: the design's brown, no frame.
  static void dressList(QListWidget* list);
  // Presses on the widget go to the window's background: they drag it.
  static void dragsWindow(QWidget* w);

  Client& c_;
  ControlBinder binder_;

 private:
  void followForm(ControlProperty p);

  Control& form_;
  Picture background_;
  std::optional<QPointF> dragFrom_;  // the pointer on the screen when the drag began
  QPointF formFrom_;                 // the form's place then
};

class ScoreWindow final : public SmallWindow {
  Q_OBJECT
 public:
  ScoreWindow(Client& c, QWidget* owner);

  std::array<PictureBox*, 4> Tou{};
  std::array<TextLabel*, 4> ID{};
  std::array<QListWidget*, 8> State{};
  std::array<PictureBox*, 2> Image1{};
};

class HeroWindow final : public SmallWindow {
  Q_OBJECT
 public:
  HeroWindow(Client& c, QWidget* owner);

  // Num first, then Grade(0..3).
  std::array<QListWidget*, 5> lists() const;

  TextLabel* Label1 = nullptr;
  QListWidget* Num = nullptr;
  std::array<PictureBox*, 4> Tou{};
  std::array<TextLabel*, 4> ID{};
  std::array<QListWidget*, 4> Grade{};
  std::array<TextLabel*, 4> sumScore{};
  std::array<PictureBox*, 2> Image1{};

 protected:
  void showEvent(QShowEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  void selectRow(int row);
  void scrollTo(int value);
  // The double-clicked row's hand back on the score board, shown in front.
  void showHandOf(const QListWidget* list);

  bool loaded_ = false;
  bool syncing_ = false;
};

}  // namespace zq
