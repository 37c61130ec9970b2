// Writes match_config_fuzz's seeds into the folder given: message 80 and the configuration file
// as tablesim serves them, and the configuration files of the match tests, each in the
// target's input layout (match_config_fuzz.cpp): the server's ways byte, message 80's bytes
// 16-255, the file.
#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <cstdio>

#include "match_server.h"
#include "platform/text_codec.h"

namespace {

constexpr uint8_t kOwnDigest = 0x01;
constexpr uint8_t kNotFound = 1 << 2;
constexpr uint8_t kListFirst = 0x10;

QByteArray input(uint8_t how, const tablesim::Frame& message80, const QByteArray& file) {
  QByteArray in(1, char(how));
  in += QByteArray(reinterpret_cast<const char*>(message80.data()) + 16, 240);
  return in + file;
}

QByteArray gbkFile(const char* utf8Body) {
  return "<?xml version=\"1.0\" encoding=\"GB2312\"?>\r\n" +
         zq::gbk::encode(QString::fromUtf8(utf8Body));
}

// The match tests' files: room chips with a missing row, a count with letters after its
// digits, two matches of one id, halves that round to even.
const char* kTestFile = R"(<matches>
<room_chip n="3"><roomchipnum1 id="1001" num="20.5"/><roomchipnum3 id="other" num="10"/></room_chip>
<matchinfo n="2x">
<m1 id="101" na="快速赛" rm="每天" mtype="2" ex="g:500;3:2" ut="64" utl="4" des="说明" rl="规则" pz="1;g:1000|2-3;g:500;1:0.5"/>
<m2 id="101" na="重复" rm="" mtype="1" ex="" ut="8.5" utl="2" des="" rl="" pz="1;3:1"/>
</matchinfo></matches>)";

const char* kUtf8File = R"(<?xml version="1.0" encoding="UTF-8"?>
<r><matchinfo n="1"><m1 id="102" na="夜间赛" rm="" mtype="1" ex="g:100;;3:1" ut="8" utl="4" des="é" rl="" pz="1;g:0;g:7|"/></matchinfo></r>)";

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
    return 2;
  }
  const QString folder = QString::fromLocal8Bit(argv[1]);
  tablesim::MatchServer server(10 * 3600);
  const tablesim::Frame served = server.configMessage(
      QStringLiteral("http://127.0.0.1:8080/goods/") + tablesim::MatchServer::fileName());
  const struct {
    const char* name;
    QByteArray bytes;
  } seeds[] = {
      {"tablesim", input(0, served, server.configXml())},
      {"tablesim-list-first", input(kListFirst, served, server.configXml())},
      {"tablesim-not-found", input(kNotFound, served, server.configXml())},
      {"test-gb2312", input(kOwnDigest, served, gbkFile(kTestFile))},
      {"test-utf8", input(kOwnDigest | kListFirst, served, kUtf8File)},
  };
  for (const auto& s : seeds) {
    QFile out(folder + QLatin1Char('/') + QLatin1String(s.name));
    if (!out.open(QIODevice::WriteOnly) || out.write(s.bytes) != s.bytes.size()) return 1;
  }
  std::printf("%zu seed files in %s\n", std::size(seeds), argv[1]);
  return 0;
}
