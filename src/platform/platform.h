#pragma once
// The bundle of outside-world services a Client is built with. The program passes the real
// ones; tests pass fakes that record calls and let the test step time.
namespace zq {

class Clock;
class Waits;
class Files;
class HallLink;
class MessageBox;
class ProcessControl;
class TcpSocket;
class Timers;
class AudioDevice;
class HttpGet;
HttpGet& noHttpGet();  // platform/http_get.h
class BrowserOpener;
BrowserOpener& noBrowserOpener();  // platform/browser_opener.h

struct Platform {
  Clock& clock;
  Waits& waits;
  Files& files;
  MessageBox& messageBox;
  ProcessControl& process;
  TcpSocket& socket;
  Timers& timers;
  AudioDevice& audio;
  HallLink& hall;
  HttpGet* http = &noHttpGet();  // HTTP downloads; the real platform and tests set their own
  // Web pages opened in the user's browser; the real platform and tests set their own.
  BrowserOpener* browser = &noBrowserOpener();
};

}  // namespace zq
