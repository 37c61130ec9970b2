#include "platform/http_get.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QTimer>
#include <QUrl>

namespace zq {

namespace {

class QtHttpGet final : public HttpGet {
 public:
  explicit QtHttpGet(int transferTimeoutMs) : timeoutMs_(transferTimeoutMs) {}

  void get(const QString& url, qint64 maxBytes,
           std::function<void(const HttpReply&)> done) override {
    const QUrl address(url);
    if (!address.isValid() ||
        (address.scheme() != QLatin1String("http") && address.scheme() != QLatin1String("https"))) {
      failLater(QStringLiteral("not an http address: %1").arg(url), std::move(done));
      return;
    }
    QNetworkRequest request(address);
    request.setTransferTimeout(timeoutMs_);
    QNetworkReply* reply = manager_.get(request);
    // Shared by both handlers below. Aborting also emits finished, with a cancellation error, so
    // the flag must be set before abort for the answer to name the length instead.
    auto tooLong = std::make_shared<bool>(false);
    QObject::connect(reply, &QNetworkReply::downloadProgress, &guard_,
                     [reply, maxBytes, tooLong](qint64 received, qint64 total) {
                       // The total is -1 when the server gives no length, so the received count
                       // has to be tested as well.
                       if (received > maxBytes || total > maxBytes) {
                         *tooLong = true;
                         reply->abort();
                       }
                     });
    QObject::connect(reply, &QNetworkReply::finished, &guard_,
                     [reply, maxBytes, tooLong, done = std::move(done)] {
                       // The reply is still emitting its signal here, so its deletion is left to
                       // the event loop.
                       reply->deleteLater();
                       done(answerOf(*reply, maxBytes, *tooLong));
                     });
  }

 private:
  static HttpReply answerOf(QNetworkReply& reply, qint64 maxBytes, bool tooLong) {
    HttpReply answer;
    // Without an HTTP response the attribute is empty and the status reads 0.
    answer.status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (tooLong) {
      answer.error = QStringLiteral("body longer than %1 bytes").arg(maxBytes);
      return answer;
    }
    if (reply.error() != QNetworkReply::NoError) {
      answer.error = reply.errorString();
      return answer;
    }
    if (answer.status < 200 || answer.status > 299) {
      answer.error = QStringLiteral("HTTP status %1").arg(answer.status);
      return answer;
    }
    answer.body = reply.readAll();
    // Measures the body actually read, so the limit holds even if no progress signal reported the
    // excess.
    if (answer.body.size() > maxBytes) {
      answer.body.clear();
      answer.error = QStringLiteral("body longer than %1 bytes").arg(maxBytes);
      return answer;
    }
    answer.ok = true;
    return answer;
  }

  void failLater(QString why, std::function<void(const HttpReply&)> done) {
    // With guard_ as context, a pending failure is dropped if this object is destroyed first.
    QTimer::singleShot(0, &guard_, [why = std::move(why), done = std::move(done)] {
      HttpReply answer;
      answer.error = why;
      done(answer);
    });
  }

  QNetworkAccessManager manager_;
  // The context of every answer: it goes first, so replies aborted when the manager goes
  // answer nobody.
  QObject guard_;
  int timeoutMs_;
};

class NoHttpGet final : public HttpGet {
 public:
  void get(const QString& url, qint64, std::function<void(const HttpReply&)> done) override {
    // The lambda owns copies of all it uses, so it needs no context object.
    QTimer::singleShot(0, [url, done = std::move(done)] {
      HttpReply answer;
      answer.error = QStringLiteral("no network for %1").arg(url);
      done(answer);
    });
  }
};

}  // namespace

std::unique_ptr<HttpGet> makeQtHttpGet(int transferTimeoutMs) {
  return std::make_unique<QtHttpGet>(transferTimeoutMs);
}

HttpGet& noHttpGet() {
  static NoHttpGet none;
  return none;
}

}  // namespace zq
