#pragma once
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>

namespace zq {

// What tells one version of a file from another without reading it: its size, its times at the
// file system's own resolution, and which file it is (a file renamed into its place is
// another). Two equal stamps are the same contents as far as the file system can tell.
struct FileStamp {
  int64_t size = 0;
  int64_t modifiedNs = 0;
  int64_t changedNs = 0;
  uint64_t device = 0;
  uint64_t inode = 0;
  bool operator==(const FileStamp&) const = default;
};

// The program's files. Paths are absolute or relative to the program folder.
class Files {
 public:
  virtual ~Files() = default;
  virtual QString programFolder() const = 0;
  // The absolute path of `path`: itself when absolute, else inside the program folder.
  virtual QString resolve(const QString& path) const = 0;
  virtual bool exists(const QString& path) const = 0;
  // The file's stamp; nothing when it is not there or cannot be examined (so a reader that
  // keeps what it read must read again).
  virtual std::optional<FileStamp> stamp(const QString&) const { return std::nullopt; }
  // The whole file, or nothing when it cannot be read.
  virtual std::optional<QByteArray> readAll(const QString& path) const = 0;
  // Plain write: creates or truncates the file.
  virtual bool write(const QString& path, const QByteArray& bytes) = 0;
  // Writes a new file beside the old one and renames it over the old one, so a reader sees
  // either the old or the new contents, never a half-written file.
  virtual bool replaceAtomically(const QString& path, const QByteArray& bytes) = 0;
  virtual bool remove(const QString& path) = 0;
};

class DiskFiles final : public Files {
 public:
  explicit DiskFiles(QString programFolder);
  QString programFolder() const override { return folder_; }
  QString resolve(const QString& path) const override;
  bool exists(const QString& path) const override;
  std::optional<FileStamp> stamp(const QString& path) const override;
  std::optional<QByteArray> readAll(const QString& path) const override;
  bool write(const QString& path, const QByteArray& bytes) override;
  bool replaceAtomically(const QString& path, const QByteArray& bytes) override;
  bool remove(const QString& path) override;

 private:
  QString folder_;
};

}  // namespace zq
