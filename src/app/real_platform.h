#pragma once
// The real outside world of the program: the platform layer over Qt, SDL2 and the file
// system, bundled for the Client. The program builds one, then the Client over it, then
// attaches the Link so that fatal ends restore the hall window through its hall link. Each of
// them removes what it installed in the platform when it goes, so they go in the reverse order.
#include <QString>
#include <memory>

#include "platform/browser_opener.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/http_get.h"
#include "platform/local_hall_link.h"
#include "platform/message_box.h"
#include "platform/platform.h"
#include "platform/process.h"
#include "platform/qt_tcp_socket.h"
#include "platform/sdl_audio_device.h"
#include "platform/timer.h"
#include "platform/waits.h"

namespace zq {

class Link;

struct RealPlatform {
  // ZQ_MESSAGE_BOX=stderr in the environment makes every box print to the error output
  // instead of waiting for OK, for tests that run the whole program.
  explicit RealPlatform(const QString& programFolder);
  RealPlatform(const RealPlatform&) = delete;
  RealPlatform& operator=(const RealPlatform&) = delete;

  // From here on a fatal end restores the hall window first; detach before the Link goes.
  void attach(Link& link);
  void detach();

  SystemClock clock;
  EventLoopWaits waits;
  DiskFiles files;
  std::unique_ptr<MessageBox> messageBox;
  RealProcessControl process;
  QtTcpSocket socket;
  QtTimers timers;
  SdlAudioDevice audio;
  LocalHallLink hall;
  std::unique_ptr<HttpGet> http = makeQtHttpGet();
  DesktopBrowserOpener browser;
  Platform platform{clock,  waits, files, *messageBox, process, socket,
                    timers, audio, hall,  http.get(),  &browser};
};

// The Link attached to the platform for as long as this lives: declared after the Link, it
// detaches before the Link goes.
class AttachedLink {
 public:
  AttachedLink(RealPlatform& real, Link& link) : real_(real) { real_.attach(link); }
  ~AttachedLink() { real_.detach(); }
  AttachedLink(const AttachedLink&) = delete;
  AttachedLink& operator=(const AttachedLink&) = delete;

 private:
  RealPlatform& real_;
};

}  // namespace zq
