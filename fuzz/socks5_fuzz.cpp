// A SOCKS5 proxy's replies into the proxy client of a player's client whose hall line asks for
// the proxy (mode 5, with a user and a password). The start-up connects to the proxy and sends
// the greeting; from then on the proxy answers whatever the client sends (the greeting, the
// authentication, the CONNECT request, and once through, the login frame) with the input's
// next reply. The bytes after the CONNECT reply are the game server's, which the client takes
// into its receive ring and its main tick decodes.
//
// The socket delivers a reply in pieces of any size. An input is its replies in order, each
// behind two bytes: its length (255, or a length that runs past the input's end, takes the rest
// of the input) and the size of the pieces the socket delivers it in (0: one piece; 1: byte by
// byte; n: cut after every n bytes, so that any one boundary is the first cut of some input).
//
// A refused reply takes the proxy's failure path (its box, the socket closed; the client stays
// unconnected): the harness counts it by the box's text, a completed exchange as "proxy linked"
// and one still waiting for a reply at the end as "proxy waiting". A reply buffer that
// overflows ends the program, as a refused login behind the exchange does; the harness counts
// those ends.
#include <QStringList>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "harness/fuzz_application.h"
#include "harness/fuzz_client.h"
#include "harness/program_ends.h"
#include "link/socks5_proxy.h"
#include "support/hall_line.h"

namespace {

using namespace zq;
using namespace zq::fuzz;

using Pieces = std::vector<QByteArray>;  // one reply as the socket delivers it
using Replies = std::vector<Pieces>;

constexpr int kStepMs = 10;
// How long the client runs on after the proxy's last piece or the client's last send: long
// enough for the main tick to start and decode the frames that came behind the exchange.
constexpr int kQuietMs = 600;
// A connection the client closed keeps what was still on its way: no run goes on past this.
constexpr int kLimitMs = 5000;

QString proxyLine() {
  QStringList fields = test::hallLineFields();
  fields[5] = QStringLiteral("5");          // mode: through the proxy
  fields[6] = QStringLiteral("127.0.0.1");  // the proxy
  fields[7] = QStringLiteral("1080");
  fields[8] = QStringLiteral("proxyuser");
  fields[9] = QStringLiteral("proxypass");
  return test::playerLineOf(fields);
}

constexpr uint8_t kTheRest = 255;

struct Reply {
  QByteArray bytes;
  qsizetype piece = 0;
};

std::vector<Reply> repliesOf(const uint8_t* data, size_t size) {
  std::vector<Reply> replies;
  for (size_t k = 0; k + 1 < size;) {
    const size_t left = size - k - 2;
    const size_t n = data[k] == kTheRest ? left : std::min<size_t>(data[k], left);
    replies.push_back(
        {QByteArray(reinterpret_cast<const char*>(data + k + 2), qsizetype(n)), data[k + 1]});
    k += 2 + n;
  }
  return replies;
}

Replies piecesOf(const std::vector<Reply>& replies) {
  Replies out;
  for (const Reply& r : replies) {
    const qsizetype piece = r.piece > 0 ? r.piece : std::max<qsizetype>(r.bytes.size(), 1);
    Pieces pieces;
    for (qsizetype k = 0; k < r.bytes.size(); k += piece) pieces.push_back(r.bytes.mid(k, piece));
    out.push_back(pieces);
  }
  return out;
}

void countProxyOutcome(FuzzClient& c) {
  const auto& boxes = static_cast<test::FakeMessageBox&>(c.client().platform.messageBox).boxes;
  if (!boxes.empty())
    countEnd("proxy failure: " + boxes.back().second.toStdString());
  else if (c.client().link.ServerLinked)
    countEnd("proxy linked");
  else
    countEnd("proxy waiting");
}

// The proxy answers each send of the client with the next reply, its pieces one after another.
void run(const Replies& replies) {
  runTrapped([&] {
    FuzzClient c(proxyLine());
    if (!c.started()) {
      std::fprintf(stderr, "fuzz: the proxy line did not start the client\n");
      std::abort();
    }
    Client& client = c.client();
    auto& server = static_cast<ServerSocket&>(client.platform.socket);
    const int64_t start = client.platform.clock.monotonicMs();
    int64_t seen = 0;  // what the client had sent when the proxy last looked
    size_t next = 0;
    int64_t quietUntil = start + kQuietMs;
    for (int64_t now = start; !c.ended() && now < quietUntil && now < start + kLimitMs;
         now = client.platform.clock.monotonicMs()) {
      if (server.bytesSent() != seen) {
        seen = server.bytesSent();
        quietUntil = now + kQuietMs;
        if (next < replies.size()) {
          int64_t at = now + 1;
          for (const QByteArray& piece : replies[next]) server.serve(at++, piece);
          ++next;
        }
      }
      if (!server.drained()) quietUntil = now + kQuietMs;
      client.platform.waits.Wait(kStepMs / 1000.0);
    }
    countProxyOutcome(c);
  });
}

}  // namespace

// The first client of a process loads what every later one shares; it must have greeted the
// proxy once its start-up returned.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  startApplication();
  FuzzClient c(proxyLine());
  if (!c.started() || static_cast<ServerSocket&>(c.client().platform.socket).bytesSent() !=
                          ProxyGreeting().size()) {
    std::fprintf(stderr, "fuzz: the proxy line did not start the client and greet the proxy\n");
    std::abort();
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  run(piecesOf(repliesOf(data, size)));
  return 0;
}
