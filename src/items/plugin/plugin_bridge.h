#pragma once
// The client's side of the item plug-in: loading it once the client is logged in and the
// server allows it, its on/off state, the prop label and system lines it asks for, the hand's
// start and end as it hears them, and its shut-down. The main tick's part (queue, result poll,
// chest countdown) is link/prop_tick_service; the chest draw is items/chest.
#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

#include "items/chest/chest_draw.h"
#include "items/plugin/plugin_guard.h"
#include "items/plugin/plugin_host.h"

namespace zq {

class Client;

class PluginBridge {
 public:
  // The plug-in is looked for in the program folder's plugin/tools folder, and nowhere else.
  explicit PluginBridge(Client& c);
  ~PluginBridge();
  PluginBridge(const PluginBridge&) = delete;
  PluginBridge& operator=(const PluginBridge&) = delete;

  // Tests load their plug-in through a host of their own.
  void setHost(std::unique_ptr<PluginHost> host) { host_ = std::move(host); }

  bool InitProp();
  void ExitProp(int16_t& flag);
  void ResetProp();
  void ShowPropText(const QString& text, const std::vector<int32_t>& rect,
                    const std::vector<int32_t>& style);
  void ShowPropSysMsg(QString& text);
  void MainForm_TimerProp_Timer();

  ChestDraw& chests() { return chests_; }
  PropLabelTiming& labelTiming() { return label_; }
  // The instance the client holds, or nullptr.
  GuardedItemPlugin* instance() { return instance_.get(); }

 private:
  void release();

  Client& c_;
  std::unique_ptr<PluginHost> host_;
  std::unique_ptr<GuardedItemPlugin> instance_;
  PropLabelTiming label_;
  ChestDraw chests_;
};

}  // namespace zq
