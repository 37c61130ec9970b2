// The hand record file: each settled hand's score board in the program folder's INI file,
// written and read back through a real file in the fake platform's program folder.
#include "table/claims/hand_record.h"

#include <QDir>
#include <QFile>

#include "art/art_resources.h"
#include "platform/text_codec.h"
#include "support/client_fixture.h"

namespace zq::test {
namespace {

class HandRecordTest : public ClientFixture {
 protected:
  HandRecordTest() {
    initArtResources();
    InitPicID(client.pics, 1.0);
  }

  QString path(const QString& name = kHandRecordFile) const {
    return fake.files.programFolder() + QLatin1Char('/') + name;
  }
  QByteArray fileBytes(const QString& name = kHandRecordFile) const {
    QFile f(path(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  void writeFile(const QByteArray& bytes) {
    QFile f(path());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }

  ScoreBoardModel& board() { return client.Score; }
  void setList(size_t j, const QStringList& lines) {
    board().State[j].clearLines();
    for (const QString& l : lines) board().State[j].addLine(l);
  }
  // The board as one hand's settlement leaves it.
  void fillHand(const QString& tag, int lines) {
    for (size_t i = 0; i < 4; ++i)
      client.game.JuUser[i] = {tag + QString::number(i), QString::number(i * 5)};
    for (size_t j = 0; j < 8; ++j) {
      QStringList l;
      for (int k = 0; k < lines; ++k) l << QStringLiteral("%1 列%2 行%3").arg(tag).arg(j).arg(k);
      setList(j, l);
    }
  }
  void emptyBoard() {
    for (Control& list : board().State) list.clearLines();
    for (Control& id : board().ID) id.setCaption(QStringLiteral("stale"));
  }
};

TEST_F(HandRecordTest, ABoardComesBackAsItWasSaved) {
  fillHand(QStringLiteral("甲"), 3);
  setList(0, {QStringLiteral("房间底金:  100"), QStringLiteral("  "), QStringLiteral("  总分  "),
              QString(), QStringLiteral("====================")});
  setList(5, {});  // a list saved empty is emptied on load
  board().State[0].setForeColor(QColor(0, 0, 0));
  board().State[1].setForeColor(QColor(0x12, 0x34, 0x56));
  // State(2) keeps the design's colour; the summary lists' red is not part of the record.
  board().State[3].setForeColor(QColor(255, 0, 0));
  SaveJuInfo(client, 1);

  emptyBoard();
  setList(5, {QStringLiteral("left over")});
  for (Control& list : board().State) list.setForeColor(QColor(1, 2, 3));
  LoadJuInfo(client, 1);

  // Values come back trimmed: a blank or empty line as one blank.
  EXPECT_EQ(
      board().State[0].lines(),
      QStringList({QStringLiteral("房间底金:  100"), QStringLiteral(" "), QStringLiteral("总分"),
                   QStringLiteral(" "), QStringLiteral("====================")}));
  EXPECT_EQ(board().State[7].lines(),
            QStringList({QStringLiteral("甲 列7 行0"), QStringLiteral("甲 列7 行1"),
                         QStringLiteral("甲 列7 行2")}));
  EXPECT_TRUE(board().State[5].lines().isEmpty());
  EXPECT_EQ(board().State[0].foreColor(), QColor(0, 0, 0));
  EXPECT_EQ(board().State[1].foreColor(), QColor(0x12, 0x34, 0x56));
  EXPECT_FALSE(board().State[2].foreColor().isValid()) << "the design's colour";
  EXPECT_EQ(board().State[3].foreColor(), QColor(255, 0, 0));
  EXPECT_EQ(board().State[4].foreColor(), QColor(1, 2, 3)) << "summary colours are not stored";
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(board().ID[i].caption(), QStringLiteral("甲%1").arg(i));
    EXPECT_EQ(board().Tou[i].picture(), client.pics.TouPicID[i * 5]);
  }

  // On disk: GBK, Windows line ends, the keys as they are spelt.
  const QByteArray bytes = fileBytes();
  EXPECT_TRUE(bytes.startsWith("[juNum:1]\r\n"));
  EXPECT_TRUE(bytes.contains("name( 0 )=" + gbk::encode(QStringLiteral("甲0")) + "\r\n"));
  EXPECT_TRUE(bytes.contains("count( 7 )( 2 )=" + gbk::encode(QStringLiteral("甲 列7 行2"))));
  EXPECT_TRUE(bytes.contains("count( 2 ) ForeColor=-2147483640\r\n"));
  EXPECT_TRUE(bytes.contains("count( 1 ) ForeColor=5649426\r\n"));
}

TEST_F(HandRecordTest, EachHandHasItsOwnSectionAndASecondSaveCountsAgain) {
  fillHand(QStringLiteral("一"), 4);
  SaveJuInfo(client, 1);
  fillHand(QStringLiteral("二"), 2);
  SaveJuInfo(client, 2);
  fillHand(QStringLiteral("一again"), 2);
  SaveJuInfo(client, 1);  // fewer lines than before: the old line keys stay unread

  LoadJuInfo(client, 2);
  EXPECT_EQ(board().ID[3].caption(), QStringLiteral("二3"));
  LoadJuInfo(client, 1);
  EXPECT_EQ(board().ID[3].caption(), QStringLiteral("一again3"));
  EXPECT_EQ(board().State[4].lines().size(), 2);
  EXPECT_TRUE(fileBytes().contains("count( 4 )( 3 )=")) << "nothing is deleted first";

  // A hand of more lines than the board holds now: the list grows to the saved count.
  setList(4, {QStringLiteral("x")});
  LoadJuInfo(client, 1);
  EXPECT_EQ(board().State[4].lines(),
            QStringList({QStringLiteral("一again 列4 行0"), QStringLiteral("一again 列4 行1")}));
}

TEST_F(HandRecordTest, HandZeroLoadsNothing) {
  fillHand(QStringLiteral("a"), 2);
  SaveJuInfo(client, 1);
  setList(0, {QStringLiteral("current")});
  board().ID[0].setCaption(QStringLiteral("me"));
  LoadJuInfo(client, 0);
  EXPECT_EQ(board().State[0].lines(), QStringList({QStringLiteral("current")}));
  EXPECT_EQ(board().ID[0].caption(), QStringLiteral("me"));
}

// A hand that is not in the file blanks the names; the lists, their colours and the avatars
// keep what the board showed.
TEST_F(HandRecordTest, AMissingFileOrSectionBlanksOnlyTheNames) {
  client.LoadResPic(board().Tou[2], client.pics.TouPicID[7]);
  for (int hand : {3, 4}) {
    SCOPED_TRACE(hand);
    fillHand(QStringLiteral("x"), 2);
    board().State[1].setForeColor(QColor(9, 9, 9));
    for (Control& id : board().ID) id.setCaption(QStringLiteral("stale"));
    LoadJuInfo(client, int16_t(hand));
    for (const Control& id : board().ID) EXPECT_EQ(id.caption(), QString());
    for (const Control& list : board().State) EXPECT_EQ(list.lines().size(), 2);
    EXPECT_EQ(board().State[7].lines()[1], QStringLiteral("x 列7 行1"));
    EXPECT_EQ(board().State[1].foreColor(), QColor(9, 9, 9));
    EXPECT_EQ(board().Tou[2].picture(), client.pics.TouPicID[7]);
    if (hand == 3) SaveJuInfo(client, 1);  // the file now exists, without section 4
  }
  EXPECT_TRUE(QFile::exists(path()));
}

// Sections cut short, or broken by a person or another program: the lists up to the first
// missing or unusable count load, the others and the colours keep what they showed; values that
// are no colour or avatar keep what is shown.
TEST_F(HandRecordTest, BrokenEntriesLoadWhatTheyCan) {
  struct Case {
    const char* what;
    QByteArray body;
    int loadedLists;
  };
  const Case cases[] = {
      {"a save cut short", "count( 0 )=1\r\ncount( 0 )( 0 )=a\r\n", 1},
      {"a count that is no number", "count( 0 )=1\r\ncount( 0 )( 0 )=a\r\ncount( 1 )=x\r\n", 1},
      {"a count beyond any list", "count( 0 )=99999999\r\n", 0},
      {"a negative count", "count( 0 )=-2\r\n", 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    writeFile("[juNum:1]\r\nname( 0 )=n0\r\nPicIndex( 0 )=77\r\n" + k.body +
              "count( 0 ) ForeColor=255\r\n");
    fillHand(QStringLiteral("old"), 2);
    board().State[0].setForeColor(QColor(9, 9, 9));
    client.LoadResPic(board().Tou[0], client.pics.TouPicID[1]);
    LoadJuInfo(client, 1);
    EXPECT_EQ(board().ID[0].caption(), QStringLiteral("n0"));
    EXPECT_EQ(board().Tou[0].picture(), client.pics.TouPicID[1]) << "avatar 77 does not exist";
    for (int j = k.loadedLists; j < 8; ++j)
      EXPECT_EQ(board().State[size_t(j)].lines().value(1), QStringLiteral("old 列%1 行1").arg(j));
    if (k.loadedLists) {
      EXPECT_EQ(board().State[0].lines(), QStringList({QStringLiteral("a")}));
    }
    EXPECT_EQ(board().State[0].foreColor(), QColor(9, 9, 9));
  }

  // Every count there, colours that are no colour: the lists load, those colours stay.
  QByteArray all = "[juNum:1]\r\n";
  for (int j = 0; j < 8; ++j) all += QStringLiteral("count( %1 )=0\r\n").arg(j).toLatin1();
  all +=
      "count( 0 ) ForeColor=blue\r\ncount( 1 ) ForeColor=16777216\r\ncount( 2 ) ForeColor=255\r\n";
  writeFile(all);
  board().State[0].setForeColor(QColor(9, 9, 9));
  board().State[1].setForeColor(QColor(9, 9, 9));
  LoadJuInfo(client, 1);
  EXPECT_EQ(board().State[0].foreColor(), QColor(9, 9, 9));
  EXPECT_EQ(board().State[1].foreColor(), QColor(9, 9, 9));
  EXPECT_EQ(board().State[2].foreColor(), QColor(255, 0, 0));
}

// The largest count of every list in a file of a few lines: the board gets 4096 blank lines a
// list, and the next save writes all of them in one pass through the file (written key by key,
// that save held the program for half a minute), so that the board loads back whole.
TEST_F(HandRecordTest, TheLargestCountsLoadSaveAndLoadBack) {
  QByteArray counts = "[juNum:1]\r\n";
  for (int j = 0; j < 8; ++j) counts += QStringLiteral("count( %1 )=4096\r\n").arg(j).toLatin1();
  writeFile(counts);
  LoadJuInfo(client, 1);
  const QStringList blanks(4096, QStringLiteral(" "));
  for (const Control& list : board().State) ASSERT_EQ(list.lines(), blanks);

  SaveJuInfo(client, 2);
  emptyBoard();
  LoadJuInfo(client, 2);
  for (const Control& list : board().State) EXPECT_EQ(list.lines(), blanks);
  EXPECT_TRUE(fileBytes().contains("\r\ncount( 7 )( 4095 )= \r\n"));
}

// A file the INI object cannot have written is set aside, never written over, and the new
// hand starts a new file; reading it is reading a missing file.
TEST_F(HandRecordTest, ACorruptFileIsSetAsideBeforeANewOneStarts) {
  const QByteArray junk("\x89PNG\r\n\x1a\n\0\0\0\rIHDR garbage", 24);
  writeFile(junk);
  fillHand(QStringLiteral("x"), 1);
  board().ID[0].setCaption(QStringLiteral("stale"));
  LoadJuInfo(client, 1);
  EXPECT_EQ(board().State[0].lines(), QStringList({QStringLiteral("x 列0 行0")}));
  EXPECT_EQ(board().ID[0].caption(), QString());

  fillHand(QStringLiteral("新"), 2);
  SaveJuInfo(client, 2);
  EXPECT_EQ(fileBytes(QStringLiteral("info.qx.bad")), junk);
  EXPECT_TRUE(fileBytes().startsWith("[juNum:2]\r\n"));
  emptyBoard();
  LoadJuInfo(client, 2);
  EXPECT_EQ(board().ID[1].caption(), QStringLiteral("新1"));

  // A second broken file goes beside the first, which stays as it was.
  writeFile("not an ini line\r\n");
  SaveJuInfo(client, 3);
  EXPECT_EQ(fileBytes(QStringLiteral("info.qx.bad")), junk);
  EXPECT_EQ(fileBytes(QStringLiteral("info.qx.bad2")), QByteArray("not an ini line\r\n"));
}

TEST_F(HandRecordTest, AFileThatCannotBeReadIsLeftAlone) {
  // A folder in the file's place: it exists but reads as nothing.
  ASSERT_TRUE(QDir().mkpath(path()));
  fillHand(QStringLiteral("x"), 2);
  SaveJuInfo(client, 1);
  EXPECT_TRUE(QFileInfo(path()).isDir());
  EXPECT_FALSE(QFile::exists(path(QStringLiteral("info.qx.bad"))));
  board().ID[0].setCaption(QStringLiteral("stale"));
  LoadJuInfo(client, 1);
  EXPECT_EQ(board().ID[0].caption(), QString());
  EXPECT_EQ(board().State[0].lines().size(), 2);
}

}  // namespace
}  // namespace zq::test
