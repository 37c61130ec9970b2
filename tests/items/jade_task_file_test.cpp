// The jade task file: levels and tasks from a good file, elements skipped one by one when they
// are malformed, and a missing or broken file leaving both tables with their empty record.
#include "items/jade/jade_task_file.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QFile>

#include "core/jade_models.h"
#include "platform/text_codec.h"
#include "support/fakes.h"

namespace zq {
namespace {

using ::testing::ElementsAre;

// Declaration and body are encoded together, so the bytes match the encoding that the declaration
// names.
QByteArray gbkFile(const QString& body) {
  return gbk::encode(QStringLiteral("<?xml version=\"1.0\" encoding=\"GBK\"?>\n") + body);
}

TEST(JadeTaskFile, AGoodFileFillsLevelsAndTasks) {
  JadeData d;
  ASSERT_TRUE(readJadeTaskXml(
      d, gbkFile(QStringLiteral("<jade>"
                                "<task n=\"2\">"
                                "<task_1 id=\"101\" des=\"自摸一次\" des2=\"任意番型\" "
                                "prize=\"3:10;7:1\"/>"
                                "<task_2 id=\"102\" des=\"坐满五局\" des2=\"\" prize=\"\"/>"
                                "</task>"
                                "<rank n=\"3\">"
                                "<lvl1 color=\"&amp;HFF00\" mutiple=\"2\"/>"
                                "<lvl3 color=\"255\" mutiple=\"7.5\"/>"
                                "</rank>"
                                "</jade>"))));
  // A count of n gives n + 1 records, because an element's number is its index and record 0 stays
  // empty: n="3" makes 4.
  ASSERT_EQ(d.JadeLevels.size(), 4u);
  EXPECT_EQ(d.JadeLevels[1].level, 1);
  // In the XML, &amp;HFF00 stands for the text &HFF00, a hexadecimal number: FF00 is 65280. The
  // colour of lvl3 is written in decimal, and both forms are read.
  EXPECT_EQ(d.JadeLevels[1].color, 65280);
  EXPECT_EQ(d.JadeLevels[1].mutiple, 2);
  EXPECT_EQ(d.JadeLevels[2].level, 0) << "lvl2 is missing: its record stays empty";
  EXPECT_EQ(d.JadeLevels[3].level, 3);
  EXPECT_EQ(d.JadeLevels[3].color, 255);
  EXPECT_EQ(d.JadeLevels[3].mutiple, 8) << "7.5 rounds half to even";

  ASSERT_EQ(d.JadeTasks.size(), 3u);
  const JadeTask& first = d.JadeTasks[1];
  EXPECT_EQ(first.id, 101);
  EXPECT_EQ(first.des, QStringLiteral("自摸一次"));
  EXPECT_EQ(first.des2, QStringLiteral("任意番型"));
  // The prize "3:10;7:1" is split at the semicolon into items and at the colon into id and count,
  // giving ids 3 and 7 with counts 10 and 1.
  EXPECT_EQ(first.PrizeNum, 2);
  EXPECT_THAT(first.PrizeIds, ElementsAre(3, 7));
  EXPECT_THAT(first.PrizeCounts, ElementsAre(10, 1));
  EXPECT_EQ(d.JadeTasks[2].id, 102);
  // An empty prize attribute is a valid task without prizes; a missing one makes the whole element
  // malformed, as the next test shows.
  EXPECT_EQ(d.JadeTasks[2].PrizeNum, 0);
  EXPECT_EQ(d.JadeTasks[0].id, 0) << "record 0 stays empty";
}

TEST(JadeTaskFile, MalformedElementsAreSkippedAndTheRestKept) {
  // Each bad element stands before a good task_2, so the reader has to go on past it to pass.
  struct Case {
    const char* element;
    const char* why;
  } cases[] = {
      {"<task_1 des=\"a\" des2=\"b\" prize=\"3:1\"/>", "no id"},
      {"<task_1 id=\"x\" des=\"a\" des2=\"b\" prize=\"3:1\"/>", "id not a number"},
      {"<task_1 id=\"3000000000\" des=\"a\" des2=\"b\" prize=\"3:1\"/>", "id beyond 32 bits"},
      {"<task_1 id=\"5\" des2=\"b\" prize=\"3:1\"/>", "no des"},
      {"<task_1 id=\"5\" des=\"a\" des2=\"b\"/>", "no prize"},
      {"<task_1 id=\"5\" des=\"a\" des2=\"b\" prize=\"3:1;7\"/>", "an item without a count"},
      {"<task_1 id=\"5\" des=\"a\" des2=\"b\" prize=\"3:9999999999\"/>", "count beyond 32 bits"},
  };
  for (const Case& c : cases) {
    JadeData d;
    // A malformed element does not fail the read; the result stays true.
    ASSERT_TRUE(readJadeTaskXml(
        d, gbkFile(QStringLiteral("<j><task n=\"2\">%1"
                                  "<task_2 id=\"9\" des=\"ok\" des2=\"ok\" prize=\"3:1\"/>"
                                  "</task></j>")
                       .arg(QLatin1String(c.element)))))
        << c.why;
    ASSERT_EQ(d.JadeTasks.size(), 3u) << c.why;
    EXPECT_EQ(d.JadeTasks[1].id, 0) << c.why;
    // Nothing of a skipped element is kept. In "3:1;7" the first item is good, yet the record ends
    // up with no prizes at all.
    EXPECT_EQ(d.JadeTasks[1].PrizeNum, 0) << c.why;
    EXPECT_EQ(d.JadeTasks[2].id, 9) << c.why;
  }

  JadeData d;
  ASSERT_TRUE(readJadeTaskXml(d, gbkFile(QStringLiteral("<j><rank n=\"2\">"
                                                        "<lvl1 color=\"&amp;HZZ\" mutiple=\"1\"/>"
                                                        "<lvl2 color=\"1\" mutiple=\"300\"/>"
                                                        "</rank><task n=\"99999\"/></j>"))));
  // The level table still gets its 2 + 1 records although both levels are skipped; an unusable
  // task count leaves just record 0.
  EXPECT_EQ(d.JadeLevels.size(), 3u);
  EXPECT_EQ(d.JadeLevels[1].level, 0) << "a colour that is not a number";
  EXPECT_EQ(d.JadeLevels[2].level, 0) << "a multiplier beyond 255";
  EXPECT_EQ(d.JadeTasks.size(), 1u) << "a task count beyond 16 bits gives no tasks";
}

TEST(JadeTaskFile, AMissingOrBrokenFileLeavesOnlyTheEmptyRecords) {
  test::FakePlatform fake;
  JadeData d;
  // Both tables start with five records, so a size of 1 proves that the failed load reset them and
  // did not merely leave them alone.
  d.JadeTasks.resize(5);
  d.JadeLevels.resize(5);
  EXPECT_FALSE(loadJadeTaskXml(d, fake.files));
  EXPECT_EQ(d.JadeTasks.size(), 1u);
  EXPECT_EQ(d.JadeLevels.size(), 1u);

  // The three cases are a document cut off inside a tag, an empty file and two bytes that form no
  // document.
  for (const QByteArray& broken :
       {QByteArray("<jade><task n=\"1\"><task_1 id=\"1\""), QByteArray(), QByteArray("\xff\xfe")}) {
    ASSERT_TRUE(fake.files.write(kJadeTaskFile, broken));
    // The failure before shrank the table to one record, so it is grown again to make the next
    // reset visible.
    d.JadeTasks.resize(5);
    EXPECT_FALSE(loadJadeTaskXml(d, fake.files));
    EXPECT_EQ(d.JadeTasks.size(), 1u);
    EXPECT_EQ(d.JadeLevels.size(), 1u);
  }

  // A good file after the failures loads into the same object, so a failed load leaves nothing
  // behind that blocks a later one.
  ASSERT_TRUE(fake.files.write(
      kJadeTaskFile, gbkFile(QStringLiteral("<j><task n=\"1\"><task_1 id=\"7\" des=\"和\" "
                                            "des2=\"\" prize=\"3:2\"/></task></j>"))));
  EXPECT_TRUE(loadJadeTaskXml(d, fake.files));
  ASSERT_EQ(d.JadeTasks.size(), 2u);
  EXPECT_EQ(d.JadeTasks[1].des, QStringLiteral("和"));
}

// Found by the jade task fuzzer: the largest counts with many other children, which held the
// reader for seconds while it searched the children once per number. The numbered elements
// are still found wherever they stand.
TEST(JadeTaskFile, TheLargestCountsAmongManyChildrenRead) {
  QString others;
  // With 1900 other children, one search per number could take up to 32767 × 1900, about 62
  // million, steps for the tasks alone.
  for (int k = 0; k < 1900; ++k) others += QStringLiteral("<a/>");
  JadeData d;
  // arg() replaces both %1 markers, so the levels and the tasks each get the full set of other
  // children ahead of their numbered element.
  ASSERT_TRUE(readJadeTaskXml(
      d, gbkFile(QStringLiteral("<j><rank n=\"255\">%1<lvl255 color=\"1\" mutiple=\"2\"/></rank>"
                                "<task n=\"32767\">%1"
                                "<task_32767 id=\"5\" des=\"末\" des2=\"\" prize=\"3:1\"/>"
                                "<task_32767 id=\"6\" des=\"重复\" des2=\"\" prize=\"\"/>"
                                "</task></j>")
                     .arg(others))));
  ASSERT_EQ(d.JadeLevels.size(), 256u);
  EXPECT_EQ(d.JadeLevels[255].mutiple, 2);
  // 32767 is the largest signed 16-bit number, so the table size of 32768 no longer fits that
  // type; sizes and loop counters over it need a wider one.
  ASSERT_EQ(d.JadeTasks.size(), 32768u);
  EXPECT_EQ(d.JadeTasks[32767].id, 5) << "the first element of a name counts";
  EXPECT_EQ(d.JadeTasks[32767].des, QStringLiteral("末"));
  EXPECT_EQ(d.JadeTasks[1].id, 0);
}

TEST(JadeTaskFile, TheShippedFileReads) {
  // The macro has to expand to a string literal, since QStringLiteral takes nothing else.
  QFile shipped(QStringLiteral(ZQ_JADE_TASKS));
  ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
  JadeData d;
  ASSERT_TRUE(readJadeTaskXml(d, shipped.readAll()));
  ASSERT_GE(d.JadeTasks.size(), 2u);
  // Starts at 1 because record 0 is empty by design. A task that was skipped as malformed would
  // show up here with id 0.
  for (size_t i = 1; i < d.JadeTasks.size(); ++i) {
    EXPECT_NE(d.JadeTasks[i].id, 0) << "task " << i;
    EXPECT_FALSE(d.JadeTasks[i].des.isEmpty()) << "task " << i;
    EXPECT_GT(d.JadeTasks[i].PrizeNum, 0) << "task " << i;
  }
  // A skipped level keeps level 0, so matching each level to its index proves that none was
  // dropped.
  for (size_t i = 1; i < d.JadeLevels.size(); ++i) EXPECT_EQ(d.JadeLevels[i].level, i);
}

}  // namespace
}  // namespace zq
