/*
 * Carries out the file operations on disk. Each call first resolves its path against the program
 * folder, so relative and absolute names work alike, and failures come back as false or an empty
 * optional rather than as exceptions.
 */
#include "platform/files.h"

#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace zq {

DiskFiles::DiskFiles(QString programFolder) : folder_(std::move(programFolder)) {}

QString DiskFiles::resolve(const QString& path) const {
  if (QDir::isAbsolutePath(path)) return QDir::cleanPath(path);
  return QDir::cleanPath(folder_ + QLatin1Char('/') + path);
}

bool DiskFiles::exists(const QString& path) const { return QFileInfo(resolve(path)).isFile(); }

std::optional<FileStamp> DiskFiles::stamp(const QString& path) const {
  struct stat st {};
  // stat follows symbolic links, so the stamp describes the target; folders and devices give no
  // stamp.
  if (::stat(QFile::encodeName(resolve(path)).constData(), &st) != 0 || !S_ISREG(st.st_mode))
    return std::nullopt;
  constexpr int64_t kNsPerSecond = 1'000'000'000;
  return FileStamp{int64_t(st.st_size),
                   int64_t(st.st_mtim.tv_sec) * kNsPerSecond + st.st_mtim.tv_nsec,
                   int64_t(st.st_ctim.tv_sec) * kNsPerSecond + st.st_ctim.tv_nsec,
                   uint64_t(st.st_dev), uint64_t(st.st_ino)};
}

std::optional<QByteArray> DiskFiles::readAll(const QString& path) const {
  QFile f(resolve(path));
  if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
  return f.readAll();
}

bool DiskFiles::write(const QString& path, const QByteArray& bytes) {
  QFile f(resolve(path));
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
  // A short write counts as failure, but the old contents are already gone by then.
  return f.write(bytes) == bytes.size();
}

bool DiskFiles::replaceAtomically(const QString& path, const QByteArray& bytes) {
  QSaveFile f(resolve(path));
  if (!f.open(QIODevice::WriteOnly)) return false;
  // Cancelling discards the temporary file, so the old file stays as it was.
  if (f.write(bytes) != bytes.size()) {
    f.cancelWriting();
    return false;
  }
  return f.commit();
}

bool DiskFiles::remove(const QString& path) { return QFile::remove(resolve(path)); }

}  // namespace zq
