#pragma once
// Finds and loads the item plug-in library from the plug-in folder of the program.
#include <QString>
#include <memory>

#include "core/item_plugin.h"

namespace zq {

class PluginHost {
 public:
  virtual ~PluginHost() = default;
  // A new plug-in instance, or nothing when the library is absent or does not load.
  virtual std::unique_ptr<ItemPlugin> create() = 0;
};

// Loads <program folder>/plugin/tools/libGearLib.so and calls its entry point.
class SharedLibraryPluginHost final : public PluginHost {
 public:
  explicit SharedLibraryPluginHost(QString programFolder);
  ~SharedLibraryPluginHost() override;
  std::unique_ptr<ItemPlugin> create() override;
  QString libraryPath() const;

 private:
  QString folder_;
  void* handle_ = nullptr;
};

}  // namespace zq
