#pragma once
// The windows of the table screen's dialogs: small frameless windows over the table, each
// following its model's Form and showing the form's picture as its background. Showing a
// window loads its dialog first when it is not loaded.
#include <QPlainTextEdit>
#include <array>
#include <functional>

#include "ui/score/score_windows.h"

namespace zq {

struct LoadableForm;

class DialogWindow : public SmallWindow {
  Q_OBJECT
 public:
  // `shown` runs after the load each time the window is shown.
  DialogWindow(Client& c, Control& form, LoadableForm& dialog, QWidget* owner,
               std::function<void()> shown = {});

 protected:
  void showEvent(QShowEvent* e) override;
  void paintEvent(QPaintEvent* e) override;
  QImage shapePicture() const override;
  // A label in the dialogs' look: centred, wrapped, transparent to the mouse (presses drag).
  static void dressLabel(TextLabel* label, Qt::Alignment alignment = Qt::AlignCenter);

  Control& form_;

 private:
  LoadableForm& dialog_;
  std::function<void()> shown_;
};

class ExitWindow final : public DialogWindow {
  Q_OBJECT
 public:
  ExitWindow(Client& c, QWidget* owner);
  TextLabel* Label1 = nullptr;
  TextLabel* Label2 = nullptr;
  TextLabel* Label3 = nullptr;
  PictureBox* pbCloseMe = nullptr;
  PictureBox* pbCancel = nullptr;
};

// Topmost and slightly translucent; centred on the main window whenever it is shown.
class OtherExitWindow final : public DialogWindow {
  Q_OBJECT
 public:
  OtherExitWindow(Client& c, QWidget* owner);
  TextLabel* Label1 = nullptr;
  PictureBox* imgOK = nullptr;
  PictureBox* imgCancel = nullptr;
};

class SoundSettingsWindow final : public DialogWindow {
  Q_OBJECT
 public:
  SoundSettingsWindow(Client& c, QWidget* owner);
  std::array<PictureBox*, 4> Image1{};
  std::array<PictureBox*, 4> Command2{};
  std::array<PictureBox*, 2> Command1{};
};

// Dragged with the left button only. The rules text scrolls in its area (a scroll bar when it
// is longer than the area, and the wheel), so that all of it can be read.
class RuleWindow final : public DialogWindow {
  Q_OBJECT
 public:
  RuleWindow(Client& c, QWidget* owner);
  TextLabel* Label1 = nullptr;
  QPlainTextEdit* Label2 = nullptr;
  PictureBox* Image_close = nullptr;

 protected:
  void mousePressEvent(QMouseEvent* e) override;

 private:
  static void dressRulesText(QPlainTextEdit* text);
};

// Centred on the main window whenever it is shown.
class TingWindow final : public DialogWindow {
  Q_OBJECT
 public:
  TingWindow(Client& c, QWidget* owner);
  TextLabel* Label1 = nullptr;
  std::array<PictureBox*, 2> imgTing{};
};

}  // namespace zq
