// The table's two web pages on the real engine plug-in, served by a loopback HTTP server: the
// first page loads and lies over the corner picture, a failing address hides it for good, the
// second page comes back at the next seat change, an address that is not http or https never
// reaches the engine, no context menu opens, and a page that cannot load shows our blank state.
// The shared graphics context the engine draws with is made with the first page, not before.
#include <unistd.h>

#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QOpenGLContext>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include "link/seat_display.h"
#include "ui/command_bar_fixture.h"
#include "ui/mainwindow/main_form.h"
#include "ui/mainwindow/web_page_view.h"

namespace zq::test {
namespace {

// As root (tests and CI only) the engine cannot use its sandbox. The shared graphics context
// it needs is not asked for here: the program does not ask for it at start-up either.
const bool kEngineReady = [] {
  if (geteuid() == 0) qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
  WebPageView::setEnginePlugin(QStringLiteral(ZQ_WEBENGINE_PLUGIN));
  return true;
}();

constexpr int kLoadLimitMs = 30000;

// Answers GET /page with a small page and anything else with 404, recording each path asked.
class PageServer : public QTcpServer {
 public:
  PageServer() {
    connect(this, &QTcpServer::newConnection, this, [this] {
      while (QTcpSocket* s = nextPendingConnection()) {
        connect(s, &QTcpSocket::readyRead, s, [this, s] { answer(s); });
        connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
      }
    });
    listen(QHostAddress::LocalHost);
  }
  QString address(const char* path) const {
    return QStringLiteral("http://127.0.0.1:%1%2").arg(serverPort()).arg(QLatin1String(path));
  }
  QStringList asked;

 private:
  void answer(QTcpSocket* s) {
    const QByteArray request = s->readAll();
    const QByteArray path = request.split(' ').value(1);
    asked << QString::fromLatin1(path);
    const bool found = path.startsWith("/page");
    const QByteArray body = found ? "<html><body style='background:#c03030'>ad</body></html>"
                                  : "<html><body>not here</body></html>";
    s->write((found ? "HTTP/1.1 200 OK\r\n" : "HTTP/1.1 404 Not Found\r\n") +
             QByteArray("Content-Type: text/html\r\nConnection: close\r\nContent-Length: ") +
             QByteArray::number(body.size()) + "\r\n\r\n" + body);
    s->disconnectFromHost();
  }
};

// An address on loopback where nothing listens.
QString refusedAddress() {
  QTcpServer probe;
  probe.listen(QHostAddress::LocalHost);
  const quint16 port = probe.serverPort();
  probe.close();
  return QStringLiteral("http://127.0.0.1:%1/page").arg(port);
}

class WebPageTest : public TableScreenFixture {
 protected:
  WebPageTest() {
    form = std::make_unique<MainForm>(client);
    form->setGeometry(roundedPlace(kWindow));
    MainFormModel& f = client.MainForm;
    f.Bird.setPlace({936, 680, 82, 80});
    f.WebBrowser1.setPlace({938, 682, 82, 80});
    f.ImgShuffle.setPlace({136, 520, 300, 40});
    f.WebBrowser2.setPlace({136, 560, 300, 80});
    form->show();
  }

  // The first page as the login reply opens it.
  void openFirstPage(const QString& url) {
    client.MainForm.WebBrowser1.navigate(url);
    client.MainForm.WebBrowser1.show();
  }

  PageServer server;
  std::unique_ptr<MainForm> form;
};

// The first test of the program, so that it sees the process before any page (ctest runs each
// test in a process of its own).
TEST_F(WebPageTest, TheSharedGraphicsContextComesWithTheFirstPage) {
  ASSERT_FALSE(WebPageView::engineLoaded()) << "needs a process where no page was shown";
  EXPECT_EQ(QOpenGLContext::globalShareContext(), nullptr);

  QSignalSpy complete(form->WebBrowser1, &WebPageView::documentComplete);
  openFirstPage(server.address("/page0"));
  EXPECT_NE(QOpenGLContext::globalShareContext(), nullptr);
  ASSERT_TRUE(QTest::qWaitFor([&] { return complete.count() > 0; }, kLoadLimitMs));
  EXPECT_TRUE(form->WebBrowser1->showsPage());
}

TEST_F(WebPageTest, FirstPageLoadsOverTheCornerPicture) {
  MainFormModel& f = client.MainForm;
  QSignalSpy complete(form->WebBrowser1, &WebPageView::documentComplete);
  f.Bird.bringToFront();
  f.WebBrowser1.move(0, 0);  // the completed document puts it back in its corner
  openFirstPage(server.address("/page1"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return complete.count() > 0; }, kLoadLimitMs));
  EXPECT_TRUE(WebPageView::engineLoaded());
  EXPECT_EQ(server.asked, QStringList{"/page1"});
  EXPECT_TRUE(f.WebBrowser1.visible());
  EXPECT_EQ(f.WebBrowser1.place(), QRectF(938, 682, 82, 80));
  EXPECT_GT(f.WebBrowser1.z(), f.Bird.z());
  EXPECT_FALSE(client.game.WebPageFailed);
  EXPECT_TRUE(form->WebBrowser1->isVisible());
  EXPECT_TRUE(form->WebBrowser1->showsPage());
  EXPECT_EQ(form->WebBrowser1->geometry(), QRect(938, 682, 82, 80));
}

TEST_F(WebPageTest, AFailingFirstPageStaysHiddenForGood) {
  MainFormModel& f = client.MainForm;
  for (const QString& url : {refusedAddress(), server.address("/missing")}) {
    client.game.WebPageFailed = false;
    QSignalSpy failed(form->WebBrowser1, &WebPageView::navigateError);
    openFirstPage(url);
    ASSERT_TRUE(QTest::qWaitFor([&] { return failed.count() > 0; }, kLoadLimitMs))
        << url.toStdString();
    EXPECT_FALSE(f.WebBrowser1.visible()) << url.toStdString();
    EXPECT_TRUE(client.game.WebPageFailed) << url.toStdString();
    EXPECT_FALSE(form->WebBrowser1->showsPage());
  }
  // A later page that does load keeps it hidden.
  QSignalSpy complete(form->WebBrowser1, &WebPageView::documentComplete);
  f.WebBrowser1.navigate(server.address("/page2"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return complete.count() > 0; }, kLoadLimitMs));
  EXPECT_FALSE(f.WebBrowser1.visible());
  EXPECT_FALSE(form->WebBrowser1->isVisible());
}

TEST_F(WebPageTest, SecondPageComesBackAtTheNextSeatChange) {
  MainFormModel& f = client.MainForm;
  QSignalSpy failed(form->WebBrowser2, &WebPageView::navigateError);
  QSignalSpy complete(form->WebBrowser2, &WebPageView::documentComplete);
  startShuffle(client, QStringLiteral("正在随机换座中.."), refusedAddress());
  ASSERT_TRUE(QTest::qWaitFor([&] { return failed.count() > 0; }, kLoadLimitMs));
  EXPECT_FALSE(f.WebBrowser2.visible());
  EXPECT_FALSE(client.game.WebPageFailed);

  f.WebBrowser2.navigate(QString());
  startShuffle(client, QStringLiteral("正在随机换座中.."), server.address("/page.gamead"));
  EXPECT_TRUE(f.WebBrowser2.visible());
  ASSERT_TRUE(QTest::qWaitFor([&] { return complete.count() > 0; }, kLoadLimitMs));
  EXPECT_TRUE(f.WebBrowser2.visible());
  EXPECT_TRUE(form->WebBrowser2->showsPage());
  EXPECT_TRUE(server.asked.contains(QStringLiteral("/page.gamead")));
}

TEST_F(WebPageTest, AnAddressThatIsNotHttpNeverReachesTheEngine) {
  WebPageView page(nullptr);
  QSignalSpy failed(&page, &WebPageView::navigateError);
  const QStringList refused = {"file:///etc/passwd", "javascript:alert(1)",
                               QStringLiteral("ftp://127.0.0.1:%1/page").arg(server.serverPort()),
                               "data:text/html,<b>x</b>", "127.0.0.1/page"};
  for (const QString& url : refused) page.navigate(url);
  ASSERT_TRUE(QTest::qWaitFor([&] { return failed.count() == refused.size(); }, 2000));
  EXPECT_EQ(page.engineWidget(), nullptr);
  EXPECT_FALSE(page.showsPage());
  QTest::qWait(100);
  EXPECT_TRUE(server.asked.isEmpty());
}

TEST_F(WebPageTest, ARightClickInThePageOpensNoMenu) {
  QSignalSpy complete(form->WebBrowser1, &WebPageView::documentComplete);
  openFirstPage(server.address("/page3"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return complete.count() > 0; }, kLoadLimitMs));
  QWidget* engine = form->WebBrowser1->engineWidget();
  ASSERT_NE(engine, nullptr);
  EXPECT_EQ(form->WebBrowser1->contextMenuPolicy(), Qt::NoContextMenu);
  EXPECT_EQ(engine->contextMenuPolicy(), Qt::NoContextMenu);
  QWidget* target = engine->focusProxy() ? engine->focusProxy() : engine;
  QContextMenuEvent menu(QContextMenuEvent::Mouse, QPoint(10, 10),
                         target->mapToGlobal(QPoint(10, 10)));
  QApplication::sendEvent(target, &menu);
  QTest::mouseClick(target, Qt::RightButton, {}, QPoint(10, 10));
  QTest::qWait(300);
  EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

TEST_F(WebPageTest, APageThatCannotLoadShowsOurBlankState) {
  QSignalSpy failed(form->WebBrowser2, &WebPageView::navigateError);
  form->WebBrowser2->navigate(refusedAddress());
  ASSERT_TRUE(QTest::qWaitFor([&] { return failed.count() > 0; }, kLoadLimitMs));
  const QImage shot = form->WebBrowser2->grab().toImage();
  QDir().mkpath(QStringLiteral(ZQ_SCREENSHOT_DIR));
  shot.save(QStringLiteral(ZQ_SCREENSHOT_DIR "/web_page_blank.png"));
  ASSERT_FALSE(shot.isNull());
  const QRgb fill = shot.pixel(0, 0);
  for (int y = 0; y < shot.height(); y += 7)
    for (int x = 0; x < shot.width(); x += 7) ASSERT_EQ(shot.pixel(x, y), fill) << x << "," << y;
  EXPECT_LT(qGray(fill), 80) << "a quiet dark fill, no white error page";
}

}  // namespace
}  // namespace zq::test
