// Login: the login frame, the login job of the main tick and the server's login reply.
#include "link/login.h"

#include <algorithm>
#include <span>

#include "common/text_helpers.h"
#include "core/client.h"
#include "core/commands.h"
#include "link/hall_window_link.h"
#include "link/link.h"
#include "link/table_messages.h"
#include "platform/tcp_socket.h"

namespace zq {

namespace {

// The key must be plain ASCII so that each character takes exactly one byte in the frame.
bool keyFits(const QString& key) {
  if (key.size() > kLoginKeyBytes) return false;
  return std::all_of(key.begin(), key.end(), [](QChar c) { return c.unicode() < 0x80; });
}

// The page address: bytes up to the first zero, each byte one character of its own.
QString pageAddress(const NetPacket& frame) {
  const auto* first = frame.data() + kLoginPageAt;
  // When no zero byte is found, find returns the end of the field and the whole field is taken, so
  // a full-length address needs no terminator.
  const auto* end = std::find(first, first + kLoginPageBytes, uint8_t{0});
  return QString::fromLatin1(reinterpret_cast<const char*>(first), end - first);
}

}  // namespace

// The buffer is cleared first, so a refused key leaves it all zeros, and shorter names and keys
// end up padded with zeros. A key that is too long is refused, while an account name that is too
// long is cut to kLoginNameBytes.
bool BuildLoginBuf(LinkData& link, const AccountId& account, const QString& key) {
  link.LoginBuf.fill(0);
  if (!keyFits(key)) return false;
  link.LoginBuf[kFrameCmd] = Cmd18_Login;
  link.LoginBuf[14] = 1;
  const QByteArray& name = account.bytes();
  std::copy_n(name.constData(), std::min<qsizetype>(name.size(), kLoginNameBytes),
              link.LoginBuf.begin() + kLoginNameAt);
  const QByteArray keyBytes = key.toLatin1();  // ASCII only, checked above
  std::copy(keyBytes.begin(), keyBytes.end(), link.LoginBuf.begin() + kLoginKeyAt);
  return true;
}

// Reason 2 asks the player to take a seat in the hall again; other reasons show the verification
// error. The hall is told and the text written before fatalExit, which comes last.
void LoginRefused(Client& client, int16_t reason) {
  client.linkParts().hall.PostHallMessage(GameMsg_Connecting);
  ControlArray<2>& sysmsg = client.MainForm.Sysmsg;
  sysmsg[0].clearLines();
  sysmsg[1].clearLines();
  sysmsg[0].addLine(reason == 2 ? QStringLiteral("启动游戏失败，请重新在大厅就座后进入游戏！")
                                : QStringLiteral("验证错误，请重新登陆游戏！"));
  client.fatalExit(true, "LoginRefused: login refused");
}

void TableMessages::LoginSender() {
  c_.linkParts().hall.PostHallMessage(GameMsg_Connecting);
  TcpSocket& socket = c_.platform.socket;
  // LoginFlg is cleared further down, after the send, so a call made before the socket is
  // connected leaves the login job pending.
  if (socket.state() != SocketState::Connected) return;
  LinkData& l = c_.link;
  c_.game.g_bWaitLogin = true;
  // The stamp is filled in at sending time, not in BuildLoginBuf, because CurSeqNum changes as
  // frames arrive.
  l.LoginBuf[kFrameStamp] = l.CurSeqNum[0];
  l.LoginBuf[kFrameStamp + 1] = l.CurSeqNum[1];
  socket.send(QByteArray(reinterpret_cast<const char*>(l.LoginBuf.data()), kFrameSize));
  l.timers.WatchFlg = true;
  l.timers.WatchTick = 0;
  l.timers.LoginFlg = false;
  if (c_.items.pluginUp()) c_.items.Prop_GameDll->rec_state(PropState_Connection, true, 0);
}

void TableMessages::Cmd18_Login(MsgInfo& info) {
  GameData& g = c_.game;
  LinkData& l = c_.link;
  // These resets run before the verdict is read, so they apply to a refused login too.
  l.g_hold_smoke_flg = false;
  l.g_hold_render_flg = false;
  g.PropSeatsPending = false;
  c_.match.AppClosing = false;
  l.g_hold_smoke_msg.fill(0);
  l.g_hold_render_msg.fill(0);
  g.g_bRoundEnd = false;
  g.HandStarted = 0;
  g.TotalScore.fill(0);
  c_.linkParts().tick.SetTimerKeepAlive(true);
  g.JuNum = 0;
  g.StartHint = true;
  // While this flag is set, the hall's leave order is answered with GameMsg_Busy.
  g.g_bWaitLogin = false;
  if (info.value[3] != 1) {
    LoginRefused(c_, info.value[3]);
    return;
  }

  g.ReconnectFlag = true;
  MainFormModel& f = c_.MainForm;
  f.Sysmsg[0].clearLines();
  f.Sysmsg[1].clearLines();
  f.Sysmsg[0].addLine(QStringLiteral("连接服务器成功！"));
  f.Sysmsg[1].addLine(QStringLiteral("欢迎进入新Zarquen麻将"));
  f.Sysmsg[1].addLine(QString());
  f.Sysmsg[1].addLine(l.MakerSite);
  c_.services.match->initMatchData();
  for (Control* w : {&f.Pic_matchDetail, &f.Pic_sortDetail, &f.ImgShowMatch, &f.ImgShowSort})
    w->hide();
  c_.frmOtherExit.Form.hide();
  c_.linkParts().hall.PostHallMessage(GameMsg_LoggedIn);
  // The low four bits hold the turn time, giving 0 to 15 seconds: a value of 0x2A yields 10.
  g.TurnSeconds = static_cast<int16_t>(info.value[1] & 15);
  g.WaitSeconds = g.AutoMode ? 0 : g.TurnSeconds;
  g.TimeOutLimit = 2;
  g.g_bCanRecon = true;

  l.LoginPageUrl = pageAddress(l.Msg);
  // Without a page address the login is already complete; AdUrl and the browser control stay as
  // they were.
  if (l.LoginPageUrl.isEmpty()) return;
  // Server-given addresses are opened only as web pages; a refused one fails as a page that
  // cannot be loaded.
  if (!isWebAddress(l.LoginPageUrl)) {
    // The login itself stands; just the page is given up, and AdUrl is not updated.
    f.WebBrowser1.hide();
    g.WebPageFailed = true;
    return;
  }
  g.AdUrl = l.LoginPageUrl + QStringLiteral(".gamead");
  f.WebBrowser1.navigate(l.LoginPageUrl);
  f.WebBrowser1.show();
}

// Mode 0 connects directly and arms the login job, which LoginSender disarms once its frame is
// sent. Mode 5 disarms that job and leaves the connection to ConnectViaProxy. In other modes
// nothing happens.
void OpenConnection(Client& c) {
  LinkData& l = c.link;
  if (l.ConnectMode == 0) {
    c.platform.socket.connectToHost(l.ServerHost, l.ServerPort);
    c.linkParts().tick.SetTimerBong(true);
    l.timers.LoginFlg = true;
    l.timers.LoginTick = 0;
  } else if (l.ConnectMode == 5) {
    l.timers.LoginFlg = false;
    c.services.messages->ConnectViaProxy();
  }
}

}  // namespace zq
