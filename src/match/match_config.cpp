/*
 * Reads the match configuration XML into AllMatch and RoomChip and turns its fee and prize specs
 * into display texts. loadMatchConfig decodes the bytes, takes the optional room chip table, then
 * reads each match into a separate vector that replaces AllMatch only when all of them were
 * accepted. Reader gathers attribute errors in one flag, so a record is read through and judged
 * once. The spec parsers are more lenient: a malformed piece ends the parsing and what was built
 * before it is kept.
 */
#include "match/match_config.h"

#include <QDomDocument>
#include <optional>

#include "common/xml_text.h"
#include "match/match_text.h"

namespace zq::match {

namespace {

void appendItem(QString& text, const QString& item) {
  if (!text.isEmpty()) text += QLatin1Char('+');
  text += item;
}

// Null when the key's number does not fit 32 bits, is 0, or is not in the catalogue; callers then
// leave the item out.
const GoodsInfo* goodsOfKey(const QString& key, const ItemsData& goods) {
  const auto id = roundTo32(leadingNumber(key));
  return id && *id != 0 ? goods.findGoods(*id) : nullptr;
}

// Once ok is false it stays false, and the methods still return some value, so results count only
// after ok is checked. The element is held by reference and must outlive the reader.
struct Reader {
  const QDomElement& e;
  bool ok = true;
  // A missing attribute is an error; one that is present but empty is not.
  QString text(const char* name) {
    if (!e.hasAttribute(QLatin1String(name))) ok = false;
    return e.attribute(QLatin1String(name));
  }
  int32_t number32(const char* name) {
    const auto v = roundTo32(leadingNumber(text(name)));
    if (!v) ok = false;
    return v.value_or(0);
  }
  // Stricter than number32: the whole trimmed text must be an integer within 16 bits, so "12a"
  // fails.
  int16_t whole16(const char* name) {
    bool isNumber = false;
    const int v = text(name).trimmed().toInt(&isNumber);
    if (!isNumber || v < INT16_MIN || v > INT16_MAX) ok = false;
    return static_cast<int16_t>(v);
  }
};

// The most cigarettes a room may let a player stake. The stake is typed as a whole number into
// the prize panel's small chip field and kept per account as a 16-bit number, so no stake
// can go past 32,767; a limit beyond that, or below 0, is no limit a room can mean.
constexpr int32_t kMostRoomChips = INT16_MAX;

// The room chip table, read whole before it replaces the one before: a refused row leaves the
// old table in place.
bool readRoomChip(const QDomElement& rc, MatchData& m) {
  // The count may be 0, which leaves only the unused slot 0. The extra element lets row k sit at
  // index k.
  Reader count{rc};
  const auto n = roundTo16(leadingNumber(count.text("n")));
  if (!count.ok || !n || *n < 0) return false;
  std::vector<RoomChipRec> rows(std::size_t(*n) + 1);
  const ChildElements children(rc);
  for (int k = 1; k <= *n; ++k) {
    const QDomElement e = children.first(QStringLiteral("roomchipnum%1").arg(k));
    // An absent row keeps its default record and its place; only a row that is present can fail
    // the table.
    if (e.isNull()) continue;
    Reader row{e};
    RoomChipRec& rec = rows[std::size_t(k)];
    rec.id = row.text("id");
    rec.num = row.number32("num");
    if (!row.ok || rec.num < 0 || rec.num > kMostRoomChips) return false;
  }
  m.RoomChip = std::move(rows);
  return true;
}

// Every attribute read here must exist. Fee and prize texts are made now, so goods must already
// hold the catalogue.
bool readMatch(const QDomElement& e, const ItemsData& goods, MatchInfo& mi) {
  Reader r{e};
  mi.MId = r.number32("id");
  mi.MName = r.text("na");
  mi.MRm = r.text("rm");
  mi.MType = r.whole16("mtype");
  mi.MEx = r.text("ex");
  mi.MFeeText = feeText(mi.MEx, goods);
  mi.MUt = r.number32("ut");
  mi.MUtl = r.number32("utl");
  mi.MDes = r.text("des");
  mi.MRl = r.text("rl");
  mi.MPz = r.text("pz");
  // An empty prize spec refuses the match even though the attribute exists.
  if (mi.MPz.isEmpty()) return false;
  mi.MPrizeTab = prizeTable(mi.MPz, goods);
  return r.ok;
}

}  // namespace

// An empty or malformed piece ends the text, while unknown goods are only skipped: "g:500;;12:2"
// gives just "500金币".
QString feeText(const QString& ex, const ItemsData& goods) {
  QString out;
  for (const QString& raw : ex.split(QLatin1Char(';'))) {
    const QString piece = raw.trimmed();
    if (piece.isEmpty()) break;
    const QStringList kv = piece.split(QLatin1Char(':'));
    if (kv.size() != 2) break;
    if (kv[0] == QLatin1String("g")) {
      appendItem(out, kv[1] + QStringLiteral("金币"));
    } else if (const GoodsInfo* g = goodsOfKey(kv[0], goods)) {
      appendItem(out, kv[1] + g->GName);
    }
  }
  return out;
}

// The place "2-3;g:500;1:0.5" gives row[0] "第2-3名", row[1] "500金币+翡翠奖励×0.5" and row[2] "0.5".
PrizeTable prizeTable(const QString& pz, const ItemsData& goods) {
  const QStringList places = pz.split(QLatin1Char('|'));
  // Sized for all pieces beforehand, so stopping early leaves the later rows empty, not missing.
  // An empty spec still gives one row.
  PrizeTable tab(std::size_t(places.size()));
  for (qsizetype r = 0; r < places.size(); ++r) {
    const QString place = places[r].trimmed();
    if (place.isEmpty()) break;
    const QStringList parts = place.split(QLatin1Char(';'));
    if (parts.size() < 2 || parts[0].isEmpty()) break;
    PrizeRow& row = tab[std::size_t(r)];
    row[0] = QStringLiteral("第") + parts[0] + QStringLiteral("名");
    row[1].clear();
    // The row keeps its place label, but this ends the whole table, not just the row.
    if (parts[1].isEmpty()) break;
    for (qsizetype i = 1; i < parts.size(); ++i) {
      const QStringList kv = parts[i].split(QLatin1Char(':'));
      if (kv.size() != 2) break;
      // An item without a positive count is skipped and the rest of the place is still read.
      if (!(leadingNumber(kv[1]) > 0)) continue;
      if (kv[0] == QLatin1String("g")) {
        appendItem(row[1], kv[1] + QStringLiteral("金币"));
      } else if (leadingNumber(kv[0]) == 1) {
        // SetMatchPrize finds this text by the same prefix followed by row[2], so both must hold
        // the share exactly as written in the file.
        appendItem(row[1], QStringLiteral("翡翠奖励×") + kv[1]);
        row[2] = kv[1];
      } else if (const GoodsInfo* g = goodsOfKey(kv[0], goods)) {
        appendItem(row[1], kv[1] + g->GUnit + g->GName);
      }
    }
  }
  return tab;
}

bool loadMatchConfig(const QByteArray& file, const ItemsData& goods, MatchData& m) {
  m.AllMatch.assign(1, MatchInfo{});
  // A file that names no encoding is in the program's own code page, the one the server writes.
  const std::optional<QString> text = xmlFileText(file, UndeclaredXml::Gbk);
  if (!text) return false;
  QDomDocument doc;
  if (!doc.setContent(*text)) return false;
  const QDomElement root = doc.documentElement();
  if (root.isNull()) return false;

  const QDomElement rc = root.firstChildElement(QStringLiteral("room_chip"));
  // Without a room_chip element the chip table loaded earlier stays in use.
  if (!rc.isNull() && !readRoomChip(rc, m)) return false;

  const QDomElement info = root.firstChildElement(QStringLiteral("matchinfo"));
  if (info.isNull()) return false;
  const auto n = roundTo16(leadingNumber(info.attribute(QStringLiteral("n"))));
  // Unlike the chip table, a file with no matches is refused.
  if (!n || *n <= 0) return false;

  std::vector<MatchInfo> all(std::size_t(*n) + 1);
  const ChildElements matches(info);
  for (int k = 1; k <= *n; ++k) {
    const QDomElement e = matches.first(QStringLiteral("m%1").arg(k));
    // Elements m1 to mn must all be present and valid; one gap refuses the whole file, and
    // elements numbered past n are not read.
    if (e.isNull() || !readMatch(e, goods, all[std::size_t(k)])) return false;
  }
  m.AllMatch = std::move(all);
  return true;
}

}  // namespace zq::match
