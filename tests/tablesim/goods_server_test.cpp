// The table server's goods: the frames of messages 85, 86, 91 and 92 as a server lays them
// out, the rewards after a hand, and the HTTP file server answering over loopback.
#include "goods_server.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QTcpSocket>
#include <QTemporaryDir>

#include "http_server.h"

namespace tablesim {
namespace {

// One request over a raw socket; the whole answer, head and body.
QByteArray ask(uint16_t port, const QByteArray& request) {
  // Connecting, writing and reading all move forward inside processEvents, so the loop turns this
  // thread's event loop in short slices instead of blocking on the socket.
  QTcpSocket socket;
  socket.connectToHost(QStringLiteral("127.0.0.1"), port);
  QByteArray answer;
  // After five seconds the loop gives up and returns whatever has come in, so a silent server
  // fails the caller's expectation and does not hang the test.
  const QDeadlineTimer limit(5000);
  bool sent = false;
  while (!limit.hasExpired()) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    if (!sent && socket.state() == QAbstractSocket::ConnectedState) {
      socket.write(request);
      sent = true;
    }
    // The answer ends when the server closes the connection; Content-Length is not parsed here.
    // Reading comes before the state check so that bytes arriving together with the close are
    // still collected.
    answer += socket.readAll();
    if (sent && socket.state() == QAbstractSocket::UnconnectedState) break;
  }
  return answer;
}

TEST(GoodsServer, TheOwnedGoodsFrame) {
  HttpFileServer http;
  const GoodsServer goods(http);
  // The count stands at 16 and entries of six bytes follow from 17: a two-byte id, then a
  // four-byte amount. Entry 3 therefore has its id at 17 + 18 = 35 and its amount at 37.
  const Frame f = goods.myGoods();
  EXPECT_EQ(command(f), 85);
  ASSERT_EQ(f[16], 11);
  EXPECT_EQ(getLe(f, 17, 2), 3u);  // ids in order, cigarettes first
  EXPECT_EQ(getLe(f, 19, 4), 30u);
  EXPECT_EQ(getLe(f, 17 + 6 * 3, 2), 1003u);
  EXPECT_EQ(getLe(f, 19 + 6 * 3, 4), 25'000'000u);
  EXPECT_EQ(getLe(f, 17 + 6 * 10, 2), 1010u);
}

TEST(GoodsServer, AfterAHandEverySeatGetsItsRewardAndAWinningClientAPacket) {
  HttpFileServer http;
  GoodsServer goods(http);
  const std::array<QByteArray, 4> accounts{"robot0", "robot1", "player1", "robot3"};
  // The client sits at seat 2 and seat 2 wins, so five frames come: its own reward, one for each
  // of the three other accounts, and the packet last.
  const std::vector<Frame> won = goods.afterHand(2, 2, accounts);
  ASSERT_EQ(won.size(), 5u);
  EXPECT_EQ(command(won[0]), 91);
  EXPECT_EQ(won[0][16], 0);
  EXPECT_EQ(getLe(won[0], 17, 8), uint64_t(GoodsServer::kReward));
  // "本局陪玩奖励%d金币" in GBK, NUL-ended.
  EXPECT_EQ(textAt(won[0], 25, 231), QByteArray::fromHex("b1bebed6c5e3cde6bdb1c0f8") + "%d" +
                                         QByteArray::fromHex("bdf0b1d2"));
  const QByteArray others[] = {"robot0", "robot1", "robot3"};
  for (size_t k = 0; k < 3; ++k) {
    EXPECT_EQ(command(won[k + 1]), 92);
    EXPECT_EQ(textAt(won[k + 1], 25, 17), others[k]);
    EXPECT_EQ(getLe(won[k + 1], 17, 8), uint64_t(GoodsServer::kReward));
  }
  EXPECT_EQ(command(won[4]), 86);
  EXPECT_EQ(getLe(won[4], 16, 2), uint64_t(GoodsServer::kLuckyPacket));
  // The frame carries the new total, not the number gained.
  EXPECT_EQ(getLe(won[4], 18, 4), 6u);  // five owned before

  // A hand the client did not win: the rewards only.
  EXPECT_EQ(goods.afterHand(2, 0, accounts).size(), 4u);
  // With -1 no seat has won, and the four reward frames still go out.
  EXPECT_EQ(goods.afterHand(2, -1, accounts).size(), 4u);
}

TEST(GoodsServer, PicturesAreServedOverHttp) {
  QTemporaryDir dir;
  QFile picture(QDir(dir.path()).filePath(QStringLiteral("g7.gif")));
  ASSERT_TRUE(picture.open(QIODevice::WriteOnly));
  picture.write("GIF89a-bytes");
  // Closing flushes the buffered bytes, so the file on disk has its twelve bytes before the server
  // gets to it.
  picture.close();
  QFile other(QDir(dir.path()).filePath(QStringLiteral("notes.txt")));
  ASSERT_TRUE(other.open(QIODevice::WriteOnly));
  other.close();

  HttpFileServer http;
  // Port 0 lets the system pick a free port, so the address has to be built from http.port()
  // afterwards.
  ASSERT_TRUE(http.listen(0));
  GoodsServer goods(http);
  EXPECT_EQ(goods.servePictures(dir.path()), 1);
  EXPECT_EQ(goods.pictureBase(), QStringLiteral("http://127.0.0.1:%1/goods/").arg(http.port()));

  const QByteArray found = ask(http.port(), "GET /goods/g7.gif HTTP/1.1\r\nHost: x\r\n\r\n");
  EXPECT_TRUE(found.startsWith("HTTP/1.1 200 OK\r\n")) << found.toStdString();
  EXPECT_TRUE(found.contains("Content-Length: 12\r\n"));
  EXPECT_TRUE(found.endsWith("\r\n\r\nGIF89a-bytes"));
  struct Case {
    const char* request;
    const char* status;
  } cases[] = {
      {"GET /goods/notes.txt HTTP/1.1\r\n\r\n", "HTTP/1.1 404"},
      {"GET /goods/../g7.gif HTTP/1.1\r\n\r\n", "HTTP/1.1 404"},
      {"POST /goods/g7.gif HTTP/1.1\r\n\r\n", "HTTP/1.1 405"},
      {"nonsense\r\n\r\n", "HTTP/1.1 400"},
  };
  // Only the start of the status line is compared, which leaves the reason phrase open.
  for (const Case& c : cases)
    EXPECT_TRUE(ask(http.port(), c.request).startsWith(c.status)) << c.request;
}

}  // namespace
}  // namespace tablesim
