#pragma once
// HTTP GET of one address at a time per call, for downloads in the background (goods
// pictures, the match configuration). The answer arrives later on the event loop.
#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>

namespace zq {

struct HttpReply {
  bool ok = false;  // the whole body arrived with a 2xx status
  int status = 0;   // the HTTP status, 0 when no response came
  QByteArray body;  // empty unless ok
  QString error;    // why it failed, for the log
};

class HttpGet {
 public:
  virtual ~HttpGet() = default;
  // Fetches `url`; `done` runs once, later, on the event loop (never inside this call). A body
  // longer than maxBytes aborts the transfer with ok false. Requests still running when the
  // getter is destroyed are dropped without calling `done`.
  virtual void get(const QString& url, qint64 maxBytes,
                   std::function<void(const HttpReply&)> done) = 0;
};

// The real one, over QNetworkAccessManager, with a transfer time limit.
std::unique_ptr<HttpGet> makeQtHttpGet(int transferTimeoutMs = 30000);

// Stands in where no network is given: every request fails, later, with an error.
HttpGet& noHttpGet();

}  // namespace zq
