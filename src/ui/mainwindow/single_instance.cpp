#include "ui/mainwindow/single_instance.h"

#include <QDir>
#include <QStandardPaths>

namespace zq {

SingleInstance::SingleInstance(const QString& lockPath) : lock_(lockPath) {
  // A held lock never goes stale by age: only the end of its process frees it.
  lock_.setStaleLockTime(0);
}

bool SingleInstance::claim() {
  if (lock_.isLocked() || lock_.tryLock(0)) return true;
  return lock_.error() != QLockFile::LockFailedError;
}

QString SingleInstance::defaultLockPath() {
  QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  if (folder.isEmpty()) folder = QDir::tempPath();
  return QDir(folder).filePath(QStringLiteral("zarquen.lock"));
}

}  // namespace zq
