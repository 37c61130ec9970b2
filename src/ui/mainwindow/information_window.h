#pragma once
// The player-info pop-up: a small frameless window over the table following the Client's
// Information model, with the nine value labels on its background and a short name in front
// of each. It opens when the pointer rests on a player (popups.cpp) and never takes the focus.
#include <array>

#include "ui/score/score_windows.h"

namespace zq {

struct InformationModel;

// The form's design: its size, and the labels' places, font size 10 and transparent look.
void Information_Form_Load(InformationModel& m);
// A label sized to fit its text in its font.
void sizeLabelToText(Control& label);

class InformationWindow final : public SmallWindow {
  Q_OBJECT
 public:
  InformationWindow(Client& c, QWidget* owner);

  std::array<TextLabel*, 9> Inf{};

 protected:
  void paintEvent(QPaintEvent* e) override;
};

}  // namespace zq
