#include "items/plugin/plugin_host.h"

#include <dlfcn.h>

#include <QFileInfo>

namespace zq {

SharedLibraryPluginHost::SharedLibraryPluginHost(QString programFolder)
    : folder_(std::move(programFolder)) {}

SharedLibraryPluginHost::~SharedLibraryPluginHost() {
  // The library stays loaded for the life of the process: instances made by it may outlive
  // the host during shutdown.
}

QString SharedLibraryPluginHost::libraryPath() const {
  return folder_ + QStringLiteral("/plugin/tools/libGearLib.so");
}

std::unique_ptr<ItemPlugin> SharedLibraryPluginHost::create() {
  if (!handle_) {
    const QString path = libraryPath();
    if (!QFileInfo(path).isFile()) return nullptr;
    handle_ = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!handle_) return nullptr;
  }
  auto create = reinterpret_cast<CreateItemPluginFn>(dlsym(handle_, kCreateItemPluginSymbol));
  if (!create) return nullptr;
  return std::unique_ptr<ItemPlugin>(create());
}

}  // namespace zq
