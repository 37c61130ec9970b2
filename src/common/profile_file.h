#pragma once
// An INI ("profile") file held as its lines, read and changed the way the Windows profile
// functions do it, without any file access of its own: the caller hands in the file's bytes
// and writes back what bytes() returns.
//
// - Lines end with LF or CR LF when read; every line this class writes ends with CR LF. A line
//   that is not changed keeps its bytes exactly: comments, blank lines, odd lines, other sections.
// - "[name]" opens a section (the name runs to the last "]" of the line); "key=value" is a key
//   line (the key runs to the first "="); a line starting with ";" is a comment. Names are
//   compared case-insensitively after trimming blanks and tabs; the first matching section and,
//   inside it, the first matching key win. Values are trimmed of blanks and tabs when read.
// - Text is GBK. Lines are parsed by the pair rule of the codec, so the second byte of a
//   two-byte character is never taken for "[", "]" or "="; invalid bytes read as U+FFFD.
//   A UTF-8 byte-order mark at the start is skipped (and kept).
#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringView>
#include <optional>
#include <utility>
#include <vector>

namespace zq {

class ProfileFile {
 public:
  explicit ProfileFile(const QByteArray& bytes = {});

  // The file as it now stands.
  QByteArray bytes() const;

  // Writes key=value: in place when the key is present, else after the last key line of the
  // section, creating the section at the end of the file when missing. CR and LF inside the
  // value become blanks, so a value can never add lines of its own. Returns false, changing
  // nothing, for a name that could not be found again: a section or key holding CR or LF, a
  // key holding "=" or starting with "[" or ";".
  bool setValue(QStringView section, QStringView key, QStringView value);
  // The keys written in their order, as setValue writes them one after another, with the
  // section and its keys found once: time in proportion to the file and the keys, where one
  // setValue after another would take time in proportion to their product. A key that cannot
  // be stored is left out; false when one was.
  bool setValues(QStringView section, const std::vector<std::pair<QString, QString>>& values);
  // Removes the key's lines from the first matching section; true when something was removed.
  bool removeKey(QStringView section, QStringView key);
  // Removes every section of that name: its header and all lines up to the next section.
  bool removeSection(QStringView section);

 private:
  friend class ProfileValues;
  enum class Kind { Other, Section, Key };
  struct Line {
    QByteArray text;  // without its line end
    QByteArray end;   // "\r\n", "\n", or empty for a last line without one
    Kind kind = Kind::Other;
    QString name;                               // section or key name, trimmed
    qsizetype nameStart = 0, nameLength = 0;    // bytes of the trimmed name in `text`
    qsizetype valueStart = 0, valueLength = 0;  // bytes of the trimmed value (key lines)
  };
  using Range = std::pair<size_t, size_t>;  // [header, next header) line indexes

  static Line parseLine(QByteArray text, QByteArray end, bool firstLine);
  std::optional<Range> findSection(QStringView section) const;
  void insertLine(size_t at, const QByteArray& text);

  std::vector<Line> lines_;
};

// The values of a profile file for reading only, found by the rules above. Made for long files
// read many times: the sections are found once, and a section's keys are parsed, and then
// found by a hash of their names, when the section is first read.
class ProfileValues {
 public:
  explicit ProfileValues(QByteArray bytes);
  // The trimmed value of a key as it stands in the file (GBK bytes, for gbk::decode), or
  // nothing when the section or the key is missing.
  std::optional<QByteArray> rawValue(QStringView section, QStringView key) const;

 private:
  using Keys = QHash<QString, QByteArray>;  // key name (trimmed, case-folded) -> value
  struct Section {
    qsizetype from = 0, to = 0;  // the bytes of its lines after the header
    mutable std::optional<Keys> keys;
  };
  const Keys& keysOf(const Section& section) const;

  QByteArray bytes_;
  QHash<QString, Section> sections_;  // the first section of each name (trimmed, case-folded)
};

}  // namespace zq
