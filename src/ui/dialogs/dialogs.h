#pragma once
// The handlers of the table screen's small dialogs, installed on the Client's models for as
// long as this object lives: the leave and game-over dialogs, the sound settings, the rules
// window and the ready-hand chooser.
#include "ui/dialogs/leave_dialogs.h"
#include "ui/dialogs/rules_window.h"
#include "ui/dialogs/sound_settings.h"

namespace zq {

class Client;

struct Dialogs {
  explicit Dialogs(Client& client) : leave(client), sound(client), rules(client), ting(client) {}
  LeaveDialogs leave;
  SoundSettings sound;
  RulesWindow rules;
  ReadyHandChooser ting;
};

}  // namespace zq
