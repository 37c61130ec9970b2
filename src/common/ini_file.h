#pragma once
// The INI-file object: reads and writes one small INI file by section and key. The file is
// GBK with Windows line ends; reading and changing it follows common/profile_file.h.
//
// Every change rewrites the whole file through Files::replaceAtomically, so a failed write
// leaves the file as it was; the first write creates a missing file. A missing or unreadable
// file reads as empty values.
//
// Reads parse the file once while it stays unchanged: the object keeps what it read with the
// file's stamp (Files::stamp) and reads again when the stamp differs, whoever changed the file.
// A change through the object drops what it kept.
//
// Paths: INIFileName is a full path as the program builds it, with "\" between folders. On this
// platform every "\" is taken for "/" when the file is opened; a relative path lies in the
// program folder (Files::resolve).
#include <QString>
#include <functional>
#include <memory>

namespace zq {

class Files;
class ProfileFile;
class ProfileValues;

class classIniFile {
 public:
  explicit classIniFile(Files& files);

  // Writes key=value into the section, creating the file, the section and the key when
  // missing. True when the file now holds the value; false when the write failed (the file is
  // then unchanged) or the key or section name cannot be stored.
  bool WriteIniKey(const QString& section, const QString& key, const QString& value);
  // The value as at most 1023 GBK bytes (never half a two-byte character), blanks trimmed at
  // both ends, NUL characters dropped; "" for a missing file, section or key.
  QString GetIniKey(const QString& section, const QString& key) const;
  const QString& INIFileName() const { return INIFileName_; }
  void setINIFileName(const QString& path) {
    INIFileName_ = path;
    cache_.reset();
  }
  // Remove the key, or the whole section. Nothing to remove leaves the file untouched (and a
  // missing file missing); true unless a needed write failed.
  bool DelIniKey(const QString& section, const QString& key);
  bool DelIniSec(const QString& section);

 private:
  friend struct IniFileInternals;  // lets the tests reach the path helpers

  static QString JoinPath(const QString& folder, const QString& file);
  void SetIniPath(const QString& folder, const QString& file);

  struct ReadCache;

  QString localPath() const;
  // The file's values as they stand now; null for a missing or unreadable file.
  std::shared_ptr<const ProfileValues> values() const;
  bool change(const std::function<bool(ProfileFile&)>& edit);

  Files& files_;
  QString INIFileName_;
  mutable std::shared_ptr<const ReadCache> cache_;
};

}  // namespace zq
