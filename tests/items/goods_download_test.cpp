// The goods pictures fetched over HTTP: the real HTTP client against a loopback server started
// by the test, one picture after another, every kind of failure ending only its own entry.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>

#include "core/client.h"
#include "goods_test_support.h"
#include "items/goods/goods_catalogue.h"
#include "items/goods/goods_pictures.h"
#include "support/fakes.h"
#include "support/loopback_http.h"

namespace zq {
namespace {

using test::LoopbackHttp;

// Builds the catalogue entry numbered k, counted from 1, with the id 100 + k: k = 1 and "ok" give
// element i1 with id 101 and picture name "ok". The name goes in as it stands, so a test can pass
// a path or an empty one.
QString goodsElement(int k, const char* sid1) {
  return QStringLiteral(
             "<i%1 id=\"%2\" na=\"goods %1\" des=\"d\" un=\"u\" sid1=\"%3\" qlt=\"1\" "
             "exchange=\"0\"/>")
      .arg(k)
      .arg(100 + k)
      .arg(QLatin1String(sid1));
}

// Runs the picture queue with real HTTP but a fake timer, so the test decides when the scheduler
// ticks. Members are destroyed in reverse order: pictures goes before the client it refers to, and
// both go before the HTTP object and the fake platform.
class GoodsDownloadTest : public ::testing::Test {
 protected:
  GoodsDownloadTest() { fake.platform.http = http.get(); }

  // The order matters: writeCatalogue sets the base folder and site, initGoodsPic makes the paths
  // from them, and GetAllGoods then reads the file and queues the pictures not yet in the folder.
  // A failed ASSERT here leaves only this helper, not the test that called it.
  void readCatalogue(const QString& res, const std::vector<const char*>& sid1s) {
    QString items;
    for (size_t k = 0; k < sid1s.size(); ++k) items += goodsElement(int(k) + 1, sid1s[k]);
    const QString xml = QStringLiteral("<r><download res=\"%1\"/><item n=\"%2\">%3</item></r>")
                            .arg(res)
                            .arg(sid1s.size())
                            .arg(items);
    test::writeCatalogue(fake.files, client.items, xml.toUtf8());
    initGoodsPic(client.items, fake.files);
    ASSERT_TRUE(GetAllGoods(client.items, fake.files));
  }

  // Ticks the scheduler, letting the answers arrive, until it switches itself off.
  bool runQueue() {
    pictures.start();
    test::FakeTimer* timer = fake.timers.find(QStringLiteral("FrmGoods.Timer1"));
    const QDeadlineTimer limit(10000);
    // Firing the fake timer takes no real time, so the event loop must run between ticks for the
    // network answers to come in. The ten second limit turns a queue that never ends into a false
    // result instead of a hang.
    while (timer->isActive() && !limit.hasExpired()) {
      timer->fire();
      QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return !timer->isActive();
  }

  // Looks at the disk itself, apart from the GHasPic flag, so that the tests can compare the two.
  bool inPictureFolder(const QString& name) const {
    return QFile::exists(fake.files.resolve(QStringLiteral("goods/res/") + name));
  }

  test::FakePlatform fake;
  std::unique_ptr<HttpGet> http = makeQtHttpGet(5000);
  Client client{fake.platform};
  int redraws = 0;
  GoodsPictures pictures{client, [this] { ++redraws; }};
};

TEST_F(GoodsDownloadTest, EachPictureIsFetchedOnceAndFailuresEndOnlyTheirEntry) {
  LoopbackHttp server;
  server.answer(QStringLiteral("/pics/ok.gif"), {200, test::pictureBytes(Qt::green)});
  server.answer(QStringLiteral("/pics/reset.gif"), {200, test::pictureBytes(), true});
  // One byte over the limit, the smallest body that must be refused for its size.
  server.answer(QStringLiteral("/pics/huge.gif"),
                {200, QByteArray(GoodsPictures::kMaxPictureBytes + 1, 'x')});
  // The status is 200, so only the content shows that this is no picture.
  server.answer(QStringLiteral("/pics/page.gif"), {200, "<html>sorry</html>"});
  // The catalogue names this picture "../../escape"; the folders are cut off before the address is
  // made, so the server is asked for plain escape.gif.
  server.answer(QStringLiteral("/pics/escape.gif"), {200, test::pictureBytes(Qt::yellow)});
  // missing.gif is not served: 404.
  readCatalogue(server.url(QStringLiteral("/pics/")),
                {"ok", "missing", "reset", "huge", "page", "../../escape", ""});
  // The entry with the empty name is queued too, though it is never requested.
  ASSERT_EQ(client.items.GoodsPicNum, 7);

  ASSERT_TRUE(runQueue());
  // The list is compared in order and in full, so a repeated request after a failure would show
  // here as well.
  EXPECT_EQ(server.requests, QStringList({"/pics/ok.gif", "/pics/missing.gif", "/pics/reset.gif",
                                          "/pics/huge.gif", "/pics/page.gif", "/pics/escape.gif"}));

  struct Expect {
    const char* file;
    bool stored;
  } expected[] = {{"ok.gif", true},    {"missing.gif", false}, {"reset.gif", false},
                  {"huge.gif", false}, {"page.gif", false},    {"escape.gif", true}};
  // The goods and the queue count from 1 while this table counts from 0, hence k + 1: ok.gif at k
  // = 0 is goods 1.
  for (size_t k = 0; k < std::size(expected); ++k) {
    SCOPED_TRACE(expected[k].file);
    EXPECT_EQ(inPictureFolder(QLatin1String(expected[k].file)), expected[k].stored);
    EXPECT_EQ(client.items.AllGoods[k + 1].GHasPic, expected[k].stored);
    // A finished entry has state -1 whether its picture was stored or not; GHasPic tells the two
    // apart.
    EXPECT_EQ(client.items.GoodsPicQueue[k + 1].PState, -1);
  }
  EXPECT_EQ(client.items.AllGoods[1].GPicture.pixelColor(0, 0), QColor(Qt::green));
  EXPECT_EQ(client.items.AllGoods[6].GPicture.pixelColor(0, 0), QColor(Qt::yellow));
  EXPECT_FALSE(client.items.AllGoods[7].GHasPic);  // no name: never asked for
  EXPECT_FALSE(QFile::exists(QDir(fake.files.programFolder()).filePath("../escape.gif")));
  // From goods/res, the given "../../escape" would lead to exactly this place in the program
  // folder.
  EXPECT_FALSE(QFile::exists(QDir(fake.files.programFolder()).filePath("escape.gif")));
  EXPECT_EQ(redraws, 2);  // once for each picture stored
  EXPECT_EQ(client.items.GoodsPicMark, kGoodsPicIdle);
  // The number drops to 0 when the queue ends, but the entries themselves can still be read, as
  // the loop above does.
  EXPECT_EQ(client.items.GoodsPicNum, 0);
}

TEST_F(GoodsDownloadTest, APictureAlreadyThereIsNotFetchedAgain) {
  LoopbackHttp server;
  QDir().mkpath(fake.files.resolve(QStringLiteral("goods/res")));
  // The picture has to be in place before the catalogue is read, since that is when the folder is
  // searched and the queue filled.
  fake.files.write(QStringLiteral("goods/res/here.gif"), test::pictureBytes(Qt::blue));
  server.answer(QStringLiteral("/p/there.gif"), {200, test::pictureBytes(Qt::cyan)});
  readCatalogue(server.url(QStringLiteral("/p/")), {"here", "there"});
  // Checked before the queue runs, so the flag can only come from reading the catalogue.
  EXPECT_TRUE(client.items.AllGoods[1].GHasPic);
  ASSERT_TRUE(runQueue());
  EXPECT_EQ(server.requests, QStringList({"/p/there.gif"}));
  EXPECT_TRUE(client.items.AllGoods[2].GHasPic);
}

// Leaving the table while a picture arrives: it is not stored, the queue is emptied and the
// scheduler stops.
TEST(GoodsDownloadClosing, APictureArrivingWhileClosingIsDropped) {
  // Here the HTTP side is a fake as well, which lets the test place the closing exactly between a
  // request and its answer.
  test::FakePlatform fake;
  Client client{fake.platform};
  GoodsPictures pictures{client, nullptr};
  test::writeCatalogue(
      fake.files, client.items,
      "<r><download res=\"http://h/\"/><item n=\"2\">"
      "<i1 id=\"1\" na=\"a\" des=\"\" un=\"\" sid1=\"a\" qlt=\"1\" exchange=\"0\"/>"
      "<i2 id=\"2\" na=\"b\" des=\"\" un=\"\" sid1=\"b\" qlt=\"1\" exchange=\"0\"/>"
      "</item></r>");
  initGoodsPic(client.items, fake.files);
  ASSERT_TRUE(GetAllGoods(client.items, fake.files));
  pictures.start();
  test::FakeTimer* timer = fake.timers.find(QStringLiteral("FrmGoods.Timer1"));
  timer->fire();
  ASSERT_EQ(fake.http.urls, std::vector<QString>{QStringLiteral("http://h/a.gif")});
  // The first answer is still outstanding, so this tick must not start b.gif.
  timer->fire();  // one download at a time
  EXPECT_EQ(fake.http.urls.size(), 1u);

  // Set after the request went out and before its answer, so the answer itself has to check for
  // the closing.
  client.match.AppClosing = true;
  fake.http.answerOk(test::pictureBytes());
  EXPECT_FALSE(QFile::exists(fake.files.resolve(QStringLiteral("goods/res/a.gif"))));
  // Both entries are gone, including b.gif, which was never requested.
  EXPECT_EQ(client.items.GoodsPicNum, 0);
  timer->fire();
  EXPECT_FALSE(timer->isActive());
  EXPECT_EQ(fake.http.urls.size(), 1u);
}

}  // namespace
}  // namespace zq
