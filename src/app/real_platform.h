#pragma once
// The real outside world of the program: the platform layer over Qt, SDL2 and the file
// system, bundled for the Client. The program builds one, then the Client over it, then
// attaches the Client so that fatal ends restore the hall window through its hall link.
#include <QString>

#include "platform/clock.h"
#include "platform/files.h"
#include "platform/local_hall_link.h"
#include "platform/message_box.h"
#include "platform/platform.h"
#include "platform/process.h"
#include "platform/qt_tcp_socket.h"
#include "platform/sdl_audio_device.h"
#include "platform/timer.h"
#include "platform/waits.h"

namespace zq {

class Client;

struct RealPlatform {
  explicit RealPlatform(const QString& programFolder) : files(programFolder) {}
  RealPlatform(const RealPlatform&) = delete;
  RealPlatform& operator=(const RealPlatform&) = delete;

  // From here on a fatal end restores the hall window first.
  void attach(Client& client);

  SystemClock clock;
  EventLoopWaits waits;
  DiskFiles files;
  QtMessageBox messageBox;
  RealProcessControl process;
  QtTcpSocket socket;
  QtTimers timers;
  SdlAudioDevice audio;
  LocalHallLink hall;
  Platform platform{clock, waits, files, messageBox, process, socket, timers, audio, hall};
};

}  // namespace zq
