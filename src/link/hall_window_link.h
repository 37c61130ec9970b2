#pragma once
// The link to the hall window: the client posts its state to the hall, restores the hall when
// it returns to it or ends, minimises it when the game window comes to the front, and answers
// the hall's orders in WindowProc. The hall is looked up by its title HallCaption anew at every
// use; a blank title means there is no hall to talk to.
#include <QString>
#include <cstdint>
#include <deque>
#include <functional>

#include "platform/hall_link.h"

namespace zq {

class Client;

// Message numbers of the hall link. Every message carries wParam = lParam = 0.
enum HallMsg : uint32_t {
  // From the hall to the client.
  HallMsg_Connect = 0x16,      // connect to the game server (again) now
  HallMsg_Leave = 0x303,       // leave the table unless a hand is being played
  HallMsg_LeaveNow = 0x400,    // leave the table at once
  HallMsg_AskPlaying = 0x465,  // is a hand being played?
};

enum GameMsg : uint32_t {
  // From the client to the hall.
  GameMsg_Connecting = 0x16,  // connecting or logging in; also after a refused login
  GameMsg_LoggedIn = 0x303,   // the login was accepted, or the proxy reached the server
  GameMsg_Left = 0x400,       // the client has left the table, or no hand is being played
  GameMsg_Playing = 0x465,    // a hand is being played
  GameMsg_Busy = 0x466,       // still connecting or logging in
  GameMsg_HandStart = 0x467,  // a hand starts
};

// The system command the hall is restored and minimised with (a sent message).
constexpr uint32_t WM_SYSCOMMAND = 0x112;
constexpr int32_t SC_RESTORE = 0xF120;
constexpr int32_t SC_MINIMIZE = 0xF020;

class HallWindowLink {
 public:
  // The main window's own handling of a message that is not one of the hall's orders.
  using WindowProcedure = std::function<int32_t(uint32_t msg, int32_t wParam, int32_t lParam)>;

  explicit HallWindowLink(Client& client);
  HallWindowLink(const HallWindowLink&) = delete;
  HallWindowLink& operator=(const HallWindowLink&) = delete;

  QString HallCaption;         // title of the hall window
  WindowProcedure OldWndProc;  // gets every message WindowProc does not handle

  // Whether the hall window is there now; never when HallCaption is blank.
  bool FindHall();
  // Posts msg to the hall; nothing when there is no hall.
  void PostHallMessage(uint32_t msg);
  // Bring the hall back / put it away, and wait until it has done so. Nothing when HallCaption
  // is blank; the program ends when no hall bears the title.
  void RestoreHallWindow();
  void MinimizeHallWindow();
  // The hall's orders: connect again, leave, leave at once, are you playing.
  int32_t WindowProc(uint32_t msg, int32_t wParam, int32_t lParam);

  // From the end of the start-up on, the hall's orders reach WindowProc; when the main window
  // unloads they no longer do. An order that arrives while a tick is under way (a message
  // handler waiting in the middle of its steps) is held and handed over when the tick ends.
  void installWindowProc();
  void removeWindowProc();
  void deliverHeldOrders();

 private:
  bool blankCaption() const;
  void sendSysCommand(int32_t command);
  void leaveIfConnected();
  void connectAgain();

  Client& c_;
  std::deque<HallMessage> heldOrders_;
};

}  // namespace zq
