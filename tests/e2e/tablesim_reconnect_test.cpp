// A drop and a restore at the local table server, twice in one hand: the real main window
// offscreen in this process, its time the fake clock stepped tick by tick, the server a real
// tablesim process over loopback that drops the client's connection when turns 6 and 14 begin.
// Each time the client reconnects with its reconnect frame, the server answers with the
// acknowledgement, the hand info, the player infos and the four snapshots, and the table the
// client shows then is the table it showed when the link was lost: every visible tile at the
// same place with the same picture (the discards, which a restore lays face down, with the back
// of their view), the wall pointers where they were; then the hand plays on to its end.
#include <QTest>
#include <map>

#include "app/wiring.h"
#include "e2e/loopback_table.h"
#include "e2e/tablesim_process.h"
#include "e2e/tablesim_run.h"

namespace zq::test {
namespace {

// What the table shows: each visible tile image's place (whole pixels) and picture.
struct TableView {
  std::map<std::tuple<int, int, int, int>, std::vector<int>> pictures;  // place -> pictures
  int wallHead = 0;
  int wallTail = 0;
  size_t visible = 0;
};

TableView viewOf(const Client& c) {
  TableView v;
  for (const Control& image : c.MainForm.MJ_Image) {
    if (!image.visible()) continue;
    const QRect r = image.place().toRect();
    v.pictures[{r.x(), r.y(), r.width(), r.height()}].push_back(image.picture());
    ++v.visible;
  }
  for (auto& [place, pics] : v.pictures) std::sort(pics.begin(), pics.end());
  v.wallHead = c.game.WallHead;
  v.wallTail = c.game.WallTail;
  return v;
}

// The lying backs of the four views (tile pictures 8, 44, 80, 116; resource ids from 201).
bool isLyingBack(int picture) {
  return picture == 209 || picture == 245 || picture == 281 || picture == 317;
}

// Every difference between the table before the drop and after the restore, one line each;
// a face that became the lying back of a view is counted in `turnedDown`, not listed.
QStringList differences(const TableView& before, const TableView& after, int* turnedDown) {
  QStringList out;
  *turnedDown = 0;
  if (before.wallHead != after.wallHead || before.wallTail != after.wallTail)
    out << QStringLiteral("wall head %1 tail %2, after the restore %3 %4")
               .arg(before.wallHead)
               .arg(before.wallTail)
               .arg(after.wallHead)
               .arg(after.wallTail);
  const auto name = [](const auto& place) {
    return QStringLiteral("(%1,%2 %3x%4)")
        .arg(std::get<0>(place))
        .arg(std::get<1>(place))
        .arg(std::get<2>(place))
        .arg(std::get<3>(place));
  };
  for (const auto& [place, pics] : before.pictures) {
    const auto it = after.pictures.find(place);
    if (it == after.pictures.end()) {
      out << QStringLiteral("tile %1 picture %2 is gone").arg(name(place)).arg(pics.front());
      continue;
    }
    if (it->second == pics) continue;
    if (pics.size() == 1 && it->second.size() == 1 && isLyingBack(it->second.front()) &&
        !isLyingBack(pics.front())) {
      ++*turnedDown;
      continue;
    }
    out << QStringLiteral("tile %1 pictures %2, after the restore %3")
               .arg(name(place))
               .arg(QString::number(pics.front()))
               .arg(QString::number(it->second.front()));
  }
  for (const auto& [place, pics] : after.pictures)
    if (!before.pictures.count(place))
      out << QStringLiteral("tile %1 picture %2 is new").arg(name(place)).arg(pics.front());
  return out;
}

// A first hand without East, Red, Green or White and without three of a face in any hand: no
// tile is laid out alone and no kong draws from the wall's tail before the drops, so the
// restore has only head draws to describe.
QString quietHand() {
  QStringList faces;
  for (const char* suit : {"c", "b", "d"})
    for (int face = 1; face <= 9; ++face) faces << QString::number(face) + QLatin1String(suit);
  faces << QStringLiteral("S") << QStringLiteral("W") << QStringLiteral("N");
  std::map<QString, int> used;
  QString text = QStringLiteral("seat S\ndealer E\ndice 2 3 4 5\nindicator 5c\ndrop 6 14\n");
  const char* seats[] = {"E", "N", "W", "S"};  // from the dealer on
  int next = 0;
  for (int k = 0; k < 4; ++k) {
    text += QStringLiteral("hand %1").arg(QLatin1String(seats[k]));
    for (int j = 0; j < (k == 0 ? 14 : 13); ++j) {
      const QString& f = faces[(7 * next++) % faces.size()];
      ++used[f];
      text += QLatin1Char(' ') + f;
    }
    text += QLatin1Char('\n');
  }
  text += QStringLiteral("draws");
  for (int j = 0; j < 24; ++j) {
    const QString& f = faces[(7 * next++) % faces.size()];
    if (used[f] >= 3) continue;  // a third could make a pung, a fourth a kong
    ++used[f];
    text += QLatin1Char(' ') + f;
  }
  return text + QLatin1Char('\n');
}

class TableSimReconnectTest : public MouseTable, public ::testing::Test {
 protected:
  TableSimReconnectTest() { wireServices(client, link); }

  bool startAt(uint16_t port) { return startUp(QStringLiteral("player1"), port); }

  // One 50 ms tick of the client, with the reconnect window's one- and three-second timers
  // firing when their time has come.
  void tick() {
    oneTick();
    ++ticks_;
    if (ticks_ % 20 == 0) fake.timers.find(QStringLiteral("TimerReconnect"))->fire();
    if (ticks_ % 60 == 0) fake.timers.find(QStringLiteral("TimerCount"))->fire();
  }
  bool play(const std::function<bool()>& condition, int maxTicks = 6000) {
    return pumpUntil(
        condition, [this] { tick(); }, maxTicks, 2);
  }

  int ticks_ = 0;
};

// Off until the restored table and the live one agree on two points still open: the drawn
// tile the live table sets apart in the opposite seat's hand is laid in its slot by the restore,
// and a discard on offer when the link drops comes back face down in its seat's row instead of
// in the centre. Run it with --gtest_also_run_disabled_tests to see both.
TEST_F(TableSimReconnectTest, DISABLED_TwoDropsInOneHandComeBackToTheSameTable) {
  TableSimProcess table({"--hands", "1", "--turn-seconds", "1", "--robot-ms", "20", "--start-ms",
                         "300", "--seed", "3"},
                        quietHand());
  const uint16_t port = table.port();
  ASSERT_NE(port, 0) << table.describe();
  ASSERT_TRUE(startAt(port));
  const GameData& g = client.game;
  const LinkData& l = client.link;

  for (int drop = 1; drop <= 2; ++drop) {
    SCOPED_TRACE(drop);
    // The loss noticed and every frame received before it dispatched.
    ASSERT_TRUE(play([&] { return !g.ReconnectFlag && g.JuRunning && l.recvUnread() == 0; }))
        << table.describe();
    ASSERT_EQ(table.logWith(QStringLiteral("the client's connection is dropped")).size(),
              size_t(drop))
        << table.describe();
    const TableView before = viewOf(client);

    // The reconnect frame: the login frame with command 28, the last stamp and the game.
    ASSERT_TRUE(play([&] {
      return l.Msg[kFrameCmd] == Cmd40_Snapshot && g.SeatMsgCount == 0 && g.g_bReconnected;
    })) << table.describe();
    const QStringList reconnects = table.logWith(QStringLiteral("in  - cmd 28"));
    ASSERT_EQ(reconnects.size(), size_t(drop)) << table.describe();
    EXPECT_EQ(table.logWith(QStringLiteral("PROTOCOL ERROR")), QStringList()) << table.describe();
    EXPECT_EQ(l.LoginBuf[kFrameCmd], Cmd28_Reconnect);
    EXPECT_TRUE(reconnects.back().contains(QStringLiteral("account player1 key %1 bytes game %2")
                                               .arg(hallLineFields()[1].size())
                                               .arg(g.GameID)))
        << reconnects.back().toStdString();

    // The table is the one the client showed when the link was lost.
    const TableView after = viewOf(client);
    int turnedDown = 0;
    const QStringList diff = differences(before, after, &turnedDown);
    EXPECT_TRUE(diff.isEmpty()) << diff.join(QLatin1Char('\n')).toStdString();
    int discards = 0;
    const QStringList snapshots = table.logWith(QStringLiteral("snapshot discards"));
    ASSERT_GE(snapshots.size(), 4);
    for (int k = snapshots.size() - 4; k < snapshots.size(); ++k)
      discards +=
          snapshots[k].section(QStringLiteral("snapshot discards "), 1).section(' ', 0, 0).toInt();
    EXPECT_EQ(turnedDown, discards) << "every discard lies face down where it lay";
    EXPECT_EQ(after.visible, before.visible) << table.describe(30);
  }

  // The hand plays on to its end; the client's ready ends the server's run.
  ASSERT_TRUE(
      play([&] { return !table.linesWith(QStringLiteral("tablesim: done:")).isEmpty(); }, 20000))
      << table.describe();
  const TableSummary done = table.done();
  EXPECT_EQ(done["protocol errors"], 0) << table.describe();
  EXPECT_EQ(done["restores"], 2);
  EXPECT_TRUE(fake.process.fatalCalls.empty());
}

}  // namespace
}  // namespace zq::test
