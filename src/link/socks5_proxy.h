#pragma once
// The SOCKS5 proxy client (RFC 1928, with the user-name and password method of RFC 1929): the
// greeting, the authentication when the proxy asks for it and the CONNECT request, each
// answered by a reply that the data-arrival event collects in ProxyRecv while ServerLinked is
// off. TableMessages::ConnectViaProxy starts the exchange.
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <span>

namespace zq {

class Client;
struct LinkData;

// How long the proxy may take to accept the TCP connection.
inline constexpr int kProxyConnectLimitMs = 10'000;

// Steps of ProxyStep: a request to send, then its reply awaited.
enum ProxyStepNo : int16_t {
  ProxyStep_Greeting = 1,
  ProxyStep_GreetingReply = 2,
  ProxyStep_Auth = 3,
  ProxyStep_AuthReply = 4,
  ProxyStep_Connect = 5,
  ProxyStep_ConnectReply = 6,
};

// The requests. The authentication and the CONNECT request are empty when the values cannot
// be carried: a user name or password longer than 255 characters or with a character outside
// the single-byte range; a server that is neither a dotted IPv4 address nor a host name of
// 1 to 255 ASCII characters.
QByteArray ProxyGreeting();
QByteArray ProxyAuthRequest(const QString& user, const QString& pass);
QByteArray ProxyConnectRequest(const QString& serverHost, uint16_t serverPort);

// The reply awaited at `step` is whole once `received` holds this many bytes; while too little
// has arrived to tell its length, a length beyond what has arrived. A refusal is whole with its
// first two bytes; an accepted CONNECT reply is as long as its bound address makes it, and one
// whose address type is unknown counts as two bytes long (it is refused).
int ProxyReplyLength(int16_t step, std::span<const uint8_t> received);

// The reply lands at the start of ProxyRecv again; its bytes are left as they are.
void ResetProxyRecv(LinkData& link);
// Sends the request of step 1, 3 or 5 and moves the step to the reply it awaits.
void SendProxyStep(Client& c, int16_t& step);
// Judges the reply awaited at step 2, 4 or 6 once enough of it has arrived; on the CONNECT
// reply's acceptance the socket carries the game stream from the byte behind it on.
void OnProxyReply(Client& c, int16_t& step);

}  // namespace zq
