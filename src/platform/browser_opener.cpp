#include "platform/browser_opener.h"

#include <QDesktopServices>
#include <QUrl>
#include <QtDebug>

namespace zq {

namespace {

class NoBrowserOpener final : public BrowserOpener {
 public:
  bool open(const QString&) override { return false; }
};

}  // namespace

bool isBrowserAddress(const QString& url) {
  const QUrl address(url, QUrl::TolerantMode);
  return address.isValid() && !address.isRelative() &&
         (address.scheme() == QLatin1String("http") ||
          address.scheme() == QLatin1String("https")) &&
         !address.host().isEmpty();
}

bool DesktopBrowserOpener::open(const QString& url) {
  if (!isBrowserAddress(url)) {
    qWarning("browser: refused an address that is not http or https");
    return false;
  }
  // The address carries the login key: it is never written to the log.
  return QDesktopServices::openUrl(QUrl(url, QUrl::TolerantMode));
}

BrowserOpener& noBrowserOpener() {
  static NoBrowserOpener none;
  return none;
}

}  // namespace zq
