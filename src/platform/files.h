#pragma once
#include <QByteArray>
#include <QString>
#include <optional>

namespace zq {

// The program's files. Paths are absolute or relative to the program folder.
class Files {
 public:
  virtual ~Files() = default;
  virtual QString programFolder() const = 0;
  // The absolute path of `path`: itself when absolute, else inside the program folder.
  virtual QString resolve(const QString& path) const = 0;
  virtual bool exists(const QString& path) const = 0;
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
  std::optional<QByteArray> readAll(const QString& path) const override;
  bool write(const QString& path, const QByteArray& bytes) override;
  bool replaceAtomically(const QString& path, const QByteArray& bytes) override;
  bool remove(const QString& path) override;

 private:
  QString folder_;
};

}  // namespace zq
