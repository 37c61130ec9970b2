#include "table/claims/hand_record.h"

#include <QColor>
#include <QStringList>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

#include "common/ini_file.h"
#include "common/profile_file.h"
#include "core/client.h"
#include "platform/files.h"

namespace zq {

namespace {

// The design's text colour of a list, as the file writes it: the system's window-text colour.
constexpr qint64 kWindowTextColour = -2147483640;
constexpr qint64 kLargestColour = 0xFFFFFF;
// More lines than a list of the board ever holds: such a count was not written by this program.
constexpr int kMostRecordedLines = 4096;
// Names tried for setting a broken file aside: info.qx.bad, info.qx.bad2, ...
constexpr int kSetAsideNames = 100;

constexpr size_t kSeatLists = 4;

QString sectionOf(int16_t handNumber) { return QStringLiteral("juNum:%1").arg(handNumber); }
QString nameKey(size_t i) { return QStringLiteral("name( %1 )").arg(i); }
QString picIndexKey(size_t i) { return QStringLiteral("PicIndex( %1 )").arg(i); }
QString countKey(size_t j) { return QStringLiteral("count( %1 )").arg(j); }
QString lineKey(size_t j, qsizetype k) { return QStringLiteral("count( %1 )( %2 )").arg(j).arg(k); }
QString colourKey(size_t k) { return QStringLiteral("count( %1 ) ForeColor").arg(k); }

// A list's text colour as a Windows colour number (red in the low byte).
qint64 colourNumber(const QColor& c) {
  if (!c.isValid()) return kWindowTextColour;
  return qint64(c.red()) | qint64(c.green()) << 8 | qint64(c.blue()) << 16;
}

// The colour a stored number gives: a system colour keeps the design's (an invalid colour);
// nothing for a value that is no colour at all.
std::optional<QColor> colourOf(const QString& text) {
  bool ok = false;
  const double v = text.toDouble(&ok);
  if (!ok || !std::isfinite(v) || std::abs(v) > 4294967296.0) return std::nullopt;
  const qint64 n = std::llround(v);
  if (n < 0) return QColor();
  if (n > kLargestColour) return std::nullopt;
  return QColor(int(n & 0xFF), int(n >> 8 & 0xFF), int(n >> 16 & 0xFF));
}

// The line count a stored value gives (its integer part), or nothing for a value this program
// never writes.
std::optional<int> lineCountOf(const QString& text) {
  bool ok = false;
  const double v = text.toDouble(&ok);
  if (!ok || !std::isfinite(v) || v < 0 || v > kMostRecordedLines) return std::nullopt;
  return int(v);
}

// Every line of a file the INI object writes is blank, a comment, a section header or a key
// line, and no byte is NUL: anything else is a file it cannot have written.
bool wellFormed(const QByteArray& bytes) {
  if (bytes.contains('\0')) return false;
  for (qsizetype start = 0; start <= bytes.size();) {
    qsizetype end = bytes.indexOf('\n', start);
    if (end < 0) end = bytes.size();
    const QByteArrayView line = QByteArrayView(bytes).sliced(start, end - start).trimmed();
    start = end + 1;
    if (line.isEmpty() || line.startsWith(';') || line.contains('=')) continue;
    if (line.startsWith('[') && line.contains(']')) continue;
    return false;
  }
  return true;
}

enum class RecordState { Missing, Sound, Unreadable, Broken };

struct RecordFile {
  RecordState state = RecordState::Missing;
  QByteArray bytes;
};

RecordFile readRecord(const Files& files) {
  if (!files.exists(kHandRecordFile)) return {};
  const std::optional<QByteArray> bytes = files.readAll(kHandRecordFile);
  if (!bytes) return {RecordState::Unreadable, {}};
  return {wellFormed(*bytes) ? RecordState::Sound : RecordState::Broken, *bytes};
}

// A broken file is kept under the first free name beside it before a new one is started;
// false when it could not be kept.
bool setAside(Files& files, const QByteArray& bytes) {
  for (int i = 1; i <= kSetAsideNames; ++i) {
    const QString name =
        kHandRecordFile + QStringLiteral(".bad") + (i == 1 ? QString() : QString::number(i));
    if (files.exists(name)) continue;
    return files.replaceAtomically(name, bytes);
  }
  return false;
}

void writeSection(const Client& c, ProfileFile& f, const QString& section) {
  const ScoreBoardModel& s = c.Score;
  std::vector<std::pair<QString, QString>> keys;
  for (size_t i = 0; i < kSeatCount; ++i) {
    keys.emplace_back(nameKey(i), c.game.JuUser[i].name);
    keys.emplace_back(picIndexKey(i), c.game.JuUser[i].PicIndex);
  }
  for (size_t j = 0; j < s.State.size(); ++j) {
    const QStringList& lines = s.State[j].lines();
    keys.emplace_back(countKey(j), QString::number(lines.size()));
    for (qsizetype k = 0; k < lines.size(); ++k) keys.emplace_back(lineKey(j, k), lines[k]);
  }
  for (size_t k = 0; k < kSeatLists; ++k)
    keys.emplace_back(colourKey(k), QString::number(colourNumber(s.State[k].foreColor())));
  f.setValues(section, keys);
}

void setLines(Control& list, const QStringList& lines) {
  if (list.lines() == lines) return;
  list.clearLines();
  for (const QString& line : lines) list.addLine(line);
}

// The names as the section gives them (blank when missing) and the avatars it names; a
// missing or unusable avatar index keeps the avatar shown.
void loadSeats(Client& c, const classIniFile& ini, const QString& section) {
  ScoreBoardModel& s = c.Score;
  for (size_t i = 0; i < kSeatCount; ++i) {
    s.ID[i].setCaption(ini.GetIniKey(section, nameKey(i)));
    bool ok = false;
    const int p = ini.GetIniKey(section, picIndexKey(i)).toInt(&ok);
    if (ok && p >= 0 && size_t(p) < c.pics.TouPicID.size())
      c.LoadResPic(s.Tou[i], c.pics.TouPicID[size_t(p)]);
  }
}

// The lists in order, up to the first count that is missing or unusable: that list, the ones
// after it and the colours keep what they show (a save cut short loads what it wrote). False
// when the lists stopped there.
bool loadLists(ScoreBoardModel& s, const classIniFile& ini, const QString& section) {
  for (size_t j = 0; j < s.State.size(); ++j) {
    const std::optional<int> count = lineCountOf(ini.GetIniKey(section, countKey(j)));
    if (!count) return false;
    QStringList lines;
    lines.reserve(*count);
    for (int k = 0; k < *count; ++k) {
      const QString line = ini.GetIniKey(section, lineKey(j, k));
      lines.append(line.isEmpty() ? QStringLiteral(" ") : line);
    }
    setLines(s.State[j], lines);
  }
  return true;
}

void loadColours(ScoreBoardModel& s, const classIniFile& ini, const QString& section) {
  for (size_t k = 0; k < kSeatLists; ++k)
    if (const auto colour = colourOf(ini.GetIniKey(section, colourKey(k))))
      s.State[k].setForeColor(*colour);
}

}  // namespace

void SaveJuInfo(Client& c, int16_t handNumber) {
  Files& files = c.platform.files;
  RecordFile record = readRecord(files);
  // A file that is there but cannot be read is left alone: this hand is not worth losing it.
  if (record.state == RecordState::Unreadable) return;
  if (record.state == RecordState::Broken) {
    if (!setAside(files, record.bytes)) return;
    record.bytes.clear();
  }
  // The whole section goes in with one write, as the INI object would write it key by key.
  ProfileFile f(record.bytes);
  writeSection(c, f, sectionOf(handNumber));
  files.replaceAtomically(kHandRecordFile, f.bytes());
}

void LoadJuInfo(Client& c, int16_t handNumber) {
  if (handNumber == 0) return;
  ScoreBoardModel& s = c.Score;
  // A file that cannot be read holds no hand: as for a missing one, the names are blanked and
  // everything else stays.
  if (readRecord(c.platform.files).state != RecordState::Sound) {
    for (Control& id : s.ID) id.setCaption(QString());
    return;
  }
  classIniFile ini(c.platform.files);
  ini.setINIFileName(kHandRecordFile);
  const QString section = sectionOf(handNumber);
  loadSeats(c, ini, section);
  if (loadLists(s, ini, section)) loadColours(s, ini, section);
}

}  // namespace zq
