#include "common/ini_file.h"

#include <cstdint>
#include <optional>

#include "common/profile_file.h"
#include "platform/files.h"
#include "platform/text_codec.h"

namespace zq {
namespace {

// The read buffer holds 1024 bytes, one of them for the terminating zero.
constexpr qsizetype kMaxValueBytes = 1023;

// The first kMaxValueBytes bytes of a GBK value, ending on a whole character: a lead byte that
// the cut would leave alone is dropped.
QByteArray cutToBuffer(const QByteArray& value) {
  if (value.size() <= kMaxValueBytes) return value;
  qsizetype n = 0;
  while (n < kMaxValueBytes) {
    const qsizetype width = static_cast<uint8_t>(value[n]) < 0x80 ? 1 : 2;
    if (n + width > kMaxValueBytes) break;
    n += width;
  }
  return value.left(n);
}

QString trimSpaces(const QString& text) {
  qsizetype a = 0, b = text.size();
  while (a < b && text[a] == QLatin1Char(' ')) ++a;
  while (b > a && text[b - 1] == QLatin1Char(' ')) --b;
  return text.mid(a, b - a);
}

}  // namespace

// What a read left: the file's values and the stamp the file had before it was read.
struct classIniFile::ReadCache {
  QString path;
  FileStamp stamp;
  std::shared_ptr<const ProfileValues> values;
};

classIniFile::classIniFile(Files& files) : files_(files) {}

QString classIniFile::JoinPath(const QString& folder, const QString& file) {
  qsizetype end = folder.size();
  while (end > 0 && folder[end - 1] == QLatin1Char('\\')) --end;
  qsizetype start = 0;
  while (start < file.size() && file[start] == QLatin1Char('\\')) ++start;
  return folder.left(end) + QLatin1Char('\\') + file.mid(start);
}

void classIniFile::SetIniPath(const QString& folder, const QString& file) {
  INIFileName_ = JoinPath(folder, file);
}

QString classIniFile::localPath() const {
  QString path = INIFileName_;
  return path.replace(QLatin1Char('\\'), QLatin1Char('/'));
}

std::shared_ptr<const ProfileValues> classIniFile::values() const {
  const QString path = localPath();
  // The stamp is taken before the read: a change made while reading gives a later stamp, so
  // what was read is never kept under the stamp of a newer file.
  const std::optional<FileStamp> stamp = files_.stamp(path);
  if (stamp && cache_ && cache_->path == path && cache_->stamp == *stamp) return cache_->values;
  cache_.reset();
  const std::optional<QByteArray> bytes = files_.readAll(path);
  if (!bytes) return nullptr;
  auto values = std::make_shared<const ProfileValues>(*bytes);
  if (stamp) cache_ = std::make_shared<const ReadCache>(ReadCache{path, *stamp, values});
  return values;
}

QString classIniFile::GetIniKey(const QString& section, const QString& key) const {
  if (INIFileName_.isEmpty()) return {};
  const std::shared_ptr<const ProfileValues> file = values();
  if (!file) return {};
  const std::optional<QByteArray> raw = file->rawValue(section, key);
  if (!raw) return {};
  QString text = trimSpaces(gbk::decode(cutToBuffer(*raw)));
  text.remove(QChar(0));
  return text;
}

bool classIniFile::change(const std::function<bool(ProfileFile&)>& edit) {
  cache_.reset();
  if (INIFileName_.isEmpty()) return false;
  const QString path = localPath();
  const std::optional<QByteArray> old = files_.readAll(path);
  // A file that is there but cannot be read is never replaced by one holding only this change.
  if (!old && files_.exists(path)) return false;
  ProfileFile profile(old.value_or(QByteArray()));
  if (!edit(profile)) return false;
  const QByteArray bytes = profile.bytes();
  if (bytes == old.value_or(QByteArray())) return true;  // nothing to change: no write at all
  return files_.replaceAtomically(path, bytes);
}

bool classIniFile::WriteIniKey(const QString& section, const QString& key, const QString& value) {
  return change([&](ProfileFile& f) { return f.setValue(section, key, value); });
}

bool classIniFile::DelIniKey(const QString& section, const QString& key) {
  return change([&](ProfileFile& f) {
    f.removeKey(section, key);
    return true;
  });
}

bool classIniFile::DelIniSec(const QString& section) {
  return change([&](ProfileFile& f) {
    f.removeSection(section);
    return true;
  });
}

}  // namespace zq
