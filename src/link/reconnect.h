#pragma once
// The reconnect attempts after a lost link. The connection watch (TableMessages::
// ConnectionWatch, reconnect.cpp) loads the hidden reconnect window frmReconnect; its two timers
// count one second down and then make an attempt every three seconds until the socket is
// connected again or the attempts run out.
#include "core/net_packet.h"

namespace zq {

class Client;

// The most attempts one loaded reconnect window makes.
constexpr int16_t kMaxReconnectTimes = 2001;

// Turns the login frame into the reconnect request (command 28, the stamp of the last game
// frame, the game number) and connects again as the command line says; the login job, or the
// proxy client, sends it once connected. The frame keeps command 28 for the rest of the run.
void ReConnect(Client& client, NetPacket& frame);

// The events of the reconnect window, set on the Client's frmReconnect while this lives.
class ReconnectWindow {
 public:
  explicit ReconnectWindow(Client& client);
  ~ReconnectWindow();
  ReconnectWindow(const ReconnectWindow&) = delete;
  ReconnectWindow& operator=(const ReconnectWindow&) = delete;

  void frmReconnect_Form_Load();
  void frmReconnect_TimerReconnect_Timer();
  void frmReconnect_TimerCount_Timer();

 private:
  void showSeconds();

  Client& c_;
};

}  // namespace zq
