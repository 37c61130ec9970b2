#pragma once
// The 50 ms heartbeat: steps the ten software timers and runs the jobs that are due (send one
// frame, decode and dispatch one frame, send the login frame, blink, watch the connection,
// count the turn and the pause before the next hand, hide the action word), then the
// per-tick animations and the item plug-in's service. A second timer sends the keep-alive.
#include <memory>

#include "platform/timer.h"

namespace zq {

class Client;

class MainTick {
 public:
  static constexpr int kTickMs = 50;
  static constexpr int kKeepAliveMs = 5000;
  // The environment variable ZQ_KEEPALIVE_MS sets another keep-alive interval, within these
  // bounds, so that runs over loopback need not wait real seconds for it.
  static constexpr int kMinKeepAliveMs = 100;
  static constexpr int kMaxKeepAliveMs = 60000;
  static int keepAliveIntervalMs();

  explicit MainTick(Client& client);

  void MainForm_TimerBong_Timer();
  void MainForm_TimerKeepAlive_Timer();

  // Switches the tick on or off. Inside a tick the switch is kept for the tick's end, so a
  // job that stops the tick (leaving the table) is not undone when the tick finishes.
  void SetTimerBong(bool on);
  bool TimerBongOn() const;
  void SetTimerKeepAlive(bool on);
  bool TimerKeepAliveOn() const;
  // A tick is under way (a message handler may be waiting inside it).
  bool running() const { return inTick_; }

 private:
  void SendJob();
  void ReceiveJob();
  void LoginJob();
  void BlinkJob();
  void TurnCountdown();
  void NextHandCountdown();
  void WatchJob();
  void SpeakJob();
  void EmoticonClear();
  void VipBadges();
  bool oneSecondSince(int64_t& stamp) const;

  Client& c_;
  std::unique_ptr<Timer> bong_;
  std::unique_ptr<Timer> keepAlive_;
  const int keepAliveMs_;
  bool inTick_ = false;
  bool bongWanted_ = false;
};

}  // namespace zq
