// The match configuration as the server hands it over: message 80 names the file by its
// address and digest, the client checks its match folder, downloads the file, checks the body,
// stores and loads it (GetAllMatch), and a later login's message 80 finds the stored file and
// loads it from there. Each input is a client of its own, started from the hall's line with
// every real service (harness/fuzz_client.h), and:
//
//   byte 0        how the server behaves (the bits below)
//   bytes 1-240   message 80's bytes 16-255: the digest, the address and the fields after it
//   the rest      the configuration file's bytes, the body of the download
//
// Around message 80 come the frames tablesim sends after its greeting (its clock, its instance
// list and the player's sign-up), so that a loaded file goes on into the match list and its
// detail; after the second login the client runs on for its tail (the list's countdowns).
#include <QCryptographicHash>
#include <QtGlobal>
#include <cstdint>
#include <span>

#include "core/client.h"
#include "harness/fuzz_application.h"
#include "harness/fuzz_client.h"
#include "match/match.h"
#include "match_server.h"
#include "support/fakes.h"

namespace {

using namespace zq;

// Byte 0.
constexpr uint8_t kOwnDigest = 0x01;    // the digest field is the file's MD5, as a server sends it
constexpr uint8_t kUpperDigest = 0x02;  // ... written in capitals
constexpr uint8_t kReplyBits = 0x0c;    // the download's answer (Reply)
constexpr int kReplyShift = 2;
constexpr uint8_t kListFirst = 0x10;  // the instance list and sign-up come before the answer

enum Reply { Body, NotFound, NoResponse, ServerError };

constexpr int kFieldsFrom = 16;
constexpr int kFieldsTo = 256;
constexpr size_t kFieldBytes = kFieldsTo - kFieldsFrom;
constexpr uint32_t kNow = 10 * 3600;  // the server's clock

struct Input {
  uint8_t how = 0;
  NetPacket message80{};
  QByteArray file;
};

Input split(std::span<const uint8_t> bytes) {
  Input in;
  in.message80[kFrameCmd] = 80;
  if (bytes.empty()) return in;
  in.how = bytes[0];
  const auto fields = bytes.subspan(1, std::min(kFieldBytes, bytes.size() - 1));
  std::copy(fields.begin(), fields.end(), in.message80.begin() + kFieldsFrom);
  const auto file = bytes.subspan(1 + fields.size());
  in.file = QByteArray(reinterpret_cast<const char*>(file.data()), qsizetype(file.size()));
  if (in.how & kOwnDigest) {
    QByteArray md5 = QCryptographicHash::hash(in.file, QCryptographicHash::Md5).toHex();
    if (in.how & kUpperDigest) md5 = md5.toUpper();
    std::copy(md5.begin(), md5.end(), in.message80.begin() + kFieldsFrom);
  }
  return in;
}

HttpReply replyFor(const Input& in) {
  switch ((in.how & kReplyBits) >> kReplyShift) {
    case Body:
      return {true, 200, in.file, {}};
    case NotFound:
      return {false, 404, {}, QStringLiteral("HTTP status 404")};
    case NoResponse:
      return {false, 0, {}, QStringLiteral("no response")};
    default:
      return {false, 500, {}, QStringLiteral("HTTP status 500")};
  }
}

// The frames the server sends with message 80 after its greeting, as tablesim sends them.
struct ServerFrames {
  NetPacket clock, instances, signUps;
};

ServerFrames& serverFrames() {
  static ServerFrames* frames = [] {
    tablesim::MatchServer server(kNow);
    server.instances()[0].playerSigned = true;
    return new ServerFrames{tablesim::MatchServer::clock(kNow), server.instanceList(),
                            server.signList()};
  }();
  return *frames;
}

class Run {
 public:
  explicit Run(const Input& in)
      : in_(in),
        match_(static_cast<Match&>(*client_.client().services.match)),
        http_(static_cast<test::FakeHttpGet&>(*client_.client().platform.http)) {}

  void play() {
    if (!client_.started()) return;
    const ServerFrames& s = serverFrames();
    // The first login: the download, answered before or after the list has come.
    send(s.clock);
    send(in_.message80);
    if (in_.how & kListFirst) sendList();
    if (!http_.pending.empty()) http_.answer(replyFor(in_));
    if (!(in_.how & kListFirst)) sendList();
    // A later login, as the dispatcher takes its reply: the stored file, or a new download.
    match_.initMatchData();
    send(in_.message80);
    sendList();
    client_.play({});
  }

 private:
  // As the dispatcher hands a match frame over.
  void send(const NetPacket& frame) {
    if (!client_.ended()) match_.MsgDecode_Match(frame);
  }
  void sendList() {
    send(serverFrames().instances);
    send(serverFrames().signUps);
  }

  const Input& in_;
  fuzz::FuzzClient client_{fuzz::playerLine()};
  Match& match_;
  test::FakeHttpGet& http_;
};

void dropMessages(QtMsgType, const QMessageLogContext&, const QString&) {}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::startApplication();
  // The client logs what it refuses; at the fuzzer's pace that is only noise.
  qInstallMessageHandler(dropMessages);
  serverFrames();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const Input in = split({data, size});
  fuzz::runTrapped([&] { Run(in).play(); });
  return 0;
}
