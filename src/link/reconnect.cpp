// The connection watch and the reconnect attempts.
#include "link/reconnect.h"

#include "core/client.h"
#include "core/commands.h"
#include "link/link.h"
#include "link/login.h"
#include "link/table_messages.h"
#include "platform/message_box.h"
#include "platform/tcp_socket.h"

namespace zq {

namespace {

const QString kSecondsToReconnect = QStringLiteral(" 秒后自动重连");
const QString kReconnecting = QStringLiteral("正在重新连接服务器...");
const QString kReconnectFailed = QStringLiteral("重连失败，请检查您的网络！");

}  // namespace

void TableMessages::ConnectionWatch() {
  SoftTimers& t = c_.link.timers;
  if (c_.platform.socket.state() != SocketState::Connected) {
    if (c_.items.pluginUp()) c_.items.Prop_GameDll->rec_state(PropState_Connection, false, 0);
    // Without the hall there is nothing to come back to.
    if (!c_.linkParts().hall.FindHall()) {
      c_.fatalExit(false, "ConnectionWatch: connection lost and no hall");
      return;
    }
    if (c_.game.g_bCanRecon) {
      c_.game.ReconnectFlag = false;
      t.WatchFlg = false;
      c_.frmReconnect.Load();
    }
  }
  t.WatchTick = 0;
}

void ReConnect(Client& c, NetPacket& frame) {
  ControlArray<2>& sysmsg = c.MainForm.Sysmsg;
  sysmsg[0].clearLines();
  sysmsg[1].clearLines();
  sysmsg[0].addLine(kReconnecting);
  LinkData& l = c.link;
  frame[kFrameCmd] = Cmd28_Reconnect;
  frame[kFrameStamp] = l.CurSeqNum[0];
  frame[kFrameStamp + 1] = l.CurSeqNum[1];
  const auto id = static_cast<uint32_t>(c.game.GameID);
  for (int i = 0; i < 4; ++i) frame[kFrameGameId + i] = static_cast<uint8_t>(id >> (8 * i));
  l.ServerLinked = true;
  c.platform.socket.close();
  // The old connection may have broken off in the middle of a frame; the new stream starts on
  // a frame boundary.
  c.frames.DropPartialFrame();
  OpenConnection(c);
}

ReconnectWindow::ReconnectWindow(Client& client) : c_(client) {
  FrmReconnectModel& r = c_.frmReconnect;
  r.Form_Load = [this] { frmReconnect_Form_Load(); };
  r.TimerReconnect->onTimeout = [this] { frmReconnect_TimerReconnect_Timer(); };
  r.TimerCount->onTimeout = [this] { frmReconnect_TimerCount_Timer(); };
}

ReconnectWindow::~ReconnectWindow() {
  FrmReconnectModel& r = c_.frmReconnect;
  r.Unload();
  r.Form_Load = nullptr;
  r.TimerReconnect->onTimeout = nullptr;
  r.TimerCount->onTimeout = nullptr;
}

void ReconnectWindow::showSeconds() {
  FrmReconnectModel& r = c_.frmReconnect;
  r.lbTime.setCaption(QString::number(r.ReconnSecs) + kSecondsToReconnect);
}

void ReconnectWindow::frmReconnect_Form_Load() {
  FrmReconnectModel& r = c_.frmReconnect;
  r.ReconnTimes = 0;
  r.ReconnSecs = 1;
  showSeconds();
  r.TimerReconnect->start(FrmReconnectModel::kTimerReconnectMs);
  r.TimerCount->stop();
}

void ReconnectWindow::frmReconnect_TimerReconnect_Timer() {
  FrmReconnectModel& r = c_.frmReconnect;
  --r.ReconnSecs;
  showSeconds();
  if (r.ReconnSecs >= 1) return;
  r.TimerReconnect->stop();
  r.ReconnSecs = 1;
  showSeconds();
  r.TimerCount->start(FrmReconnectModel::kTimerCountMs);
  r.Form.hide();
}

void ReconnectWindow::frmReconnect_TimerCount_Timer() {
  FrmReconnectModel& r = c_.frmReconnect;
  if (c_.platform.socket.state() == SocketState::Connected) {
    // The request is out or about to go; its answer is the restore's business.
    r.Unload();
    return;
  }
  if (r.ReconnTimes < kMaxReconnectTimes) {
    ++r.ReconnTimes;
    ReConnect(c_, c_.link.LoginBuf);
    return;
  }
  // No further tick may come while the box waits for its answer.
  r.TimerCount->stop();
  c_.platform.messageBox.show(QString::fromUtf8(kWarningTitle), kReconnectFailed);
  c_.fatalExit(true, "reconnect: every attempt failed");
}

}  // namespace zq
