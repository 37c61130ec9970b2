#pragma once
// The start-up layouts of the table, on the control model only: reference pixels on the
// 1024 x 768 table canvas times ScaleX and ScaleY, kept unrounded in the controls. The array
// elements beyond the designed ones become copies of element 0 here.
#include "core/control.h"

namespace zq {

class Client;

// Multiplies reference values by the screen scale: x and widths by ScaleX, y and heights by
// ScaleY.
struct Scaler {
  double sx = 1.0;
  double sy = 1.0;
  double x(double v) const { return v * sx; }
  double y(double v) const { return v * sy; }
  void place(Control& c, double left, double top, double width, double height) const {
    c.setPlace(QRectF(x(left), y(top), x(width), y(height)));
  }
  void move(Control& c, double left, double top) const { c.move(x(left), y(top)); }
  void size(Control& c, double width, double height) const { c.setSize(x(width), y(height)); }
};

// The layout's scale (ScaleX, ScaleY of the game data).
Scaler scalerOf(const Client& c);

// The seats, the player infos, the command bar and the frame controls; runs InitInfoLayout.
void InitDeskLayout(Client& c);
// The player infos, the room caption and the chat-tool buttons.
void InitInfoLayout(Client& c);
// The play area: compass, countdown, claim bar, tile and dice images, system-message lines,
// chat box, corner picture and the stake and wealth panel.
void InitPlayAreaLayout(Client& c);

}  // namespace zq
