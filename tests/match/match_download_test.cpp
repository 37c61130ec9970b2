/*
 * Drives a Match object with message 80, which names a configuration file by address and MD5
 * digest, and checks when that file is fetched, stored, loaded and shown. A local web server hands
 * out the files and a Qt HTTP client fetches them, so these tests must run an event loop until
 * client.match.DownloadFlg falls. Where the request itself is the subject, a recording fake takes
 * the place of that client and the test gives the answer by hand. Outcomes are read from four
 * flags in client.match, the stored bytes and the main form.
 */
#include <QCryptographicHash>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QTcpServer>
#include <QTimer>

#include "http_server.h"
#include "match/match.h"
#include "match_server.h"
#include "platform/http_get.h"
#include "support/client_fixture.h"

namespace zq {
namespace {

constexpr uint32_t kNow = 10 * 3600;

// Lays the digest at bytes 16 to 47 and the address from byte 48 on, cutting both at their limits.
// The packet starts zeroed, so an address shorter than its 208 bytes is followed by zeros.
NetPacket configFrame(const QByteArray& md5, const QString& url) {
  NetPacket f{};
  f[kFrameCmd] = 80;
  for (int i = 0; i < md5.size() && i < 32; ++i) f[std::size_t(16 + i)] = uint8_t(md5[i]);
  const QByteArray u = url.toLatin1();
  for (int i = 0; i < u.size() && 48 + i < 256; ++i) f[std::size_t(48 + i)] = uint8_t(u[i]);
  return f;
}

// The hex text has 32 lower-case characters, which fills the digest field of configFrame exactly.
QByteArray md5Of(const QByteArray& b) {
  return QCryptographicHash::hash(b, QCryptographicHash::Md5).toHex();
}

class MatchDownload : public test::ClientFixture {
 protected:
  MatchDownload() {
    // The raw pointer is taken before ownership moves to client.services, so the tests can call
    // the object without owning it.
    auto owned = std::make_unique<Match>(client);
    m = owned.get();
    client.services.match = std::move(owned);
    client.match.G_MatchType = 1;
    m->initMatchData();
    // EXPECT rather than ASSERT, because the fatal form returns from its function and cannot be
    // used in a constructor.
    EXPECT_TRUE(web.listen(0));
    web.serve(QStringLiteral("/m/") + tablesim::MatchServer::fileName(), server.configXml());
    fake.platform.http = http.get();
  }

  QString url(const QString& name = tablesim::MatchServer::fileName()) const {
    return web.baseUrl() + QStringLiteral("/m/") + name;
  }
  // Where a configuration file of that name is kept: a folder of its own.
  QString storedPath(const QString& name = tablesim::MatchServer::fileName()) const {
    return fake.files.resolve(QLatin1String(Match::kConfigFolder) + QLatin1Char('/') + name);
  }
  // Creates the folder first, since a write into a missing folder would fail. A failed ASSERT
  // leaves only this helper, not the test that called it.
  void store(const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(storedPath()).path());
    ASSERT_TRUE(fake.files.write(storedPath(), bytes));
  }

  // Message 80 naming `address` with `md5`, and the download it starts run to its end.
  void download(const QByteArray& md5, const QString& address,
                const std::function<void()>& whileLoading = {}) {
    m->MsgDecode_Match(configFrame(md5, address));
    ASSERT_TRUE(client.match.DownloadFlg);
    // Runs before the event loop starts, so whatever it does falls between the request and the
    // handling of its answer.
    if (whileLoading) whileLoading();
    QEventLoop loop;
    QTimer poll;
    // Polls the flag, as the end of a download is seen here only by DownloadFlg going false. The
    // timer is declared after the loop and so destroyed before it, which keeps the captured
    // reference valid.
    QObject::connect(&poll, &QTimer::timeout, [&] {
      if (!client.match.DownloadFlg) loop.quit();
    });
    poll.start(5);
    // Upper bound of five seconds. Running into it is not reported here; the caller sees
    // DownloadFlg still set in its own flag check.
    QTimer::singleShot(5000, &loop, &QEventLoop::quit);
    loop.exec();
  }

  struct Flags {
    bool download, open, load, show;
  };
  Flags flags() const {
    const MatchData& d = client.match;
    return {d.DownloadFlg, d.MatchOpenFlg, d.MatchLoadFlg, d.MatchShowFlg};
  }

  Match* m = nullptr;
  tablesim::MatchServer server{kNow};
  tablesim::HttpFileServer web;
  std::unique_ptr<HttpGet> http = makeQtHttpGet(3000);
};

// The expected values follow the order download, open, load, show. Being a macro, it makes a
// failure point at the line of the test, and it evaluates f once for each of the four checks.
#define EXPECT_FLAGS(f, d, o, l, s) \
  EXPECT_EQ((f).download, d);       \
  EXPECT_EQ((f).open, o);           \
  EXPECT_EQ((f).load, l);           \
  EXPECT_EQ((f).show, s)

TEST_F(MatchDownload, LoadedBeforeTheSignListLeavesTheListForLater) {
  download(md5Of(server.configXml()), url());
  EXPECT_FLAGS(flags(), false, true, true, false);
  EXPECT_EQ(client.match.AllMatchNum(), 2);
  EXPECT_EQ(fake.files.readAll(storedPath()), server.configXml());
  EXPECT_FALSE(client.MainForm.ImgShowMatch.visible());
}

TEST_F(MatchDownload, LoadedAfterTheSignListShowsTheList) {
  // This first message 80 starts a download whose answer is not awaited; the lists that follow are
  // decoded while no configuration is loaded.
  m->MsgDecode_Match(configFrame(md5Of(server.configXml()), url()));
  m->MsgDecode_Match(server.instanceList());
  server.instances()[0].playerSigned = true;
  server.instances()[0].running = true;
  m->MsgDecode_Match(server.signList());
  ASSERT_TRUE(client.match.MySignFlg);
  // The second message 80 starts over, and both lists are played again during its download. When
  // the file then loads, everything the list needs is present, so it is shown at once, with the
  // standings of match 101, which the player is signed up for and which is running.
  download(md5Of(server.configXml()), url(), [&] {
    m->MsgDecode_Match(server.instanceList());
    m->MsgDecode_Match(server.signList());
  });
  EXPECT_FLAGS(flags(), false, true, true, true);
  EXPECT_TRUE(client.MainForm.ImgShowMatch.visible());
  EXPECT_EQ(client.MainForm.ImgOpenMatchBtn.tag(), QStringLiteral("0"));
  EXPECT_TRUE(client.MainForm.ImgShowSort.visible());
  EXPECT_EQ(client.match.ListSortTag, 101);
}

TEST_F(MatchDownload, LoadedWithNoRowToShowSwitchesTheListOff) {
  download(md5Of(server.configXml()), url(), [&] {
    NetPacket unknown = server.instanceList();
    // Byte 17 is the low byte of the first record's id: 101 (0x65) becomes 119 (0x77). The file
    // itself still loads, so only the open flag ends up false.
    unknown[17] = 0x77;  // an instance of a match the file does not have
    m->MsgDecode_Match(unknown);
    m->MsgDecode_Match(server.signList());
  });
  EXPECT_FLAGS(flags(), false, false, true, false);
}

TEST_F(MatchDownload, FailuresLeaveMatchesOffAndTheStoredFileAlone) {
  // This text has none of the digests named below, so the stored file can never count as current
  // and each case really has to download.
  const QByteArray old = "old file";
  const struct {
    const char* why;
    QByteArray md5;
    QString path;
    bool closing;
    QByteArray stored;
  } cases[] = {
      {"404", md5Of(server.configXml()), QStringLiteral("missing.xml"), false, old},
      {"leaving the table", md5Of(server.configXml()), {}, true, old},
      {"wrong digest", md5Of("something else"), {}, false, old},
  };
  for (const auto& c : cases) {
    // Each case starts from the same state. Without the reset of AppClosing, the wrong digest case
    // would run with the value left by the case before it and could pass for that reason alone.
    store(old);
    client.match.AppClosing = false;
    client.match.MatchLoadFlg = false;
    const QString address = c.path.isEmpty() ? url() : url(c.path);
    download(c.md5, address, [&] { client.match.AppClosing = c.closing; });
    EXPECT_FLAGS(flags(), false, false, false, false) << c.why;
    // Only a whole body with the digest the server named, come before leaving, replaces the
    // stored file.
    EXPECT_EQ(fake.files.readAll(storedPath()), c.stored) << c.why;
  }
}

TEST_F(MatchDownload, AFileThatDoesNotLoadKeepsMatchesOff) {
  // The digest sent is that of these very bytes, so the body passes the digest check and the
  // failure comes from loading it.
  const QByteArray bad = "<matches><matchinfo n=\"0\"/></matches>";
  web.serve(QStringLiteral("/m/bad.xml"), bad);
  download(md5Of(bad), url(QStringLiteral("bad.xml")));
  EXPECT_FLAGS(flags(), false, false, false, false);
}

TEST_F(MatchDownload, NoAnswerAtAllLeavesEveryFlag) {
  // Listening without a port lets the system pick a free one. After close() nothing answers there,
  // so the connection fails instead of yielding an HTTP status.
  QTcpServer closed;
  ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
  const QString address = QStringLiteral("http://127.0.0.1:%1/m/x.xml").arg(closed.serverPort());
  closed.close();
  m->MsgDecode_Match(configFrame(md5Of("x"), address));
  QEventLoop loop;
  // A fixed wait instead of download(), because DownloadFlg is expected to stay set here, unlike
  // after a 404, and the helper would poll until its own limit.
  QTimer::singleShot(1500, &loop, &QEventLoop::quit);
  loop.exec();
  EXPECT_FLAGS(flags(), true, false, false, false);
}

TEST_F(MatchDownload, AFileThatCannotBeWrittenTakesTheErrorPath) {
  QDir().mkpath(storedPath());  // a folder where the file should go
  // Set beforehand so that the check can tell the difference: this error path ends the download
  // but leaves the open flag as it was.
  client.match.MatchOpenFlg = true;
  download(md5Of(server.configXml()), url());
  EXPECT_FLAGS(flags(), false, true, false, false);
}

TEST_F(MatchDownload, AStoredFileWithTheRightDigestLoadsWithoutADownload) {
  store(server.configXml());
  fake.platform.http = &fake.http;
  // The digest is sent in upper case while md5Of gives lower case, so the comparison must ignore
  // case. No event loop is needed, as the file loads within the call.
  m->MsgDecode_Match(configFrame(md5Of(server.configXml()).toUpper(), url()));
  EXPECT_TRUE(fake.http.urls.empty());
  EXPECT_FLAGS(flags(), false, true, true, false);
}

// The server names the file, but no name it gives replaces one of the program's own files:
// configurations are kept in a folder of their own.
TEST_F(MatchDownload, NamesOfTheProgramsOwnFilesLeaveThoseFilesAlone) {
  for (const QString& name : {QStringLiteral("zarquen"), QStringLiteral("chat.ini")}) {
    ASSERT_TRUE(fake.files.write(name, "own file"));
    web.serve(QStringLiteral("/m/") + name, server.configXml());
    // Starts the match data afresh for each name, so the matches loaded for the first name are
    // gone before the second is tried.
    m->initMatchData();
    download(md5Of(server.configXml()), url(name));
    EXPECT_FLAGS(flags(), false, true, true, false);
    EXPECT_EQ(fake.files.readAll(name), QByteArray("own file")) << name.toStdString();
    EXPECT_EQ(fake.files.readAll(storedPath(name)), server.configXml()) << name.toStdString();
  }
}

// A later message 80 that finds its file current cancels the download an earlier one started:
// the late answer touches neither the file nor the flags.
TEST_F(MatchDownload, OnlyTheLatestRequestsAnswerIsTaken) {
  fake.platform.http = &fake.http;
  const QByteArray current = server.configXml();
  // The fake keeps this request pending until the test answers it.
  m->MsgDecode_Match(configFrame(md5Of("an older file"), url()));
  ASSERT_EQ(fake.http.pending.size(), 1u);
  store(current);
  m->MsgDecode_Match(configFrame(md5Of(current), url()));
  EXPECT_FLAGS(flags(), false, true, true, false);
  // The body does have the digest the first message named, so the digest check alone would accept
  // it; only the cancelled request keeps it out.
  ASSERT_TRUE(fake.http.answerOk("an older file"));
  EXPECT_FLAGS(flags(), false, true, true, false);
  EXPECT_EQ(fake.files.readAll(storedPath()), current);
  EXPECT_EQ(client.match.AllMatchNum(), 2);
}

TEST_F(MatchDownload, HostileFileNamesStartNoDownload) {
  fake.platform.http = &fake.http;
  // Refused are a parent folder, a leading dot, backslashes, an empty name and a colon. A refusal
  // leaves MatchFileName empty and sends no request.
  const char* names[] = {"..", ".hidden.xml", "a\\..\\b.xml", "", "c:x.xml"};
  for (const char* name : names) {
    m->MsgDecode_Match(
        configFrame(md5Of("x"), web.baseUrl() + QStringLiteral("/m/") + QString::fromLatin1(name)));
    EXPECT_TRUE(client.match.MatchFileName.isEmpty()) << name;
    EXPECT_FALSE(client.match.DownloadFlg) << name;
  }
  EXPECT_TRUE(fake.http.urls.empty());
  // A query part stays part of an ordinary name.
  m->MsgDecode_Match(configFrame(md5Of("x"), web.baseUrl() + QStringLiteral("/m/m1.xml?v=2")));
  EXPECT_EQ(client.match.MatchFileName, QStringLiteral("m1.xml?v=2"));
  EXPECT_EQ(fake.http.urls.size(), 1u);
}

TEST_F(MatchDownload, MessageEightyReadsTheRoomBaseAndSwitchesOffWithoutAnAddress) {
  fake.platform.http = &fake.http;
  const struct {
    std::array<uint8_t, 4> base;
    double roombase;
  } cases[] = {
      {{0x10, 0x27, 0, 0}, 10000}, {{0, 0, 0, 0}, 200}, {{0xFF, 0xFF, 0xFF, 0xFF}, 4294967295.0}};
  for (const auto& c : cases) {
    NetPacket f = configFrame("abc", QStringLiteral("http://h/m.xml"));
    // The address has 14 characters, so k = 62 is the first byte after it. The room base follows
    // at k + 4, bytes 66 to 69, low byte first: 0x10, 0x27 gives 0x2710 = 10000. Its place
    // therefore moves with the length of the address. Zero is replaced by 200, and four 0xFF bytes
    // are read as unsigned.
    const int k = 48 + 14;
    for (int i = 0; i < 4; ++i) f[std::size_t(k + 4 + i)] = c.base[std::size_t(i)];
    m->MsgDecode_Match(f);
    EXPECT_EQ(client.match.roombase, c.roombase);
  }
  client.MainForm.ImgShowMatch.show();
  client.match.DownloadFlg = true;
  // The address is present but the digest is empty, which is enough to hide and disable the match
  // image.
  m->MsgDecode_Match(configFrame("", QStringLiteral("http://h/m.xml")));
  EXPECT_FALSE(client.MainForm.ImgShowMatch.visible());
  EXPECT_FALSE(client.MainForm.ImgShowMatch.enabled());
  EXPECT_TRUE(client.match.DownloadFlg);  // untouched by the switch-off of message 80
}

}  // namespace
}  // namespace zq
