// XML files as their parser reads them: the byte-order mark, then the declaration, then the
// reader's own default decide how the bytes become text.
#include "common/xml_text.h"

#include <gtest/gtest.h>

#include <QDomDocument>
#include <QStringEncoder>

#include "platform/text_codec.h"

namespace zq {
namespace {

const QString kBody = QStringLiteral("<r name=\"张三\"/>");

// The encoder writes no byte-order mark by default, so the UTF-16 row puts FF FE in front itself.
QByteArray utf16le(const QString& text) { return QStringEncoder(QStringConverter::Utf16LE)(text); }

TEST(XmlFileText, TheMarkThenTheDeclarationThenTheDefaultDecide) {
  const QByteArray bom = "\xEF\xBB\xBF";
  // The rows that carry a mark or a declaration pass the default that does not fit their bytes, so
  // falling back to it would garble the name. Only the last two rows leave the choice to the
  // default.
  struct Case {
    const char* what;
    QByteArray file;
    UndeclaredXml undeclared;
  } cases[] = {
      {"UTF-8 with a byte-order mark",
       bom + QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>").toUtf8() + kBody.toUtf8(),
       UndeclaredXml::Gbk},
      {"the mark outweighs a declaration that names GBK",
       bom + QByteArray("<?xml version=\"1.0\" encoding=\"GBK\"?>") + kBody.toUtf8(),
       UndeclaredXml::Gbk},
      {"UTF-16 with its mark", "\xFF\xFE" + utf16le(kBody), UndeclaredXml::Gbk},
      {"declared gb2312",
       QByteArray("<?xml version=\"1.0\" encoding=\"gb2312\"?>\r\n") + gbk::encode(kBody),
       UndeclaredXml::Utf8},
      {"declared UTF-8", QByteArray("  <?xml version='1.0' encoding='utf-8' ?>") + kBody.toUtf8(),
       UndeclaredXml::Gbk},
      {"undeclared, read as GBK", gbk::encode(kBody), UndeclaredXml::Gbk},
      {"undeclared, read as UTF-8", kBody.toUtf8(), UndeclaredXml::Utf8},
  };
  for (const Case& c : cases) {
    const std::optional<QString> text = xmlFileText(c.file, c.undeclared);
    ASSERT_TRUE(text) << c.what;
    // Trimming takes off the line break or spaces left round the body; the declaration itself must
    // already be gone for the texts to match.
    EXPECT_EQ(text->trimmed(), kBody) << c.what;
  }
}

// An unknown name ends in no text at all rather than in a reading by the default, although that
// default would decode these ASCII bytes.
TEST(XmlFileText, AnEncodingNoCodecKnowsIsNoText) {
  EXPECT_FALSE(
      xmlFileText("<?xml version=\"1.0\" encoding=\"x-no-such\"?><r/>", UndeclaredXml::Utf8));
}

// The numbered children a reader looks up: the first element of each name, whatever else the
// element holds around it.
TEST(ChildElements, TheFirstElementOfEachNameAmongTheChildren) {
  // i1 stands twice and i3 only inside i2, so the document can show up both a search that keeps
  // the last match and one that goes down into grandchildren.
  QDomDocument doc;
  ASSERT_TRUE(doc.setContent(QStringLiteral(
      "<r><i1 k=\"a\"/>text<!-- note --><i2 k=\"b\"><i3 k=\"inner\"/></i2><i1 k=\"again\"/></r>")));
  const ChildElements children(doc.documentElement());
  EXPECT_EQ(children.first(QStringLiteral("i1")).attribute(QStringLiteral("k")), u"a");
  EXPECT_EQ(children.first(QStringLiteral("i2")).attribute(QStringLiteral("k")), u"b");
  EXPECT_TRUE(children.first(QStringLiteral("i3")).isNull()) << "a grandchild is no child";
  EXPECT_TRUE(children.first(QStringLiteral("I1")).isNull()) << "names match exactly";
  EXPECT_TRUE(ChildElements(QDomElement()).first(QStringLiteral("i1")).isNull());
}

}  // namespace
}  // namespace zq
