#pragma once
// The pages of the maker's web site the client opens in the user's browser: the signed member
// page, the two payment pages and the exchange page. Every address is the setting WebSiteBase
// followed by a path; the member page is signed with the MD5 of account, key and the setting
// LinkSignText, so that the site can tell the link comes from the client.
//
// Both settings come from the settings file beside the program (section [WebSite]); neither has
// a value of its own. While WebSiteBase is missing or not a bare http or https address, no page
// opens; while LinkSignText is missing or malformed, the member page does not open.
#include <QString>

#include "core/vip_models.h"

namespace zq {

class Client;
class Files;

constexpr char kWebSettingsFile[] = "website.ini";
constexpr char kWebSettingsSection[] = "WebSite";

// The paths of the site's pages.
constexpr char kMemberPagePath[] = "/chongzhi/member.php";
constexpr char kNetPayPath[] = "/netpay/netpaylog.php";
constexpr char kAliPayPath[] = "/alipay";
constexpr char kExchangePath[] = "/duihuan";

// Reads the two settings; a missing file or key gives an empty setting.
WebSettings readWebSettings(Files& files);

// A scheme (http or https) and a host, with a port at most: no path, query, fragment or user.
// One trailing "/" is allowed.
bool isSiteBase(const QString& base);
// Eight ASCII letters.
bool isLinkSignText(const QString& text);

// md5String of account, key and sign text, joined: 32 lower-case hex digits.
QString memberSignature(const QString& account, const QString& key, const QString& signText);
// WebSiteBase, "/chongzhi/member.php?l=", account, "&z=", key, "&m=", signature; empty when the
// settings do not allow it. Account and key go in as they are, except for the characters that
// would end or split the query value (%, &, #, +, =, ;, blanks and control characters), which are
// percent-encoded; the signature is of the values as held.
QString MemberLink(const WebSettings& web, const QString& account, const QString& key);

// WebSiteBase followed by the path, opened in the browser. False (and nothing opened) when the
// base is not a bare http or https address or the browser refused.
bool openSitePage(Client& c, const QString& path);
// The signed member page of this account with the hall's login key; false when it could not be
// built or opened.
bool openMemberPage(Client& c, const QString& account);
// An address built before (the VIP window keeps its member link), opened as it is.
bool openWebAddress(Client& c, const QString& url);

}  // namespace zq
