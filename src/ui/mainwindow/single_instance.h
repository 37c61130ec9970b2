#pragma once
// One game client per user at a time: the first instance holds a lock file in the user's
// runtime folder for as long as it runs; a second one finds it held. The lock of an instance
// that ended without letting go (a crash, a fatal end) is taken over, since its process is gone.
#include <QLockFile>
#include <QString>

namespace zq {

class SingleInstance {
 public:
  explicit SingleInstance(const QString& lockPath = defaultLockPath());
  SingleInstance(const SingleInstance&) = delete;
  SingleInstance& operator=(const SingleInstance&) = delete;

  // True unless another running instance holds the lock; from then on this one holds it until
  // it ends. A lock that cannot be made at all (no writable folder) does not stop the game.
  bool claim();

  // "zarquen.lock" in the user's runtime folder (XDG_RUNTIME_DIR), else in the temp folder.
  static QString defaultLockPath();

 private:
  QLockFile lock_;
};

}  // namespace zq
