#include "core/command_bar.h"

#include "core/client.h"

namespace zq {

namespace {
constexpr int16_t kStartButton = 2;
constexpr int16_t kStartPicture = 6;
}  // namespace

void setCommandButtonPicture(Client& c, int16_t button, int16_t entry) {
  Control* b = c.MainForm.AnNiu.at(button);
  const auto& ids = c.pics.AnNiuPicID;
  if (b && entry >= 0 && size_t(entry) < ids.size()) c.LoadResPic(*b, ids[size_t(entry)]);
}

void resetStartButton(Client& c) {
  setCommandButtonPicture(c, kStartButton, kStartPicture);
  c.game.AnNiuFlag[kStartButton] = -1;
}

}  // namespace zq
