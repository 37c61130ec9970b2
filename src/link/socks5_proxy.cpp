// The connection through a SOCKS5 proxy.
#include "link/socks5_proxy.h"

#include <QStringList>
#include <algorithm>

#include "core/client.h"
#include "link/hall_window_link.h"
#include "link/link.h"
#include "link/table_messages.h"
#include "platform/clock.h"
#include "platform/message_box.h"
#include "platform/tcp_socket.h"
#include "platform/waits.h"

namespace zq {

namespace {

constexpr uint8_t kSocksVersion = 5;
constexpr uint8_t kAuthVersion = 1;
constexpr uint8_t kMethodNone = 0;
constexpr uint8_t kMethodUserPass = 2;
constexpr uint8_t kCmdConnect = 1;
constexpr uint8_t kAddrIPv4 = 1;
constexpr uint8_t kAddrDomain = 3;
constexpr uint8_t kAddrIPv6 = 4;
constexpr int kMaxField = 255;  // a length byte's reach
constexpr double kConnectLookSeconds = 0.05;

const char kGreetingRefused[] = "请求代理失败！";
const char kAuthRefused[] = "代理服务器用户验证失败！";
const char kConnectRefused[] = "通过代理连接主站失败！";
const char kProxyLinked[] = "连接代理服务器成功！";

// One byte per character, with its length in front; false when the text cannot go that way.
bool appendCounted(QByteArray& out, const QString& text) {
  // Both checks come before the first append, so a text that is turned down leaves the buffer as
  // it was.
  if (text.size() > kMaxField) return false;
  // toLatin1 cannot represent characters above 0xFF, and the proxy would be sent a different name
  // or password.
  if (std::any_of(text.begin(), text.end(), [](QChar ch) { return ch.unicode() > 0xFF; }))
    return false;
  out.append(static_cast<char>(text.size()));
  out.append(text.toLatin1());
  return true;
}

// The four numbers of a dotted IPv4 address, or false.
bool dottedIPv4(const QString& host, QByteArray& out) {
  const QStringList parts = host.split(QLatin1Char('.'));
  if (parts.size() != 4) return false;
  // Collected apart from the output, because ProxyConnectRequest passes the same buffer to
  // hostName when this form fails.
  QByteArray numbers;
  for (const QString& part : parts) {
    if (part.isEmpty() || part.size() > 3) return false;
    // toInt would also take a sign, as in "+12", so the digits are checked first.
    if (!std::all_of(part.begin(), part.end(), [](QChar ch) { return ch.isDigit(); })) return false;
    const int n = part.toInt();
    if (n > 255) return false;
    numbers.append(static_cast<char>(n));
  }
  out.append(numbers);
  return true;
}

// Builds the domain form of the address, a length byte and then the name: "abc" becomes 3, 97, 98,
// 99. The proxy resolves the name, not this client.
bool hostName(const QString& host, QByteArray& out) {
  if (host.isEmpty() || host.size() > kMaxField) return false;
  if (std::any_of(host.begin(), host.end(), [](QChar ch) { return ch.unicode() >= 0x80; }))
    return false;
  out.append(static_cast<char>(host.size()));
  out.append(host.toLatin1());
  return true;
}

// A view into ProxyRecv, not a copy: it covers just the bytes counted by ProxyRecvNum and has to
// be read before the next reply overwrites them.
std::span<const uint8_t> received(const LinkData& l) {
  return std::span<const uint8_t>(l.ProxyRecv.data(), l.ProxyRecvNum);
}

// Ends the attempt but leaves the step where it is; callers return right after it.
void refuse(Client& c, const char* text) {
  c.platform.messageBox.show(QString::fromUtf8(kWarningTitle), QString::fromUtf8(text));
  c.platform.socket.close();
}

// The CONNECT reply was accepted: the socket carries the game stream from here on, starting
// with whatever the server sent right behind the reply.
void proxyLinked(Client& c, int replyLength) {
  LinkData& l = c.link;
  // Set before anything else, since arriving data is collected as a proxy reply while this is off.
  l.ServerLinked = true;
  // With an IPv4 reply of 10 bytes and 14 received, the last 4 already belong to the game stream.
  const auto rest = received(l).subspan(static_cast<size_t>(replyLength));
  if (!rest.empty()) {
    // When the frame reader returns false, the login frame is not sent and the timer stays as it
    // was.
    if (!c.frames.ReceiveGameBytes(
            QByteArrayView(reinterpret_cast<const char*>(rest.data()), rest.size())))
      return;
  }
  c.linkParts().hall.PostHallMessage(GameMsg_LoggedIn);
  c.MainForm.Sysmsg[0].clearLines();
  c.MainForm.Sysmsg[0].addLine(QString::fromUtf8(kProxyLinked));
  // LoginBuf goes out as it stands, so the login frame must be in it before the CONNECT reply is
  // accepted.
  c.platform.socket.send(QByteArray(reinterpret_cast<const char*>(l.LoginBuf.data()), kFrameSize));
  c.linkParts().tick.SetTimerBong(true);
}

// Lets events run until the proxy has accepted the connection; false when it has not within
// the limit, or the attempt has already failed.
bool waitForProxyConnection(Client& c) {
  TcpSocket& socket = c.platform.socket;
  const int64_t start = c.platform.clock.monotonicMs();
  for (;;) {
    // Read afresh on each turn, because the events run by Wait are what change it. Looking at the
    // state before the time limit lets a connection made during the last wait still count.
    const SocketState state = socket.state();
    if (state == SocketState::Connected) return true;
    if (state == SocketState::Closed || state == SocketState::Error) return false;
    if (c.platform.clock.monotonicMs() - start >= kProxyConnectLimitMs) return false;
    c.platform.waits.Wait(kConnectLookSeconds);
  }
}

}  // namespace

QByteArray ProxyGreeting() {
  // The second byte is the number of methods listed after it and has to change with the list.
  const char bytes[] = {kSocksVersion, 2, kMethodNone, kMethodUserPass};
  return QByteArray(bytes, sizeof bytes);
}

// User "ab" with password "c" gives 1, 2, 'a', 'b', 1, 'c'. If either text cannot be carried, the
// partly built request is dropped for an empty one.
QByteArray ProxyAuthRequest(const QString& user, const QString& pass) {
  QByteArray out(1, static_cast<char>(kAuthVersion));
  if (!appendCounted(out, user) || !appendCounted(out, pass)) return {};
  return out;
}

QByteArray ProxyConnectRequest(const QString& serverHost, uint16_t serverPort) {
  QByteArray out;
  out.append(static_cast<char>(kSocksVersion));
  out.append(static_cast<char>(kCmdConnect));
  // The protocol's reserved byte, which is zero.
  out.append('\0');
  QByteArray address;
  if (dottedIPv4(serverHost, address))
    out.append(static_cast<char>(kAddrIPv4));
  else if (hostName(serverHost, address))
    out.append(static_cast<char>(kAddrDomain));
  else
    return {};
  out.append(address);
  // The port goes high byte first: 8080 is sent as 31, 144.
  out.append(static_cast<char>(serverPort / 256));
  out.append(static_cast<char>(serverPort % 256));
  return out;
}

// Gives a length of at least 2 on each path, which lets OnProxyReply read the first two bytes
// without a further check.
int ProxyReplyLength(int16_t step, std::span<const uint8_t> r) {
  if (step != ProxyStep_ConnectReply || r.size() < 2) return 2;
  if (r[0] != kSocksVersion || r[1] != 0) return 2;
  // The address type is the fourth byte; asking for 4 makes the caller wait for it.
  if (r.size() < 4) return 4;
  switch (r[3]) {
    case kAddrIPv4:
      return 4 + 4 + 2;
    case kAddrIPv6:
      return 4 + 16 + 2;
    case kAddrDomain:
      // The fifth byte is the name's length: a name of 9 makes 4 + 1 + 9 + 2 = 16 bytes in all.
      return r.size() < 5 ? 5 : 4 + 1 + r[4] + 2;
    default:
      return 2;
  }
}

void ResetProxyRecv(LinkData& link) {
  link.ProxyRecvNum = 0;
  link.ProxyRecvPos = 0;
}

void SendProxyStep(Client& c, int16_t& step) {
  LinkData& l = c.link;
  QByteArray request;
  switch (step) {
    case ProxyStep_Greeting:
      request = ProxyGreeting();
      break;
    case ProxyStep_Auth:
      request = ProxyAuthRequest(l.ProxyUser, l.ProxyPass);
      // Refusing before the step moves on means that no half-built request is sent.
      if (request.isEmpty()) return refuse(c, kAuthRefused);
      break;
    case ProxyStep_Connect:
      request = ProxyConnectRequest(l.ServerHost, l.ServerPort);
      if (request.isEmpty()) return refuse(c, kConnectRefused);
      break;
    default:
      return;
  }
  // The step and the empty buffer are in place before the send, so the reply meets the state that
  // expects it. The numbering makes each reply step one more than its request.
  ++step;
  ResetProxyRecv(l);
  c.platform.socket.send(request);
}

void OnProxyReply(Client& c, int16_t& step) {
  // Bytes that arrive while no reply is awaited are not judged.
  if (step != ProxyStep_GreetingReply && step != ProxyStep_AuthReply &&
      step != ProxyStep_ConnectReply)
    return;
  const std::span<const uint8_t> r = received(c.link);
  const int length = ProxyReplyLength(step, r);
  // Nothing is consumed here; the reply is measured again from its start when this runs with more
  // bytes.
  if (r.size() < static_cast<size_t>(length)) return;  // the rest is on its way
  const uint8_t b0 = r[0], b1 = r[1];
  switch (step) {
    case ProxyStep_GreetingReply:
      // Only the two methods offered in ProxyGreeting are taken up; the protocol's "none
      // acceptable" answer, 255, ends here too.
      if (b0 != kSocksVersion || (b1 != kMethodNone && b1 != kMethodUserPass))
        return refuse(c, kGreetingRefused);
      // Without authentication the exchange goes from step 2 straight to step 5.
      step = b1 == kMethodUserPass ? ProxyStep_Auth : ProxyStep_Connect;
      return SendProxyStep(c, step);
    case ProxyStep_AuthReply:
      if (b0 != kAuthVersion || b1 != 0) return refuse(c, kAuthRefused);
      step = ProxyStep_Connect;
      return SendProxyStep(c, step);
    default:
      // A reply of two bytes here is a refusal or an address that cannot be skipped.
      if (b0 != kSocksVersion || b1 != 0 || length == 2) return refuse(c, kConnectRefused);
      return proxyLinked(c, length);
  }
}

void TableMessages::ConnectViaProxy() {
  Client& c = c_;
  LinkData& l = c.link;
  c.frames.InitBuffer();
  l.ServerLinked = false;
  // The callback holds this object's pointer, so the object must outlive it. The stored ProxyStep
  // goes in by reference, which lets each reply advance it for the next one.
  c.frames.onProxyReply = [this] { OnProxyReply(c_, c_.link.ProxyStep); };
  TcpSocket& socket = c.platform.socket;
  socket.connectToHost(l.ProxyHost, l.ProxyPort);
  // Returns before the login wait and the watch are switched on, so neither runs for a proxy that
  // was not reached.
  if (!waitForProxyConnection(c)) return refuse(c, kGreetingRefused);
  c.game.g_bWaitLogin = true;
  l.ProxyStep = 0;
  ResetProxyRecv(l);
  l.ProxyStep = ProxyStep_Greeting;
  SendProxyStep(c, l.ProxyStep);
  // The watch counts from zero once the greeting is out, so the time spent connecting is not
  // included.
  l.timers.WatchFlg = true;
  l.timers.WatchTick = 0;
}

}  // namespace zq
