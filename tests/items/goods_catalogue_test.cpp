// The goods catalogue: every field read from a GB2312 file, the numbers' rounding, the picture
// queue, the catalogues that end the start-up and the entries that are only skipped.
#include "items/goods/goods_catalogue.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "goods_test_support.h"
#include "support/fakes.h"

namespace zq {
namespace {

using test::FakePlatform;

QByteArray fixture(const char* name) {
  QFile f(QStringLiteral(ZQ_GOODS_FIXTURES "/") + QLatin1String(name));
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class GoodsCatalogueTest : public ::testing::Test {
 protected:
  bool read(const QByteArray& xml, int site = 0) {
    test::writeCatalogue(fake.files, d, xml, site);
    initGoodsPic(d, fake.files);
    return GetAllGoods(d, fake.files);
  }
  // A catalogue of these goods elements under an item element with n = count.
  bool readItems(const QString& items, int count) {
    return read(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><r>"
                               "<download res=\"http://h/p/\"/><item n=\"%1\">%2</item></r>")
                    .arg(count)
                    .arg(items)
                    .toUtf8());
  }

  FakePlatform fake;
  ItemsData d;
};

TEST_F(GoodsCatalogueTest, ReadsEveryFieldOfAGb2312Catalogue) {
  const QByteArray xml = fixture("iteminfo_gb2312.xml");
  ASSERT_FALSE(xml.isEmpty());
  // The first goods' picture is in the picture folder already; the second's is not.
  QDir().mkpath(fake.files.resolve(QStringLiteral("goods/res")));
  fake.files.write(QStringLiteral("goods/res/smoke.gif"), test::pictureBytes(Qt::blue));

  ASSERT_TRUE(read(xml, 4));
  EXPECT_EQ(d.GoodsPicDir, QStringLiteral("goods/res/"));
  EXPECT_EQ(d.GoodsXmlPath, QStringLiteral("goods/site4/iteminfo.xml"));
  EXPECT_EQ(d.GoodsPicUrl, QStringLiteral("http://pictures.example/goods/"));

  ASSERT_EQ(d.AllGoodsNum(), 2);  // n = 2.5 rounds half to even: the third is never read
  const GoodsInfo& smoke = d.AllGoods[1];
  EXPECT_EQ(smoke.GId, 3);
  EXPECT_EQ(smoke.GName, QStringLiteral("香烟"));
  EXPECT_EQ(smoke.GDes, QStringLiteral("一包好烟"));
  EXPECT_EQ(smoke.GUnit, QStringLiteral("包"));
  EXPECT_EQ(smoke.GPicId, QStringLiteral("smoke"));
  EXPECT_EQ(smoke.GPicExt, QStringLiteral(".gif"));
  EXPECT_EQ(smoke.GPrice, 25);  // the price of site 4, not of site 5
  EXPECT_EQ(smoke.GQuality, 1);
  EXPECT_EQ(smoke.GExchange, 0);
  EXPECT_TRUE(smoke.GHasPic);
  EXPECT_EQ(smoke.GPicture.pixelColor(0, 0), QColor(Qt::blue));

  const GoodsInfo& teapot = d.AllGoods[2];
  EXPECT_EQ(teapot.GId, 88);  // 88.5 to even
  EXPECT_EQ(teapot.GName, QStringLiteral("茶壶"));
  EXPECT_EQ(teapot.GPrice, 0);     // a price that is not a number
  EXPECT_EQ(teapot.GQuality, 2);   // " 2 " is a number
  EXPECT_EQ(teapot.GExchange, 2);  // 1.5 to even
  EXPECT_FALSE(teapot.GHasPic);

  ASSERT_EQ(d.GoodsQualities.size(), 3u);
  EXPECT_EQ(d.GoodsQualities[1].QId, 7);
  EXPECT_EQ(d.GoodsQualities[1].QColor, 255);
  EXPECT_EQ(d.GoodsQualities[1].QDes, QStringLiteral("稀有"));
  EXPECT_EQ(d.GoodsQualities[2].QColor, 65280);  // the leading number of "65280abc"

  ASSERT_EQ(d.GoodsPicNum, 1);
  const GoodsPicItem& queued = d.GoodsPicQueue[1];
  EXPECT_EQ(queued.PUrl, QStringLiteral("http://pictures.example/goods/teapot.gif"));
  EXPECT_EQ(queued.PFileId, QStringLiteral("teapot"));
  EXPECT_EQ(queued.PExt, QStringLiteral(".gif"));
  EXPECT_EQ(queued.PGoodsId, 88);
  EXPECT_EQ(queued.PIndex, 2);
  EXPECT_EQ(queued.PState, 0);
  EXPECT_TRUE(QDir(fake.files.resolve(d.GoodsPicDir)).exists());
}

TEST_F(GoodsCatalogueTest, ACatalogueSavedWithAByteOrderMarkReads) {
  const QByteArray xml =
      "\xEF\xBB\xBF" +
      QStringLiteral(
          "<?xml version=\"1.0\" encoding=\"UTF-8\"?><r><download res=\"http://h/p/\"/>"
          "<item n=\"1\"><i1 id=\"3\" na=\"香烟\" des=\"d\" un=\"包\" sid1=\"s\" "
          "sid2=\"\" qlt=\"1\" exchange=\"0\" price0=\"5\"/></item></r>")
          .toUtf8();
  ASSERT_TRUE(read(xml));
  ASSERT_EQ(d.AllGoodsNum(), 1);
  EXPECT_EQ(d.AllGoods[1].GName, QStringLiteral("香烟"));
}

TEST_F(GoodsCatalogueTest, CataloguesThatEndTheStartUp) {
  struct Case {
    const char* what;
    const char* xml;  // nullptr: no file at all
  } cases[] = {
      {"no file", nullptr},
      {"not XML", "this is not a catalogue"},
      {"no download element", "<r><item n=\"0\"/></r>"},
      {"an empty res", "<r><download res=\"  \"/><item n=\"1\"><i1 id=\"1\"/></item></r>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FakePlatform fresh;
    ItemsData data;
    data.GoodsBaseDir = QStringLiteral("goods");
    data.GoodsSiteId = QStringLiteral("0");
    if (c.xml) test::writeCatalogue(fresh.files, data, c.xml);
    initGoodsPic(data, fresh.files);
    EXPECT_FALSE(GetAllGoods(data, fresh.files));
    EXPECT_EQ(data.AllGoodsNum(), 0);
  }
}

// A spectator's line may carry no goods pieces: the goods folder is then the program folder
// itself, never the root of the file system.
TEST_F(GoodsCatalogueTest, NoGoodsFolderOnTheLineKeepsThePathsInTheProgramFolder) {
  d.GoodsSiteId = QStringLiteral("0");
  initGoodsPic(d, fake.files);
  EXPECT_EQ(d.GoodsPicDir, QStringLiteral("res/"));
  EXPECT_EQ(d.GoodsXmlPath, QStringLiteral("site0/iteminfo.xml"));
  const QString programFolder = fake.files.resolve(QStringLiteral("."));
  EXPECT_TRUE(fake.files.resolve(d.GoodsPicDir).startsWith(programFolder + u'/'));
  EXPECT_TRUE(QDir(programFolder + QStringLiteral("/res")).exists());
  EXPECT_FALSE(GetAllGoods(d, fake.files));
}

TEST_F(GoodsCatalogueTest, ACatalogueWithOnlyItsDownloadElementIsAccepted) {
  ASSERT_TRUE(read("<r><download res=\"http://h/\"/></r>"));
  EXPECT_EQ(d.AllGoodsNum(), 0);
  EXPECT_EQ(d.GoodsPicNum, 0);
  EXPECT_EQ(d.GoodsQualities.size(), 1u);
}

TEST_F(GoodsCatalogueTest, MalformedEntriesAreSkippedAndTheOthersKept) {
  const QString good = QStringLiteral(
      "<i%1 id=\"%2\" na=\"n\" des=\"d\" un=\"u\" sid1=\"p%2\" sid2=\"\" qlt=\"1\" "
      "exchange=\"0\" price0=\"5\"/>");
  const QString items =
      good.arg(1).arg(10) +
      // no name
      QStringLiteral("<i2 id=\"11\" des=\"d\" un=\"u\" sid1=\"p\" qlt=\"1\" exchange=\"0\"/>") +
      // a quality that is not a number
      QStringLiteral(
          "<i3 id=\"12\" na=\"n\" des=\"d\" un=\"u\" sid1=\"p\" qlt=\"x1\" "
          "exchange=\"0\"/>") +
      // an id beyond 32 bits
      QStringLiteral(
          "<i4 id=\"99999999999\" na=\"n\" des=\"d\" un=\"u\" sid1=\"p\" qlt=\"1\" "
          "exchange=\"0\"/>") +
      // i5 is missing altogether
      good.arg(6).arg(15);
  ASSERT_TRUE(readItems(items, 6));
  ASSERT_EQ(d.AllGoodsNum(), 2);
  EXPECT_EQ(d.AllGoods[1].GId, 10);
  EXPECT_EQ(d.AllGoods[2].GId, 15);
  // The queue points at the goods as they are kept.
  ASSERT_EQ(d.GoodsPicNum, 2);
  EXPECT_EQ(d.GoodsPicQueue[2].PIndex, 2);
  EXPECT_EQ(d.GoodsPicQueue[2].PUrl, QStringLiteral("http://h/p/p15.gif"));
}

// Found by the goods catalogue fuzzer: the largest counts with many other children, which held
// the start-up for seconds while the reader searched the children once per number. The
// numbered entries are still found wherever they stand, the first of a name counting.
TEST_F(GoodsCatalogueTest, TheLargestCountsAmongManyChildrenRead) {
  QString others;
  for (int k = 0; k < 1900; ++k) others += QStringLiteral("<a/>");
  const QString goods = QStringLiteral(
      R"(<i32767 id="9" na="末" des="" un="个" sid1="g9" sid2="" qlt="1" exchange="0"/>)");
  ASSERT_TRUE(
      read(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><r>"
                          "<download res=\"http://h/p/\"/>"
                          "<quality n=\"32767\">%1<q32767 id=\"3\" color=\"4\" des=\"\"/></quality>"
                          "<item n=\"32767\">%1%2%3</item></r>")
               .arg(others, goods, QString(goods).replace(u'9', u'8'))
               .toUtf8()));
  ASSERT_EQ(d.GoodsQualities.size(), 32768u);
  EXPECT_EQ(d.GoodsQualities[32767].QId, 3);
  ASSERT_EQ(d.AllGoodsNum(), 1);
  EXPECT_EQ(d.AllGoods[1].GId, 9);
  EXPECT_EQ(d.AllGoods[1].GName, QStringLiteral("末"));
}

TEST_F(GoodsCatalogueTest, PictureNamesFromTheServerStayInsideThePictureFolder) {
  const QString items = QStringLiteral(
      "<i1 id=\"1\" na=\"n\" des=\"d\" un=\"u\" sid1=\"../../../etc/evil\" qlt=\"1\" "
      "exchange=\"0\"/>"
      "<i2 id=\"2\" na=\"n\" des=\"d\" un=\"u\" sid1=\"..\" qlt=\"1\" exchange=\"0\"/>"
      "<i3 id=\"3\" na=\"n\" des=\"d\" un=\"u\" sid1=\"\" qlt=\"1\" exchange=\"0\"/>");
  ASSERT_TRUE(readItems(items, 3));
  EXPECT_EQ(d.AllGoods[1].GPicId, QStringLiteral("evil"));
  EXPECT_EQ(d.GoodsPicQueue[1].PUrl, QStringLiteral("http://h/p/evil.gif"));
  // Nothing usable is left of ".." or an empty name: queued, never fetched.
  EXPECT_EQ(d.GoodsPicQueue[2].PFileId, QString());
  EXPECT_EQ(d.GoodsPicQueue[3].PFileId, QString());
  EXPECT_EQ(d.GoodsPicNum, 3);
}

TEST(GoodsNumbers, LeadingNumbersRoundHalfToEvenAndMustFit) {
  struct Case {
    const char* text;
    std::optional<int16_t> v16;
    std::optional<int32_t> v32;
  } cases[] = {
      {"12", 12, 12},
      {"2.5", 2, 2},
      {"3.5", 4, 4},
      {" -7abc", -7, -7},
      {"abc", 0, 0},
      {"", 0, 0},
      {"1e3", 1000, 1000},
      {"40000", std::nullopt, 40000},
      {"3000000000", std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(leadingInt16(QString::fromLatin1(c.text)), c.v16) << c.text;
    EXPECT_EQ(leadingInt32(QString::fromLatin1(c.text)), c.v32) << c.text;
  }
}

TEST(GoodsNumbers, SafePictureNames) {
  struct Case {
    const char* given;
    const char* kept;
  } cases[] = {
      {"g1001", "g1001"}, {"a/b/c", "c"},  {"..\\..\\win", "win"}, {"/abs/path", "path"},
      {"..", ""},         {".", ""},       {"dir/", ""},           {"c:evil", ""},
      {"", ""},           {".hidden", ""}, {"a\tb", ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(safePictureName(QString::fromLatin1(c.given)), QLatin1String(c.kept)) << c.given;
}

}  // namespace
}  // namespace zq
