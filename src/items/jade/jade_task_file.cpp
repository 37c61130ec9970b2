/*
 * Turns the jade XML text into two tables indexed from 1: record 0 stays empty, so lvl3 or task_3
 * lands at index 3. Both entry points first reset the tables to that single empty record, so a
 * failed load leaves no rows from an earlier one. Each table is sized from its element's "n"
 * before its children are looked up by number. A bad child throws XmlSkip, which the table loop
 * catches and logs, so its slot keeps the default while the others still load.
 */
#include "items/jade/jade_task_file.h"

#include <QDomDocument>
#include <QtDebug>
#include <optional>

#include "common/xml_text.h"
#include "core/jade_models.h"
#include "items/goods/goods_catalogue.h"
#include "items/prize/prize_text.h"
#include "platform/files.h"

namespace zq {

namespace {

constexpr int kMostTasks = 32767;  // task numbers are 16-bit

// A whole number written in decimal or, after "&H", in up to eight hexadecimal digits (which
// read as a 32-bit signed value, so &HFFFFFFFF is -1).
std::optional<int32_t> wholeNumber(const QString& text) {
  const QString t = text.trimmed();
  if (t.startsWith(QLatin1String("&H"), Qt::CaseInsensitive)) {
    const QString digits = t.mid(2);
    bool ok = false;
    // More than eight digits leave ok false, so the number is refused instead of cut short; "&H"
    // with nothing after it fails too, because toUInt rejects an empty string.
    const uint32_t v = digits.size() <= 8 ? digits.toUInt(&ok, 16) : 0;
    if (!ok) return std::nullopt;
    return static_cast<int32_t>(v);
  }
  if (!prize::isNumeric(t)) return std::nullopt;
  return leadingInt32(t);
}

int32_t requiredWhole(const QDomElement& e, const char* name) {
  const QString text = requiredAttribute(e, name);
  const auto v = wholeNumber(text);
  if (!v)
    throw XmlSkip{QStringLiteral("%1 is not a 32-bit number: %2").arg(QLatin1String(name), text)};
  return *v;
}

int32_t requiredLeading(const QString& text, const char* what) {
  const auto v = leadingInt32(text);
  if (!v) throw XmlSkip{QStringLiteral("%1 out of range: %2").arg(QLatin1String(what), text)};
  return *v;
}

// The count "n" of a table element, within 0..most; nothing when it is missing or larger.
std::optional<int> countOf(const QDomElement& e, int most) {
  if (!e.hasAttribute(QStringLiteral("n"))) return std::nullopt;
  const auto n = leadingInt32(e.attribute(QStringLiteral("n")));
  if (!n || *n > most) return std::nullopt;
  // A negative count passes the upper check and becomes 0, which gives a table with only the empty
  // record.
  return std::max(*n, 0);
}

JadeLevel readLevel(const QDomElement& lvl, int i) {
  JadeLevel level;
  level.level = uint8_t(i);
  level.color = requiredWhole(lvl, "color");
  const int32_t mutiple = requiredLeading(requiredAttribute(lvl, "mutiple"), "mutiple");
  // Checked before the narrowing cast, which would store 256 as 0.
  if (mutiple < 0 || mutiple > 255) throw XmlSkip{QStringLiteral("mutiple out of 0-255")};
  level.mutiple = uint8_t(mutiple);
  return level;
}

// "3:10;7:1": goods id and count pairs. A blank text is a task without prizes.
void readPrizes(JadeTask& task, const QString& text) {
  if (text.trimmed().isEmpty()) return;
  const QStringList items = text.split(u';');
  // Keeps the number of prizes within the 16 bits of PrizeNum.
  if (items.size() > kMostTasks) throw XmlSkip{QStringLiteral("too many prize items")};
  for (const QString& item : items) {
    // An empty item, as a trailing ';' produces, has no ':' and so drops the whole task, not just
    // that prize.
    const QStringList parts = item.split(u':');
    if (parts.size() < 2) throw XmlSkip{QStringLiteral("prize item without a count: %1").arg(item)};
    // The two lists grow in step: "3:10;7:1" gives ids 3 and 7, counts 10 and 1, and a PrizeNum of
    // 2. Parts after the second are ignored.
    task.PrizeIds.push_back(requiredLeading(parts[0], "prize id"));
    task.PrizeCounts.push_back(requiredLeading(parts[1], "prize count"));
  }
  task.PrizeNum = int16_t(task.PrizeIds.size());
}

JadeTask readTask(const QDomElement& e) {
  // Filled as a local record, so a throw halfway through discards the prizes already collected and
  // the caller's slot is never half written.
  JadeTask task;
  task.id = requiredWhole(e, "id");
  task.des = requiredAttribute(e, "des");
  task.des2 = requiredAttribute(e, "des2");
  readPrizes(task, requiredAttribute(e, "prize"));
  return task;
}

void readLevels(JadeData& d, const QDomElement& rank) {
  const auto n = countOf(rank, 255);  // levels are numbered in 8 bits
  if (!n) {
    qWarning("jade tasks: rank without a usable count, no levels");
    return;
  }
  // The size follows n, not the children present: n = 3 with only lvl1 gives four records, of
  // which 2 and 3 stay default. A lvl4 would not be read.
  d.JadeLevels.assign(size_t(*n) + 1, JadeLevel{});
  const ChildElements children(rank);
  for (int i = 1; i <= *n; ++i) {
    const QDomElement lvl = children.first(QStringLiteral("lvl%1").arg(i));
    if (lvl.isNull()) continue;
    try {
      d.JadeLevels[size_t(i)] = readLevel(lvl, i);
    } catch (const XmlSkip& skip) {
      qWarning("jade tasks: lvl%d skipped: %s", i, qPrintable(skip.why));
    }
  }
}

void readTasks(JadeData& d, const QDomElement& tasks) {
  const auto m = countOf(tasks, kMostTasks);
  if (!m) {
    qWarning("jade tasks: task without a usable count, no tasks");
    return;
  }
  // The cap in countOf bounds this allocation to 32768 records, whatever the file claims.
  d.JadeTasks.assign(size_t(*m) + 1, JadeTask{});
  const ChildElements children(tasks);
  for (int i = 1; i <= *m; ++i) {
    const QDomElement e = children.first(QStringLiteral("task_%1").arg(i));
    if (e.isNull()) continue;
    try {
      d.JadeTasks[size_t(i)] = readTask(e);
    } catch (const XmlSkip& skip) {
      qWarning("jade tasks: task_%d skipped: %s", i, qPrintable(skip.why));
    }
  }
}

}  // namespace

bool readJadeTaskXml(JadeData& d, const QByteArray& xml) {
  d.JadeLevels.assign(1, JadeLevel{});
  d.JadeTasks.assign(1, JadeTask{});
  QDomDocument doc;
  if (!doc.setContent(xmlDocumentText(xml))) return false;
  const QDomElement root = doc.documentElement();
  if (root.isNull()) return false;
  const QDomElement rank = root.firstChildElement(QStringLiteral("rank"));
  // The two parts are independent: a document without one of them still counts as read, and that
  // table keeps its single empty record.
  if (!rank.isNull()) readLevels(d, rank);
  const QDomElement tasks = root.firstChildElement(QStringLiteral("task"));
  if (!tasks.isNull()) readTasks(d, tasks);
  return true;
}

bool loadJadeTaskXml(JadeData& d, const Files& files) {
  // Reset here as well, because the exits for a missing or unreadable file come before
  // readJadeTaskXml would do it.
  d.JadeLevels.assign(1, JadeLevel{});
  d.JadeTasks.assign(1, JadeTask{});
  if (!files.exists(kJadeTaskFile)) return false;
  const auto bytes = files.readAll(kJadeTaskFile);
  if (!bytes) return false;
  if (!readJadeTaskXml(d, *bytes)) {
    qWarning("jade tasks: %s is not an XML document, no tasks", qPrintable(kJadeTaskFile));
    return false;
  }
  return true;
}

}  // namespace zq
