#pragma once
// Opening a web address in the user's default browser. The program's pages (payment, member,
// exchange) open this way; the answer of the browser is not awaited and nothing is reported
// back. Only http and https addresses are handed on: any other scheme (file, javascript, a
// program's own handler) is refused, so no setting or server text can make this start
// something else.
#include <QString>

namespace zq {

class BrowserOpener {
 public:
  virtual ~BrowserOpener() = default;
  // True when the address was handed to the browser; false when it was refused (not an
  // absolute http or https address with a host) or the system has no browser for it.
  virtual bool open(const QString& url) = 0;
};

// True for an absolute http or https address with a host.
bool isBrowserAddress(const QString& url);

// The real one, through the desktop's default browser (QDesktopServices).
class DesktopBrowserOpener final : public BrowserOpener {
 public:
  bool open(const QString& url) override;
};

// Stands in where no browser is given: refuses everything.
BrowserOpener& noBrowserOpener();

}  // namespace zq
