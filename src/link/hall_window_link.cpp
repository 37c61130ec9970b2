#include "link/hall_window_link.h"

#include "core/client.h"
#include "core/command_bar.h"
#include "core/commands.h"
#include "core/countdown.h"
#include "link/link.h"
#include "link/login.h"
#include "platform/hall_link.h"
#include "platform/tcp_socket.h"

namespace zq {

HallWindowLink::HallWindowLink(Client& client) : c_(client) {}

bool HallWindowLink::blankCaption() const {
  for (QChar ch : HallCaption)
    if (ch != QLatin1Char(' ')) return false;
  return true;
}

bool HallWindowLink::FindHall() { return !blankCaption() && c_.platform.hall.find(HallCaption); }

void HallWindowLink::PostHallMessage(uint32_t msg) {
  if (blankCaption()) return;
  c_.platform.hall.post(HallCaption, {msg, 0, 0});
}

void HallWindowLink::RestoreHallWindow() { sendSysCommand(SC_RESTORE); }

void HallWindowLink::MinimizeHallWindow() { sendSysCommand(SC_MINIMIZE); }

void HallWindowLink::sendSysCommand(int32_t command) {
  if (blankCaption()) return;
  const HallSendResult result = c_.platform.hall.send(HallCaption, {WM_SYSCOMMAND, command, 0});
  // The hall is expected to stay open for the whole run: without it there is nothing to go
  // back to. A hall that is there but slow to answer is not waited for any longer.
  if (result == HallSendResult::NoHall) c_.fatalExit(false, "hall window gone");
}

int32_t HallWindowLink::WindowProc(uint32_t msg, int32_t wParam, int32_t lParam) {
  GameData& g = c_.game;
  switch (msg) {
    case HallMsg_AskPlaying:
      if (!FindHall()) return 0;
      PostHallMessage(g.IsPlaying ? GameMsg_Playing : GameMsg_Left);
      return 0;
    case HallMsg_Leave:
      if (!FindHall()) return 0;
      if (g.g_bWaitLogin) {
        PostHallMessage(GameMsg_Busy);
        return 0;
      }
      if (g.IsPlaying) {
        PostHallMessage(GameMsg_Playing);
        return 0;
      }
      leaveIfConnected();
      c_.services.handFlow->ResetTable();
      c_.services.handFlow->ClearDesk();
      PostHallMessage(GameMsg_Left);
      return 0;
    case HallMsg_LeaveNow:
      leaveIfConnected();
      c_.services.handFlow->ResetTable();
      // Answered as the plain leave order is, so the hall knows the seat is free.
      PostHallMessage(GameMsg_Left);
      return 0;
    case HallMsg_Connect:
      connectAgain();
      return 0;
    default:
      return OldWndProc ? OldWndProc(msg, wParam, lParam) : 0;
  }
}

void HallWindowLink::leaveIfConnected() {
  if (c_.platform.socket.state() != SocketState::Connected) return;
  c_.link.timers.WatchFlg = false;
  c_.link.timers.WatchTick = 0;
  c_.services.messages->LeaveTable();
}

void HallWindowLink::connectAgain() {
  LinkData& l = c_.link;
  l.ServerLinked = true;
  c_.game.g_bWaitLogin = true;
  if (l.ConnectMode == 0) {
    c_.frames.InitBuffer();
    TcpSocket& socket = c_.platform.socket;
    if (socket.state() != SocketState::Closed) socket.close();
    l.LoginBuf[kFrameCmd] = Cmd18_Login;  // a former reconnect request is a login frame again
  }
  OpenConnection(c_);
  c_.game.AnNiuFlag[2] = 0;
  enableHandButtons(c_);
  setCommandButtonPicture(c_, 2, 4);  // the start button's normal picture
  hideCountdown(c_);
}

void HallWindowLink::installWindowProc() {
  c_.platform.hall.onMessage = [this](const HallMessage& m) {
    if (c_.linkParts().tick.running())
      heldOrders_.push_back(m);
    else
      WindowProc(m.msg, m.wParam, m.lParam);
  };
}

void HallWindowLink::deliverHeldOrders() {
  while (!heldOrders_.empty() && c_.platform.hall.onMessage) {
    const HallMessage m = heldOrders_.front();
    heldOrders_.pop_front();
    WindowProc(m.msg, m.wParam, m.lParam);
  }
}

void HallWindowLink::removeWindowProc() { c_.platform.hall.onMessage = nullptr; }

}  // namespace zq
