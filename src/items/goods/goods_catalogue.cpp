/*
 * Turns the site's XML catalogue into the tables of ItemsData. initGoodsPic must run first, as it
 * sets the paths and empties the picture queue; GetAllGoods then reads the file and
 * readGoodsCatalogue fills qualities and goods. A goods picture found on disk is loaded at once,
 * and goods without one are queued for download. The goods, quality and queue tables begin with a
 * blank entry 0, so real entries count from 1. A malformed element throws XmlSkip, which its
 * reading loop catches and logs.
 */
#include "items/goods/goods_catalogue.h"

#include <QDir>
#include <QDomDocument>
#include <QRegularExpression>
#include <QtDebug>
#include <cfenv>
#include <cmath>
#include <limits>

#include "common/picture_loader.h"
#include "common/text_helpers.h"
#include "common/xml_text.h"
#include "core/items_data.h"
#include "platform/files.h"

namespace zq {

namespace {

constexpr char kPictureExt[] = ".gif";

// The leading number of a text as the catalogue's writers meant it: blanks, a sign, digits
// with at most one point, an exponent.
double leadingNumber(const QString& text) {
  // "12.5abc" reads as 12.5, and a text that does not begin with a number reads as 0.
  static const QRegularExpression number(
      QStringLiteral(R"(^\s*([+-]?(?:\d+\.?\d*|\.\d+)(?:[eE][+-]?\d+)?))"));
  const QRegularExpressionMatch m = number.match(text);
  return m.hasMatch() ? m.captured(1).toDouble() : 0.0;
}

template <typename T>
std::optional<T> roundedInto(double v) {
  // NaN would pass both range comparisons below, and casting it to an integer is undefined.
  if (!std::isfinite(v)) return std::nullopt;
  const double r = std::nearbyint(v);  // the default rounding: half to even
  // The range is tested after rounding: for 16 bits 32767.4 fits as 32767, while 32767.5 becomes
  // 32768 and gives nothing.
  if (r < double(std::numeric_limits<T>::min()) || r > double(std::numeric_limits<T>::max()))
    return std::nullopt;
  return static_cast<T>(r);
}

// Throws for a missing attribute or a value out of range. A text without a number is accepted as
// 0.
template <typename T>
T requiredLeading(const QDomElement& e, const char* name) {
  const QString text = requiredAttribute(e, name);
  const auto v = roundedInto<T>(leadingNumber(text));
  if (!v) throw XmlSkip{QStringLiteral("%1 out of range: %2").arg(QLatin1String(name), text)};
  return *v;
}

// A missing, unreadable, negative or too large count becomes 0, so the loops over it do not run;
// 32767 is the most it can give.
int16_t countOf(const QDomElement& e) {
  const auto n = leadingInt16(e.attribute(QStringLiteral("n")));
  return n && *n > 0 ? *n : 0;
}

void readQualities(ItemsData& d, const QDomElement& quality) {
  const int16_t n = countOf(quality);
  // Element qk lands at index k, hence the one extra entry. A missing element leaves its entry
  // blank, so the later ones keep their places.
  d.GoodsQualities.assign(size_t(n) + 1, GoodsQuality{});
  const ChildElements children(quality);
  for (int k = 1; k <= n; ++k) {
    const QDomElement q = children.first(QStringLiteral("q%1").arg(k));
    if (q.isNull()) continue;
    try {
      GoodsQuality& entry = d.GoodsQualities[size_t(k)];
      entry.QId = requiredLeading<int32_t>(q, "id");
      entry.QColor = requiredLeading<int32_t>(q, "color");
      entry.QDes = requiredAttribute(q, "des");
    } catch (const XmlSkip& skip) {
      // The throw may come after some fields were filled, so the whole entry is blanked again.
      d.GoodsQualities[size_t(k)] = GoodsQuality{};
      qWarning("goods catalogue: quality q%d skipped: %s", k, qPrintable(skip.why));
    }
  }
}

// Works on a local value and throws on a bad field, so half-read goods do not reach AllGoods.
GoodsInfo readGoods(const QDomElement& i, const QString& priceName) {
  GoodsInfo g;
  g.GId = requiredLeading<int32_t>(i, "id");
  g.GName = requiredAttribute(i, "na");
  g.GDes = requiredAttribute(i, "des");
  g.GUnit = requiredAttribute(i, "un");
  g.GPicId = safePictureName(requiredAttribute(i, "sid1"));
  g.GPicExt = QLatin1String(kPictureExt);
  bool numeric = false;
  // Stricter than the other numbers: the whole text must be numeric, so "3x" is refused here while
  // an id of "3x" reads as 3.
  const double quality = requiredAttribute(i, "qlt").trimmed().toDouble(&numeric);
  const auto q16 = numeric ? roundedInto<int16_t>(quality) : std::nullopt;
  if (!q16) throw XmlSkip{QStringLiteral("qlt is not a number")};
  g.GQuality = *q16;
  g.GExchange = requiredLeading<int16_t>(i, "exchange");
  // A price missing for this site reads as 0, as a price that is not a number does.
  g.GPrice = roundedInto<int32_t>(leadingNumber(i.attribute(priceName))).value_or(0);
  return g;
}

// Loads the goods' picture from the picture folder when it is there and is a picture.
bool loadLocalPicture(GoodsInfo& g, const QString& picDir, const Files& files) {
  g.GPicture = QImage();
  g.GHasPic = false;
  if (g.GPicId.isEmpty()) return false;
  const auto bytes = files.readAll(picDir + g.GPicId + g.GPicExt);
  if (!bytes) return false;
  g.GPicture = decodeGoodsPicture(*bytes);
  g.GHasPic = !g.GPicture.isNull();
  return g.GHasPic;
}

void queuePicture(ItemsData& d, const GoodsInfo& g, int16_t index) {
  GoodsPicItem item;
  // Goods without a usable picture name are queued too, with an empty address; nextGoodsPic passes
  // over them.
  item.PUrl = g.GPicId.isEmpty() ? QString() : d.GoodsPicUrl + g.GPicId + g.GPicExt;
  item.PFileId = g.GPicId;
  item.PExt = g.GPicExt;
  item.PGoodsId = g.GId;
  item.PIndex = index;
  // 0 means still to be fetched; endEntry in goods_pictures.cpp sets -1 once the entry was tried.
  item.PState = 0;
  d.GoodsPicQueue.push_back(item);
  // The blank entry 0 is not counted, so this is also the index of the last item.
  d.GoodsPicNum = static_cast<int16_t>(d.GoodsPicQueue.size() - 1);
}

void readItems(ItemsData& d, const QDomElement& item, const Files& files) {
  const int16_t n = countOf(item);
  // The price attribute carries the site in its name: for site "3" it is "price3".
  const QString priceName = QStringLiteral("price") + d.GoodsSiteId;
  const ChildElements children(item);
  for (int k = 1; k <= n; ++k) {
    const QDomElement i = children.first(QStringLiteral("i%1").arg(k));
    if (i.isNull()) {
      qWarning("goods catalogue: goods i%d missing, skipped", k);
      continue;
    }
    GoodsInfo g;
    try {
      g = readGoods(i, priceName);
    } catch (const XmlSkip& skip) {
      qWarning("goods catalogue: goods i%d skipped: %s", k, qPrintable(skip.why));
      continue;
    }
    d.AllGoods.push_back(g);
    // Skipped goods leave no gap, so the index can differ from k: when i2 is skipped, i3 gets
    // index 2.
    const auto index = static_cast<int16_t>(d.AllGoods.size() - 1);
    if (!loadLocalPicture(d.AllGoods.back(), d.GoodsPicDir, files))
      queuePicture(d, d.AllGoods.back(), index);
  }
}

}  // namespace

QString requiredAttribute(const QDomElement& e, const char* name) {
  if (!e.hasAttribute(QLatin1String(name)))
    throw XmlSkip{QStringLiteral("no attribute %1").arg(QLatin1String(name))};
  return e.attribute(QLatin1String(name));
}

QString xmlDocumentText(const QByteArray& xml) {
  // A file in an encoding no codec here knows reads as no document at all.
  return xmlFileText(xml, UndeclaredXml::Utf8).value_or(QString());
}

std::optional<int16_t> leadingInt16(const QString& text) {
  return roundedInto<int16_t>(leadingNumber(text));
}

std::optional<int32_t> leadingInt32(const QString& text) {
  return roundedInto<int32_t>(leadingNumber(text));
}

QString safePictureName(const QString& fromServer) {
  // Without a separator both searches give -1, and mid(0) keeps the whole name; "a/b\c" is cut to
  // "c".
  const qsizetype cut =
      std::max(fromServer.lastIndexOf(QLatin1Char('/')), fromServer.lastIndexOf(QLatin1Char('\\')));
  const QString name = fromServer.mid(cut + 1).trimmed();
  return isSafeBaseName(name) ? name : QString();
}

QImage decodeGoodsPicture(const QByteArray& bytes) {
  const Picture picture = Picture::fromEncoded(bytes);
  return picture.isNull() ? QImage() : picture.image();
}

void initGoodsPic(ItemsData& d, Files& files) {
  // No goods folder on the line (a spectator's short line) is the program folder itself.
  const QString base = d.GoodsBaseDir.isEmpty() || d.GoodsBaseDir.endsWith(QLatin1Char('/'))
                           ? d.GoodsBaseDir
                           : d.GoodsBaseDir + u'/';
  d.GoodsPicDir = base + QStringLiteral("res/");
  d.GoodsXmlPath = base + QStringLiteral("site") + d.GoodsSiteId + QStringLiteral("/iteminfo.xml");
  const QString picDir = files.resolve(d.GoodsPicDir);
  // mkdir makes one level only, so the base folder must exist; a failure is just logged.
  if (!QDir(picDir).exists() && !QDir().mkdir(picDir))
    qWarning("goods: cannot make the picture folder %s", qPrintable(picDir));
  d.CurGoodsPic = GoodsPicItem{};
  d.GoodsPicQueue.assign(1, GoodsPicItem{});
  d.GoodsPicNum = 0;
  d.GoodsPicMark = kGoodsPicIdle;
}

bool GetAllGoods(ItemsData& d, const Files& files) {
  // Reset before the file is looked for, so a failed load leaves the blank entry and no old goods.
  d.AllGoods.assign(1, GoodsInfo{});
  if (!files.exists(d.GoodsXmlPath)) return false;
  const auto bytes = files.readAll(d.GoodsXmlPath);
  if (!bytes) return false;
  return readGoodsCatalogue(d, *bytes, files);
}

bool readGoodsCatalogue(ItemsData& d, const QByteArray& xml, const Files& files) {
  d.AllGoods.assign(1, GoodsInfo{});
  d.GoodsQualities.assign(1, GoodsQuality{});
  QDomDocument doc;
  if (!doc.setContent(xmlDocumentText(xml))) return false;
  const QDomElement root = doc.documentElement();
  if (root.isNull()) return false;
  d.GoodsPicUrl =
      root.firstChildElement(QStringLiteral("download")).attribute(QStringLiteral("res")).trimmed();
  // Without a picture address neither qualities nor goods are read. A missing quality or item
  // element, in contrast, still counts as success.
  if (d.GoodsPicUrl.isEmpty()) return false;
  const QDomElement quality = root.firstChildElement(QStringLiteral("quality"));
  if (!quality.isNull()) readQualities(d, quality);
  const QDomElement item = root.firstChildElement(QStringLiteral("item"));
  if (!item.isNull()) readItems(d, item, files);
  return true;
}

}  // namespace zq
