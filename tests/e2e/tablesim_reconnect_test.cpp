// A drop and a restore at the local table server, twice in one hand: the real main window
// offscreen in this process, its time the fake clock stepped tick by tick, the server a real
// tablesim process over loopback that drops the client's connection when turns 6 and 14 begin.
// Each time the client reconnects with its reconnect frame, the server answers with the
// acknowledgement, the hand info, the player infos and the four snapshots, and the table the
// client shows then is the table it showed when the link was lost: every lying tile at the
// same place with the same picture (the discards, which a restore lays face down, with the back
// of their view; the discard on offer at the end of its row), every hand standing closed up
// where it stood, the wall pointers where they were; then the hand plays on to its end.
#include <QTest>
#include <map>
#include <set>

#include "app/wiring.h"
#include "common/tiles.h"
#include "e2e/loopback_table.h"
#include "e2e/tablesim_process.h"
#include "e2e/tablesim_run.h"

namespace zq::test {
namespace {

// What the table shows: each visible tile image's place (whole pixels) and picture, the tiles
// lying on the table apart from those standing in the hands.
struct TableView {
  using Place = std::tuple<int, int, int, int>;
  std::map<Place, std::vector<int>> lying;  // place -> pictures
  std::vector<std::pair<Place, int>> standing;
  int wallHead = 0;
  int wallTail = 0;
  size_t visible = 0;
};

// The standing backs of the four views and the own hand's standing faces (tile pictures 7, 43,
// 79, 115 and 144 on; resource ids from 201).
bool isStanding(int picture) {
  return picture == 208 || picture == 244 || picture == 280 || picture == 316 || picture >= 345;
}

TableView viewOf(const Client& c) {
  TableView v;
  for (const Control& image : c.MainForm.MJ_Image) {
    if (!image.visible()) continue;
    const QRect r = image.place().toRect();
    const TableView::Place place{r.x(), r.y(), r.width(), r.height()};
    if (isStanding(image.picture()))
      v.standing.emplace_back(place, image.picture());
    else
      v.lying[place].push_back(image.picture());
    ++v.visible;
  }
  for (auto& [place, pics] : v.lying) std::sort(pics.begin(), pics.end());
  v.wallHead = c.game.WallHead;
  v.wallTail = c.game.WallTail;
  return v;
}

// The lying backs of the four views (tile pictures 8, 44, 80, 116; resource ids from 201).
bool isLyingBack(int picture) {
  return picture == 209 || picture == 245 || picture == 281 || picture == 317;
}

QString nameOf(const TableView::Place& place) {
  return QStringLiteral("(%1,%2 %3x%4)")
      .arg(std::get<0>(place))
      .arg(std::get<1>(place))
      .arg(std::get<2>(place))
      .arg(std::get<3>(place));
}

// How a view's standing tiles are told apart: by their picture (each view has its own back, the
// own hand its faces) and their size.
using HandKey = std::pair<int, std::pair<int, int>>;
HandKey handOf(const TableView::Place& place, int picture) {
  return {picture >= 345 ? 345 : picture, {std::get<2>(place), std::get<3>(place)}};
}

// A restore stands every hand closed up from its origin, where the live table may have set a
// drawn tile apart or left the place of a discarded one empty: each view keeps as many standing
// tiles, and after the restore they stand at even steps.
void compareStanding(const TableView& before, const TableView& after, QStringList& out) {
  std::map<HandKey, std::vector<QPoint>> was, now;
  for (const auto& [place, picture] : before.standing)
    was[handOf(place, picture)].push_back({std::get<0>(place), std::get<1>(place)});
  for (const auto& [place, picture] : after.standing)
    now[handOf(place, picture)].push_back({std::get<0>(place), std::get<1>(place)});
  for (const auto& [hand, tiles] : was)
    if (now[hand].size() != tiles.size())
      out << QStringLiteral("hand of picture %1: %2 standing tiles, after the restore %3")
                 .arg(hand.first)
                 .arg(tiles.size())
                 .arg(now[hand].size());
  for (auto& [hand, tiles] : now) {
    std::sort(tiles.begin(), tiles.end(),
              [](QPoint a, QPoint b) { return std::pair(a.y(), a.x()) < std::pair(b.y(), b.x()); });
    for (size_t i = 2; i < tiles.size(); ++i) {
      const QPoint step = tiles[i] - tiles[i - 1];
      const QPoint first = tiles[1] - tiles[0];
      // Half-tile steps of the side views round to whole pixels either way.
      if (std::abs(step.x() - first.x()) > 1 || std::abs(step.y() - first.y()) > 1)
        out << QStringLiteral("hand of picture %1 does not stand closed up at (%2,%3)")
                   .arg(hand.first)
                   .arg(tiles[i].x())
                   .arg(tiles[i].y());
    }
  }
}

// The differences between the table before the drop and after the restore, one line each, and
// the places where the restore laid a discard face down. Lying tiles keep their places: a face
// that became the lying back of a view is a discard turned down; a lying back where nothing lay
// is the discard on offer when the link dropped, which the restore lays at the end of its row.
struct Differences {
  QStringList lines;
  std::vector<TableView::Place> turnedDown;
  std::vector<TableView::Place> laidInRow;
};

Differences differences(const TableView& before, const TableView& after) {
  Differences d;
  QStringList& out = d.lines;
  if (before.wallHead != after.wallHead || before.wallTail != after.wallTail)
    out << QStringLiteral("wall head %1 tail %2, after the restore %3 %4")
               .arg(before.wallHead)
               .arg(before.wallTail)
               .arg(after.wallHead)
               .arg(after.wallTail);
  for (const auto& [place, pics] : before.lying) {
    const auto it = after.lying.find(place);
    if (it == after.lying.end()) {
      out << QStringLiteral("tile %1 picture %2 is gone").arg(nameOf(place)).arg(pics.front());
      continue;
    }
    if (it->second == pics) continue;
    if (pics.size() == 1 && it->second.size() == 1 && isLyingBack(it->second.front()) &&
        !isLyingBack(pics.front())) {
      d.turnedDown.push_back(place);
      continue;
    }
    out << QStringLiteral("tile %1 pictures %2, after the restore %3")
               .arg(nameOf(place))
               .arg(QString::number(pics.front()))
               .arg(QString::number(it->second.front()));
  }
  for (const auto& [place, pics] : after.lying) {
    if (before.lying.count(place)) continue;
    if (pics.size() == 1 && isLyingBack(pics.front()))
      d.laidInRow.push_back(place);
    else
      out << QStringLiteral("tile %1 picture %2 is new").arg(nameOf(place)).arg(pics.front());
  }
  compareStanding(before, after, out);
  return d;
}

// A first hand without East, Red, Green or White and without three of a face in any hand: no
// tile is laid out alone and no kong draws from the wall's tail before the drops, so the
// restore has only head draws to describe. `drops`: the turns whose start drops the client.
QString quietHand(const char* drops = "6 14") {
  QStringList faces;
  for (const char* suit : {"c", "b", "d"})
    for (int face = 1; face <= 9; ++face) faces << QString::number(face) + QLatin1String(suit);
  faces << QStringLiteral("S") << QStringLiteral("W") << QStringLiteral("N");
  std::map<QString, int> used;
  QString text = QStringLiteral("seat S\ndealer E\ndice 2 3 4 5\nindicator 5c\ndrop %1\n")
                     .arg(QLatin1String(drops));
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
        condition, [this] { tick(); }, maxTicks * timeScale(), 2);
  }

  int ticks_ = 0;
};

TEST_F(TableSimReconnectTest, TwoDropsInOneHandComeBackToTheSameTable) {
  TableSimProcess table({"--hands", "1", "--turn-seconds", "1", "--robot-ms", "20", "--start-ms",
                         "300", "--seed", "3"},
                        quietHand());
  const uint16_t port = table.port();
  ASSERT_NE(port, 0) << table.describe();
  ASSERT_TRUE(startAt(port));
  const GameData& g = client.game;
  const LinkData& l = client.link;

  std::vector<TableView::Place> laidDown;  // by the restores so far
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
    const Differences diff = differences(before, after);
    EXPECT_TRUE(diff.lines.isEmpty()) << diff.lines.join(QLatin1Char('\n')).toStdString();
    int discards = 0;
    const QStringList snapshots = table.logWith(QStringLiteral("snapshot discards"));
    ASSERT_GE(snapshots.size(), 4);
    for (int k = snapshots.size() - 4; k < snapshots.size(); ++k)
      discards +=
          snapshots[k].section(QStringLiteral("snapshot discards "), 1).section(' ', 0, 0).toInt();
    // The discards the first restore laid face down still lie so at the second.
    const int stillDown = int(std::count_if(laidDown.begin(), laidDown.end(), [&](const auto& p) {
      const auto it = after.lying.find(p);
      return it != after.lying.end() && it->second.size() == 1 && isLyingBack(it->second[0]);
    }));
    EXPECT_LE(diff.laidInRow.size(), 1u) << "only the discard on offer was not in its row yet";
    EXPECT_EQ(int(diff.turnedDown.size() + diff.laidInRow.size()) + stillDown, discards)
        << "every discard lies face down in its row";
    EXPECT_EQ(after.visible, before.visible + diff.laidInRow.size()) << table.describe(30);
    laidDown.insert(laidDown.end(), diff.turnedDown.begin(), diff.turnedDown.end());
    laidDown.insert(laidDown.end(), diff.laidInRow.begin(), diff.laidInRow.end());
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

// A drop right after a discard that a robot claims: West deals and discards its lone North, the
// link drops before anyone may claim it, and the restore lays that North face down at the end
// of West's row. East's pung, the first frame after the restore, takes it from there: it lies
// face up as the meld's third tile, West's next discard goes where it lay, and the hand plays
// on to its end.
TEST_F(TableSimReconnectTest, AClaimRightAfterTheRestoreTakesItsDiscardFromTheRow) {
  TableSimProcess table({"--hands", "1", "--turn-seconds", "1", "--robot-ms", "20", "--start-ms",
                         "300", "--seed", "3"},
                        QStringLiteral("seat S\ndealer W\nindicator 9d\n"
                                       "hand W 2c 3c 4c 5c 6c 7c 2b 3b 4b 5b 6b 8d 8d N\n"
                                       "hand E N N 1b 2b 3b 7c 8c 9c W W 9d 9d 8b\n"
                                       "hand S 1d 3d 5d 7d 2c 4c 6c 8c 1b 3b 5b 7b S\n"
                                       "drop-discard 1\n"));
  const uint16_t port = table.port();
  ASSERT_NE(port, 0) << table.describe();
  ASSERT_TRUE(startAt(port));
  const GameData& g = client.game;
  const LinkData& l = client.link;

  ASSERT_TRUE(play([&] { return !g.ReconnectFlag && g.JuRunning && l.recvUnread() == 0; }))
      << table.describe();
  ASSERT_EQ(
      table.logWith(QStringLiteral("discard 1 of W: the client's connection is dropped")).size(),
      1u)
      << table.describe();
  ASSERT_TRUE(play([&] {
    return l.Msg[kFrameCmd] == Cmd40_Snapshot && g.SeatMsgCount == 0 && g.g_bReconnected;
  })) << table.describe();

  // West sits at the own seat's left, East at its right.
  const int claimed = g.SnapLastOut[1];
  ASSERT_TRUE(claimed >= 0 && claimed < kTileCount) << "West's North lies in its row";
  const Control& tile = client.MainForm.MJ_Image[size_t(claimed)];
  const QRectF row = tile.place();
  const SeatInfo& east = g.custom[3];
  const SeatInfo& west = g.custom[1];
  const int third = east.MJ_p;

  ASSERT_TRUE(play([&] { return l.Msg[kFrameCmd] == Cmd7_Operate; })) << table.describe();
  EXPECT_TRUE(fake.process.fatalCalls.empty()) << "the pung's display ended the program";
  EXPECT_EQ(east.mj[size_t(third)].ind, claimed);
  EXPECT_TRUE(tile.visible());
  EXPECT_EQ(tile.picture(), 201 + PaiPic(3, 0x14)) << "East's North, face up";
  EXPECT_NE(tile.place(), row);
  EXPECT_EQ((std::pair{west.OutX, west.OutY}), (std::pair{int16_t(row.left()), int16_t(row.top())}))
      << "West's next discard goes where the North lay";

  // The hand plays on to its end; the client's ready ends the server's run.
  ASSERT_TRUE(
      play([&] { return !table.linesWith(QStringLiteral("tablesim: done:")).isEmpty(); }, 20000))
      << table.describe();
  const TableSummary done = table.done();
  EXPECT_EQ(done["protocol errors"], 0) << table.describe();
  EXPECT_EQ(done["restores"], 1);
  EXPECT_TRUE(fake.process.fatalCalls.empty());
}

// A server whose snapshot head counts differ within the set and fall ten short of the tiles on
// the table (the true count less 12, 10, 11 and 10 for North, West, South and East): fewer
// images are left than the seats have tiles. The client gives each seat, in the order the
// snapshots come, the tiles that still find an image - so the last seats keep fewer and the
// discards none - completes the set, keeps running, and the hand plays on to its end.
TEST_F(TableSimReconnectTest, UnevenHeadCountsStillRestoreTheTable) {
  TableSimProcess table({"--hands", "1", "--turn-seconds", "1", "--robot-ms", "20", "--start-ms",
                         "300", "--seed", "3", "--restore-heads", "-12,-10,-11,-10"},
                        quietHand("6"));
  const uint16_t port = table.port();
  ASSERT_NE(port, 0) << table.describe();
  ASSERT_TRUE(startAt(port));
  const GameData& g = client.game;
  const LinkData& l = client.link;

  ASSERT_TRUE(play([&] { return !g.ReconnectFlag && g.JuRunning && l.recvUnread() == 0; }))
      << table.describe();
  ASSERT_TRUE(play([&] {
    return l.Msg[kFrameCmd] == Cmd40_Snapshot && g.SeatMsgCount == 0 && g.g_bReconnected;
  })) << table.describe();
  EXPECT_TRUE(fake.process.fatalCalls.empty());
  EXPECT_TRUE(g.SnapDone);

  // What each snapshot described, in the order they came: the seat, its head count and tiles.
  const QStringList snapshots = table.logWith(QStringLiteral("snapshot discards"));
  ASSERT_EQ(snapshots.size(), 4) << table.describe();
  std::vector<std::pair<int, int>> seatTiles;  // seat bit, tiles
  int images = 0, discards = 0;
  std::set<int> counts;
  for (const QString& line : snapshots) {
    const QString body = line.section(QStringLiteral("snapshot "), 1);
    const int seat = QStringLiteral("NWSE").indexOf(line.section(QStringLiteral(" seat "), 1)[0]);
    const int head = body.section(QStringLiteral(" head "), 1).section(' ', 0, 0).toInt();
    discards += body.section(QStringLiteral("discards "), 1).section(' ', 0, 0).toInt();
    int tiles = 0;
    for (const char* list : {" exposed [", " concealed ["})
      tiles += int(body.section(QLatin1String(list), 1)
                       .section(']', 0, 0)
                       .split(' ', Qt::SkipEmptyParts)
                       .size());
    ASSERT_GE(seat, 0) << line.toStdString();
    seatTiles.emplace_back(1 << seat, tiles);
    images = std::max(images, head);
    counts.insert(head);
  }
  EXPECT_EQ(counts.size(), 3u) << "the counts differ within the set";
  int onTable = discards;
  for (const auto& [bit, tiles] : seatTiles) onTable += tiles;
  ASSERT_GT(onTable - images, discards) << "the shortage reaches the seats' own tiles";

  // Each seat keeps what found an image, every kept tile standing or lying where it is seen,
  // each on an image of its own; the discards got none.
  int left = images;
  std::set<int> used;
  for (const auto& [bit, tiles] : seatTiles) {
    SCOPED_TRACE(bit);
    const SeatInfo& s = g.custom[RelativeSeat(g.custom[0].Seat, uint8_t(bit))];
    const int kept = std::min(tiles, left);
    left -= kept;
    EXPECT_EQ(s.PaiStart - 4 + s.PaiNum, kept);
    for (int j = s.PaiStart; j < s.PaiStart + s.PaiNum; ++j) {
      const int ind = s.mj[size_t(j)].ind;
      ASSERT_TRUE(ind >= 0 && ind < kTileCount) << j;
      EXPECT_TRUE(client.MainForm.MJ_Image[size_t(ind)].visible()) << j;
      EXPECT_TRUE(used.insert(ind).second) << "image " << ind << " twice";
    }
  }
  EXPECT_EQ(int(g.SnapImageUsed.count()), images);

  // The hand plays on to its end; the client's ready ends the server's run.
  ASSERT_TRUE(
      play([&] { return !table.linesWith(QStringLiteral("tablesim: done:")).isEmpty(); }, 20000))
      << table.describe();
  const TableSummary done = table.done();
  EXPECT_EQ(done["protocol errors"], 0) << table.describe();
  EXPECT_EQ(done["restores"], 1);
  EXPECT_TRUE(fake.process.fatalCalls.empty());
}

}  // namespace
}  // namespace zq::test
