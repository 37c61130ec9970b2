#pragma once
// The goods pictures the picture folder lacks, fetched over HTTP one after another in the
// background: the 50 ms scheduler FrmGoods.Timer1 starts the next download when none runs and
// loads each stored picture into its goods, then has the goods window redrawn. A download
// that fails in any way (not found, a transfer error, too long, not a picture, not stored)
// ends its entry, and the queue goes on with the next.
#include <functional>
#include <memory>

#include "platform/http_get.h"

namespace zq {

class Client;
class Timer;

class GoodsPictures {
 public:
  // A picture's body longer than this is refused.
  static constexpr qint64 kMaxPictureBytes = 512 * 1024;

  GoodsPictures(Client& c, std::function<void()> redraw);
  ~GoodsPictures();
  GoodsPictures(const GoodsPictures&) = delete;
  GoodsPictures& operator=(const GoodsPictures&) = delete;

  // The scheduler on (the goods window's load) and off (the window's unload: the transfer
  // running then answers nobody).
  void start();
  void stop();
  bool running() const;

  // True when it made the next waiting queue entry the current download.
  bool nextGoodsPic();
  // One step of the scheduler (FrmGoods.Timer1).
  void Timer1_Timer();

 private:
  void fetch();
  void onReply(int serial, const HttpReply& reply);
  bool store(const HttpReply& reply);
  void endEntry();

  Client& c_;
  std::function<void()> redraw_;
  std::unique_ptr<Timer> timer_;
  int serial_ = 0;  // the download whose answer is awaited; older answers are dropped
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace zq
