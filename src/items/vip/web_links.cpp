/*
 * Turns two ini settings into page addresses and passes them to the system browser. The settings
 * are loaded once into a WebSettings and kept even when malformed, so both routes to a page check
 * them again at the moment of use. One route appends a plain path to the site base, the other
 * builds a signed link carrying the account and login key. Both end in openWebAddress, which makes
 * the one call to the browser and passes its answer back to the caller.
 */
#include "items/vip/web_links.h"

#include <QUrl>
#include <QtDebug>

#include "common/ini_file.h"
#include "common/md5.h"
#include "core/client.h"
#include "platform/browser_opener.h"

namespace zq {

namespace {

bool splitsQueryValue(QChar ch) {
  return ch == QLatin1Char('%') || ch == QLatin1Char('&') || ch == QLatin1Char('#') ||
         ch == QLatin1Char('+') || ch == QLatin1Char('=') || ch == QLatin1Char(';') ||
         ch.isSpace() || ch.unicode() < 0x20 || ch.unicode() == 0x7F;
}

// Escapes just the characters that would break the query apart and copies the rest unchanged. An
// "&" (0x26) becomes "%26"; a line feed (0x0A) is padded to two digits and upper-cased to "%0A".
QString queryValue(const QString& text) {
  QString out;
  out.reserve(text.size());
  for (const QChar ch : text) {
    if (splitsQueryValue(ch))
      out += QStringLiteral("%%1").arg(ch.unicode(), 2, 16, QLatin1Char('0')).toUpper();
    else
      out += ch;
  }
  return out;
}

// The page paths begin with "/", so a base ending in one would otherwise give "//" at the join.
QString withoutTrailingSlash(const QString& base) {
  return base.endsWith(QLatin1Char('/')) ? base.chopped(1) : base;
}

}  // namespace

WebSettings readWebSettings(Files& files) {
  classIniFile ini(files);
  ini.setINIFileName(QString::fromLatin1(kWebSettingsFile));
  const QString section = QString::fromLatin1(kWebSettingsSection);
  WebSettings web;
  web.WebSiteBase = ini.GetIniKey(section, QStringLiteral("WebSiteBase"));
  web.LinkSignText = ini.GetIniKey(section, QStringLiteral("LinkSignText"));
  // An empty setting passes without a warning here; a malformed one is reported but still stored
  // as read.
  if (!web.WebSiteBase.isEmpty() && !isSiteBase(web.WebSiteBase))
    qWarning("web links: WebSiteBase in %s is not an http or https site address; no page opens",
             kWebSettingsFile);
  if (!web.LinkSignText.isEmpty() && !isLinkSignText(web.LinkSignText))
    qWarning("web links: LinkSignText in %s is not eight letters; the member page does not open",
             kWebSettingsFile);
  return web;
}

bool isSiteBase(const QString& base) {
  if (!isBrowserAddress(base)) return false;
  const QUrl url(base, QUrl::StrictMode);
  return url.isValid() && (url.path().isEmpty() || url.path() == QLatin1String("/")) &&
         !url.hasQuery() && !url.hasFragment() && url.userInfo().isEmpty();
}

bool isLinkSignText(const QString& text) {
  if (text.size() != 8) return false;
  // Compared by range because QChar::isLetter would also accept letters outside ASCII.
  for (const QChar ch : text)
    if (!((ch >= QLatin1Char('a') && ch <= QLatin1Char('z')) ||
          (ch >= QLatin1Char('A') && ch <= QLatin1Char('Z'))))
      return false;
  return true;
}

QString memberSignature(const QString& account, const QString& key, const QString& signText) {
  return md5String(account + key + signText);
}

QString MemberLink(const WebSettings& web, const QString& account, const QString& key) {
  // The empty result is what openMemberPage tests to tell unusable settings from a browser that
  // refused.
  if (!isSiteBase(web.WebSiteBase) || !isLinkSignText(web.LinkSignText)) return {};
  // The signature is computed from the raw account and key, not from their escaped forms in the
  // same link.
  return withoutTrailingSlash(web.WebSiteBase) + QLatin1String(kMemberPagePath) +
         QStringLiteral("?l=") + queryValue(account) + QStringLiteral("&z=") + queryValue(key) +
         QStringLiteral("&m=") + memberSignature(account, key, web.LinkSignText);
}

bool openWebAddress(Client& c, const QString& url) {
  if (url.isEmpty() || !isBrowserAddress(url)) return false;
  return c.platform.browser->open(url);
}

bool openSitePage(Client& c, const QString& path) {
  const QString& base = c.web.WebSiteBase;
  if (!isSiteBase(base)) {
    qWarning("web links: no usable WebSiteBase in %s; the page is not opened", kWebSettingsFile);
    return false;
  }
  return openWebAddress(c, withoutTrailingSlash(base) + path);
}

bool openMemberPage(Client& c, const QString& account) {
  const QString link = MemberLink(c.web, account, c.items.LoginKey);
  if (link.isEmpty()) {
    qWarning("web links: the settings in %s do not allow the member page", kWebSettingsFile);
    return false;
  }
  return openWebAddress(c, link);
}

}  // namespace zq
