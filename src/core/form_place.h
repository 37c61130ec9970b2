#pragma once
// Where the small windows open over the main window: centred on the window or on its table
// picture, and the chat log's and the sound settings' own places. Screen pixels, from the
// window's place on the screen and the table picture's place inside the window.
#include "core/control.h"

namespace zq {

class Client;

// The form centred on the table picture Pic1.
void centreOverTable(Client& c, Control& form);
// The form centred on the main window.
void centreOverWindow(Client& c, Control& form);
// The settlement board Score centred on the main window and shown, without an owner.
void placeScoreBoard(Client& c);

// The chat log's top left over the lower middle of the table. On the small screen the place
// follows the window's size instead, with the left edge at `smallLeftShare` of its width.
QPointF chatLogPlace(const Client& c, double smallLeftShare);
// The sound settings' top left: right-aligned with the table, its bottom a third of its own
// height above the table's bottom.
QPointF soundSettingsPlace(const Client& c, const Control& form);

}  // namespace zq
