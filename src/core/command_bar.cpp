/*
 * Chooses and sets the pictures of the command-bar buttons, enables the first three of them again
 * and sends the own seat's ready frame.
 */
#include "core/command_bar.h"

#include "core/client.h"
#include "core/commands.h"

namespace zq {

namespace {
constexpr int16_t kStartPicture = 6;
}  // namespace

// Entries come in pairs, normal then hover. Button 1 gives 2 and 3, but button 3 gives 8 and 9:
// the start button takes two pairs, 4 and 5 or 6 and 7, which moves every later button up by two.
int16_t commandButtonEntry(const GameData& g, int16_t button, bool hover) {
  int16_t normal = static_cast<int16_t>(2 * button + 2);
  if (button < kStartButton) normal = static_cast<int16_t>(2 * button);
  if (button == kStartButton) normal = g.JuNum < 1 && g.StartHint ? 4 : 6;
  return static_cast<int16_t>(normal + (hover ? 1 : 0));
}

void setCommandButtonPicture(Client& c, int16_t button, int16_t entry) {
  Control* b = c.MainForm.AnNiu.at(button);
  const auto& ids = c.pics.AnNiuPicID;
  if (b && entry >= 0 && size_t(entry) < ids.size()) c.LoadResPic(*b, ids[size_t(entry)]);
}

void resetStartButton(Client& c) {
  setCommandButtonPicture(c, kStartButton, kStartPicture);
  c.game.AnNiuFlag[kStartButton] = -1;
}

void enableHandButtons(Client& c) {
  for (int16_t i = 0; i <= kStartButton; ++i) {
    Control& b = c.MainForm.AnNiu[size_t(i)];
    if (b.enabled()) continue;
    b.setEnabled(true);
    setCommandButtonPicture(c, i, commandButtonEntry(c.game, i, false));
  }
}

void sendReadyFrame(Client& c) {
  MsgInfo ready;
  ready.cmd = Cmd16_TableState;
  ready.Seat = c.game.custom[0].Seat;
  ready.value[3] = 1;
  c.frames.SendMsg(ready);
}

}  // namespace zq
