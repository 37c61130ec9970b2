// website.ini, the maker's site and the member link's sign text, read as the items subsystem
// reads it when the program starts, then every button that opens a page of the site: the two
// payment buttons, the VIP badge's buy button, the goods window's and the jade catalogue's
// exchange and member buttons. Whatever the file holds, an address the client opens is on the
// site the file names, on one of the site's pages, and the member link carries its three
// values and nothing else.
#include <QUrl>
#include <QUrlQuery>

#include "ini_target.h"
#include "items/vip/web_links.h"

namespace {

using namespace zq;

constexpr const char* kPages[] = {kMemberPagePath, kNetPayPath, kAliPayPath, kExchangePath};

void pressEveryLink(Client& c) {
  const MouseButton left = MouseButton::Left;
  c.MainForm.prize.img_chzhi[1].click();
  c.MainForm.prize.img_chzhi[2].click();
  c.MainForm.img_buyvip.click();
  c.FrmGoods.LblExchange.click();
  c.exchangeFrm.exchange.mouseDown(left, {});
  c.exchangeFrm.img_buyvip.mouseDown(left, {});
}

void checkOpened(const WebSettings& web, const QString& address) {
  if (!isSiteBase(web.WebSiteBase)) fuzz::wrongResult("a page opened without a usable site");
  const QUrl url(address, QUrl::StrictMode);
  const QUrl site(web.WebSiteBase, QUrl::StrictMode);
  if (!url.isValid() || url.scheme() != site.scheme() || url.host() != site.host() ||
      url.port() != site.port() || !url.userInfo().isEmpty() || url.hasFragment())
    fuzz::wrongResult("a page opened outside the site");
  const QString path = url.path();
  if (std::none_of(std::begin(kPages), std::end(kPages),
                   [&](const char* page) { return path == QLatin1String(page); }))
    fuzz::wrongResult("a page opened that is not one of the site's");
  if (path != QLatin1String(kMemberPagePath)) {
    if (url.hasQuery()) fuzz::wrongResult("a payment or exchange page opened with a query");
    return;
  }
  const auto items = QUrlQuery(url).queryItems();
  if (items.size() != 3 || items[0].first != u"l" || items[1].first != u"z" ||
      items[2].first != u"m" || !isLinkSignText(web.LinkSignText))
    fuzz::wrongResult("a member link with other values than account, key and signature");
}

void openPages(fuzz::FuzzClient& fc) {
  Client& c = fc.client();
  // As the items subsystem reads it when the program starts; the file is there only now.
  c.web = readWebSettings(c.platform.files);
  pressEveryLink(c);
  auto& browser = static_cast<test::FakeBrowserOpener&>(*c.platform.browser);
  if (!browser.refused.empty()) fuzz::wrongResult("the client asked to open a refused address");
  for (const QString& address : browser.opened) checkOpened(c.web, address);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  zq::fuzz::initIniTarget();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  zq::fuzz::runIniInput("website.ini", data, size, openPages);
  return 0;
}
