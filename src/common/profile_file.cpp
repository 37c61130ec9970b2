#include "common/profile_file.h"

#include <cstdint>

#include "platform/text_codec.h"

namespace zq {
namespace {

const QByteArray kCrLf = QByteArrayLiteral("\r\n");
const QByteArray kUtf8Bom = QByteArrayLiteral("\xEF\xBB\xBF");

bool isBlank(QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); }
bool isBlank(char c) { return c == ' ' || c == '\t'; }

QStringView trimBlanks(QStringView s) {
  while (!s.isEmpty() && isBlank(s.front())) s = s.sliced(1);
  while (!s.isEmpty() && isBlank(s.back())) s.chop(1);
  return s;
}

bool sameName(QStringView a, QStringView b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// A name as sameName compares it, for hashing.
QString foldedName(QStringView name) { return trimBlanks(name).toString().toCaseFolded(); }

bool hasLineBreak(QStringView s) {
  return s.contains(QLatin1Char('\r')) || s.contains(QLatin1Char('\n'));
}

// A key is only worth writing when the line it makes reads back as that key.
bool canStoreKey(QStringView key) {
  if (hasLineBreak(key) || key.contains(QLatin1Char('='))) return false;
  return !key.startsWith(QLatin1Char('[')) && !key.startsWith(QLatin1Char(';'));
}

// Where the characters of text[from..] start by the codec's pair rule (a byte of 0x80 or more
// starts a two-byte character), followed by text.size(). A byte below 0x80 at one of these
// offsets is a one-byte character, never the second half of a pair.
std::vector<qsizetype> charStarts(const QByteArray& text, qsizetype from) {
  std::vector<qsizetype> starts;
  for (qsizetype i = from; i < text.size();) {
    starts.push_back(i);
    i += static_cast<uint8_t>(text[i]) < 0x80 ? 1 : 2;
  }
  starts.push_back(text.size());
  return starts;
}

}  // namespace

ProfileFile::ProfileFile(const QByteArray& bytes) {
  qsizetype start = 0;
  while (start < bytes.size()) {
    const qsizetype lf = bytes.indexOf('\n', start);
    if (lf < 0) {
      lines_.push_back(parseLine(bytes.mid(start), {}, start == 0));
      break;
    }
    qsizetype textEnd = lf;
    QByteArray end = QByteArrayLiteral("\n");
    if (textEnd > start && bytes[textEnd - 1] == '\r') {
      --textEnd;
      end = kCrLf;
    }
    lines_.push_back(parseLine(bytes.mid(start, textEnd - start), end, start == 0));
    start = lf + 1;
  }
}

ProfileFile::Line ProfileFile::parseLine(QByteArray text, QByteArray end, bool firstLine) {
  Line line;
  line.text = std::move(text);
  line.end = std::move(end);
  const std::vector<qsizetype> starts =
      charStarts(line.text, firstLine && line.text.startsWith(kUtf8Bom) ? kUtf8Bom.size() : 0);
  const size_t count = starts.size() - 1;
  auto byteAt = [&](size_t k) { return line.text[starts[k]]; };
  // Trimmed byte range of the characters [a, b).
  auto trimmed = [&](size_t a, size_t b) {
    while (a < b && isBlank(byteAt(a))) ++a;
    while (b > a && isBlank(byteAt(b - 1))) --b;
    return std::pair{starts[a], starts[b] - starts[a]};
  };
  auto setName = [&](size_t a, size_t b) {
    std::tie(line.nameStart, line.nameLength) = trimmed(a, b);
    line.name = gbk::decode(line.text.mid(line.nameStart, line.nameLength));
  };

  size_t first = 0;
  while (first < count && isBlank(byteAt(first))) ++first;
  if (first == count || byteAt(first) == ';') return line;

  if (byteAt(first) == '[') {
    size_t close = count;
    for (size_t k = count; k-- > first + 1;) {
      if (byteAt(k) == ']') {
        close = k;
        break;
      }
    }
    if (close == count) return line;  // no closing bracket: not a header
    setName(first + 1, close);
    line.kind = Kind::Section;
    return line;
  }

  size_t eq = first;
  while (eq < count && byteAt(eq) != '=') ++eq;
  if (eq == count) return line;
  setName(first, eq);
  std::tie(line.valueStart, line.valueLength) = trimmed(eq + 1, count);
  line.kind = Kind::Key;
  return line;
}

QByteArray ProfileFile::bytes() const {
  QByteArray out;
  for (const Line& line : lines_) out += line.text + line.end;
  return out;
}

std::optional<ProfileFile::Range> ProfileFile::findSection(QStringView section) const {
  const QStringView name = trimBlanks(section);
  for (size_t h = 0; h < lines_.size(); ++h) {
    if (lines_[h].kind != Kind::Section || !sameName(lines_[h].name, name)) continue;
    size_t end = h + 1;
    while (end < lines_.size() && lines_[end].kind != Kind::Section) ++end;
    return Range{h, end};
  }
  return std::nullopt;
}

void ProfileFile::insertLine(size_t at, const QByteArray& text) {
  if (at > 0 && lines_[at - 1].end.isEmpty()) lines_[at - 1].end = kCrLf;
  lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at), parseLine(text, kCrLf, at == 0));
}

bool ProfileFile::setValue(QStringView section, QStringView key, QStringView value) {
  return setValues(section, {{key.toString(), value.toString()}});
}

bool ProfileFile::setValues(QStringView section,
                            const std::vector<std::pair<QString, QString>>& values) {
  const QStringView sectionName = trimBlanks(section);
  if (hasLineBreak(sectionName)) return false;
  struct Entry {
    QString name;  // as the hashes compare it
    QByteArray key, value;
  };
  std::vector<Entry> entries;
  entries.reserve(values.size());
  for (const auto& [key, value] : values) {
    const QStringView keyName = trimBlanks(key);
    if (!canStoreKey(keyName)) continue;
    QString oneLine = value;
    oneLine.replace(QLatin1Char('\r'), QLatin1Char(' '))
        .replace(QLatin1Char('\n'), QLatin1Char(' '));
    entries.push_back({foldedName(keyName), gbk::encode(keyName), gbk::encode(oneLine)});
  }
  const bool all = entries.size() == values.size();
  if (entries.empty()) return all;

  std::optional<Range> range = findSection(sectionName);
  if (!range) {
    insertLine(lines_.size(), '[' + gbk::encode(sectionName) + ']');
    range = Range{lines_.size() - 1, lines_.size()};
  }
  // The section's keys by name (the first of a name is the one written) and the line that new
  // keys follow: the last key line of the section, or its header.
  QHash<QString, size_t> present;
  size_t after = range->first;
  for (size_t i = range->first + 1; i < range->second; ++i) {
    if (lines_[i].kind != Kind::Key) continue;
    const QString name = foldedName(lines_[i].name);
    if (!present.contains(name)) present.insert(name, i);
    after = i;
  }
  std::vector<const Entry*> added;
  QHash<QString, size_t> addedAt;
  for (const Entry& e : entries) {
    if (const auto at = present.constFind(e.name); at != present.cend()) {
      const Line& line = lines_[*at];
      // The key keeps its spelling in the file; only the value changes.
      const QByteArray text = line.text.mid(line.nameStart, line.nameLength) + '=' + e.value;
      if (text != line.text) lines_[*at] = parseLine(text, kCrLf, false);
    } else if (const auto at = addedAt.constFind(e.name); at != addedAt.cend()) {
      added[*at] = &e;  // written twice: the new line takes the last value
    } else {
      addedAt.insert(e.name, added.size());
      added.push_back(&e);
    }
  }
  if (added.empty()) return all;
  if (lines_[after].end.isEmpty()) lines_[after].end = kCrLf;
  std::vector<Line> newLines;
  newLines.reserve(added.size());
  for (const Entry* e : added) newLines.push_back(parseLine(e->key + '=' + e->value, kCrLf, false));
  lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(after + 1),
                std::make_move_iterator(newLines.begin()), std::make_move_iterator(newLines.end()));
  return all;
}

bool ProfileFile::removeKey(QStringView section, QStringView key) {
  const std::optional<Range> range = findSection(section);
  if (!range) return false;
  const QStringView name = trimBlanks(key);
  bool removed = false;
  // Every copy of the key in the section goes, so that none shows through afterwards.
  for (size_t i = range->second; i-- > range->first + 1;) {
    if (lines_[i].kind == Kind::Key && sameName(lines_[i].name, name)) {
      lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(i));
      removed = true;
    }
  }
  return removed;
}

bool ProfileFile::removeSection(QStringView section) {
  bool removed = false;
  while (const std::optional<Range> range = findSection(section)) {
    lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(range->first),
                 lines_.begin() + static_cast<std::ptrdiff_t>(range->second));
    removed = true;
  }
  return removed;
}

namespace {

// The lines of a profile file as ProfileFile splits them: [start, text end) without the line end,
// and where the next line starts.
struct LineSpan {
  qsizetype start, textEnd, next;
};

template <typename Visit>
void forEachLine(const QByteArray& bytes, qsizetype from, qsizetype to, Visit visit) {
  for (qsizetype start = from; start < to;) {
    const qsizetype lf = bytes.indexOf('\n', start);
    if (lf < 0 || lf >= to) {
      visit(LineSpan{start, to, to});
      return;
    }
    qsizetype textEnd = lf;
    if (textEnd > start && bytes[textEnd - 1] == '\r') --textEnd;
    visit(LineSpan{start, textEnd, lf + 1});
    start = lf + 1;
  }
}

}  // namespace

ProfileValues::ProfileValues(QByteArray bytes) : bytes_(std::move(bytes)) {
  Section* open = nullptr;  // the section whose lines are being passed, when it is kept
  forEachLine(bytes_, 0, bytes_.size(), [&](const LineSpan& l) {
    // Only a line whose first byte after blanks is "[" can be a header (the first line may
    // start with a byte-order mark).
    qsizetype first = l.start;
    while (first < l.textEnd && isBlank(bytes_[first])) ++first;
    if (l.start > 0 && (first == l.textEnd || bytes_[first] != '[')) return;
    const ProfileFile::Line line = ProfileFile::parseLine(bytes_.mid(l.start, l.textEnd - l.start),
                                                          QByteArray(), l.start == 0);
    if (line.kind != ProfileFile::Kind::Section) return;
    if (open) open->to = l.start;
    const QString name = foldedName(line.name);
    open = sections_.contains(name) ? nullptr : &sections_[name];
    if (open) open->from = open->to = l.next;
  });
  if (open) open->to = bytes_.size();
}

const ProfileValues::Keys& ProfileValues::keysOf(const Section& section) const {
  if (section.keys) return *section.keys;
  Keys& keys = section.keys.emplace();
  forEachLine(bytes_, section.from, section.to, [&](const LineSpan& l) {
    const ProfileFile::Line line = ProfileFile::parseLine(bytes_.mid(l.start, l.textEnd - l.start),
                                                          QByteArray(), l.start == 0);
    if (line.kind != ProfileFile::Kind::Key) return;
    const QString name = foldedName(line.name);  // the first key of a name is the one found
    if (!keys.contains(name)) keys.insert(name, line.text.mid(line.valueStart, line.valueLength));
  });
  return keys;
}

std::optional<QByteArray> ProfileValues::rawValue(QStringView section, QStringView key) const {
  const auto s = sections_.constFind(foldedName(section));
  if (s == sections_.cend()) return std::nullopt;
  const Keys& keys = keysOf(*s);
  const auto k = keys.constFind(foldedName(key));
  if (k == keys.cend()) return std::nullopt;
  return *k;
}

}  // namespace zq
