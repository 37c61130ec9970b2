// VIP badges and the web links: the signed member link, the settings it needs, the badge panel
// on the table, the payment buttons, the jade prize catalogue with its three pages and the VIP
// window. Every page reaches the fake browser; nothing else may.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QFile>

#include "art/art_resources.h"
#include "items/items.h"
#include "items/vip/web_links.h"
#include "support/client_fixture.h"

namespace zq {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A usable pair of settings, shared by the link tests and matched by the text that startWithSite
// writes to the settings file.
const QString kBase = QStringLiteral("https://site.example");
const QString kSign = QStringLiteral("AbCdEfGh");

// The first two rows expect the same signature although their bases differ, so the base is no part
// of what is signed. The third row changes account and key, and its signature changes with them.
TEST(MemberLinkTest, IsTheBaseThePathAccountKeyAndSignatureInOrder) {
  const struct {
    const char* base;
    const char* account;
    const char* key;
    const char* link;
  } cases[] = {
      {"https://site.example", "player1", "KEY123",
       "https://site.example/chongzhi/member.php?l=player1&z=KEY123"
       "&m=3231b1ed19f037fcccc765e5eecfc115"},
      // one trailing slash of the base is not doubled
      {"http://127.0.0.1:8080/", "player1", "KEY123",
       "http://127.0.0.1:8080/chongzhi/member.php?l=player1&z=KEY123"
       "&m=3231b1ed19f037fcccc765e5eecfc115"},
      // characters that would split the query are encoded; the signature is of the values
      {"https://site.example", "a&b=c", "K+Y#1",
       "https://site.example/chongzhi/member.php?l=a%26b%3Dc&z=K%2BY%231"
       "&m=1ae7c23b754b8ec00ca095bb6dbb7879"},
  };
  for (const auto& t : cases) {
    const WebSettings web{QString::fromLatin1(t.base), kSign};
    EXPECT_EQ(MemberLink(web, QString::fromLatin1(t.account), QString::fromLatin1(t.key)),
              QString::fromLatin1(t.link))
        << t.base << " " << t.account;
  }
}

// Every row spoils one setting and leaves the other usable, so an empty link can be put down to
// that one. The last two show that the signing text is checked as well: five letters are too few,
// and eight characters with digits among them are refused.
TEST(MemberLinkTest, IsNotBuiltWithoutUsableSettings) {
  const WebSettings cases[] = {
      {QString(), kSign},
      {kBase, QString()},
      {QStringLiteral("ftp://site.example"), kSign},
      {kBase, QStringLiteral("short")},
      {kBase, QStringLiteral("AbCdEf12")},
  };
  for (const WebSettings& web : cases)
    EXPECT_TRUE(MemberLink(web, QStringLiteral("player1"), QStringLiteral("KEY")).isEmpty())
        << qPrintable(web.WebSiteBase) << " " << qPrintable(web.LinkSignText);
}

// A port and a single trailing slash are allowed. A missing scheme, a scheme other than the two, a
// path, a query, a fragment or a user name makes the address unusable, because page paths are
// appended straight to the base.
TEST(SiteBaseTest, OnlyABareHttpOrHttpsAddressIsASiteBase) {
  const struct {
    const char* base;
    bool ok;
  } cases[] = {
      {"http://site.example", true},
      {"https://site.example:8443", true},
      {"http://127.0.0.1/", true},
      {"", false},
      {"site.example", false},
      {"ftp://site.example", false},
      {"file:///etc", false},
      {"javascript:alert(1)", false},
      {"http://site.example/pay", false},
      {"http://site.example?x=1", false},
      {"http://site.example#top", false},
      {"http://user:pw@site.example", false},
  };
  for (const auto& t : cases) EXPECT_EQ(isSiteBase(QString::fromLatin1(t.base)), t.ok) << t.base;
}

// The constructor leaves service null, so a test has to call start or startWithSite before it uses
// service. The tests that write different settings need this, since the settings are read while
// Items is being built.
class VipTest : public test::ClientFixture {
 protected:
  VipTest() { initArtResources(); }

  // The settings file beside the program, then the items service over it.
  void start(const QByteArray& settings) {
    // A null array means no file at all, which differs from an empty one: start(QByteArray())
    // skips this block, while an empty non-null array would create an empty website.ini.
    if (!settings.isNull()) {
      // The QFile lives in this block so that its destructor flushes and closes it before Items is
      // constructed below and reads the settings.
      QFile file(fake.files.programFolder() + QStringLiteral("/website.ini"));
      EXPECT_TRUE(file.open(QIODevice::WriteOnly));
      file.write(settings);
    }
    auto owned = std::make_unique<Items>(client, nullptr);
    // The plain pointer is taken before the move, because owned is null afterwards. The client
    // owns the object, and service just borrows it.
    service = owned.get();
    client.services.items = std::move(owned);
  }
  void startWithSite() {
    start("[WebSite]\r\nWebSiteBase=https://site.example\r\nLinkSignText=AbCdEfGh\r\n");
  }

  // The addresses the fake browser was asked to open, in order; the tests compare this list to see
  // which pages were reached.
  std::vector<QString>& opened() { return fake.browser.opened; }
  MainFormModel& f() { return client.MainForm; }
  ExchangeFrmModel& ex() { return client.exchangeFrm; }

  Items* service = nullptr;
};

TEST_F(VipTest, TheSettingsComeFromTheFileBesideTheProgram) {
  startWithSite();
  EXPECT_EQ(client.web.WebSiteBase, kBase);
  EXPECT_EQ(client.web.LinkSignText, kSign);
}

// The account is filled in so that a blank name cannot be the reason why nothing opens; the empty
// base is.
TEST_F(VipTest, WithoutASettingsFileNoPageOpens) {
  start(QByteArray());
  EXPECT_TRUE(client.web.WebSiteBase.isEmpty());
  client.game.custom[0].Name = AccountId::fromText(u"player1");
  f().prize.img_chzhi[1].click();
  f().img_buyvip.click();
  EXPECT_THAT(opened(), IsEmpty());
}

// The signing text and the account are usable here, so the file address alone has to stop all
// three ways out: the payment button, the member link and the exchange page.
TEST_F(VipTest, ANonHttpBaseIsRefused) {
  start("[WebSite]\r\nWebSiteBase=file:///home\r\nLinkSignText=AbCdEfGh\r\n");
  client.game.custom[0].Name = AccountId::fromText(u"player1");
  f().prize.img_chzhi[1].click();
  f().img_buyvip.click();
  service->vip().catalogue().exchange_MouseDown();
  EXPECT_THAT(opened(), IsEmpty());
  EXPECT_THAT(fake.browser.refused, IsEmpty());  // refused before it reached the browser
}

// Levels 1 to 6 have a badge; 0, 7 and -1 lie just outside and must leave the panel hidden.
TEST_F(VipTest, AVipIconShowsTheBadgeOfItsSeatsLevelOnly) {
  startWithSite();
  const struct {
    int level;
    bool shown;
  } cases[] = {{0, false}, {1, true}, {6, true}, {7, false}, {-1, false}};
  for (const auto& t : cases) {
    // Closing first gives each row a hidden panel. Without it the panel opened for level 6 would
    // still be showing when level 7 is tried, and the row could not tell a refusal from a
    // leftover.
    f().img_vipclose.click();
    client.game.Detail[2].uvip = int16_t(t.level);
    f().img_vip[2].click();
    EXPECT_EQ(f().img_vipshow.visible(), t.shown) << t.level;
    EXPECT_EQ(f().img_buyvip.visible(), t.shown) << t.level;
    EXPECT_EQ(f().img_vipclose.visible(), t.shown) << t.level;
    if (!t.shown) continue;
    // The badge pictures follow the level: level 1 shows 591 and level 6 shows 596.
    EXPECT_EQ(f().img_vipshow.picture(), 590 + t.level);
    EXPECT_EQ(f().img_buyvip.picture(), 423);
    EXPECT_EQ(f().img_vipclose.picture(), 514);
    // The badge has to lie above the icon that opened it, or the icon would cover part of the
    // panel.
    EXPECT_GT(f().img_vipshow.z(), f().img_vip[2].z());
  }
}

// Hovering swaps each button to the next picture, 423 to 424 and 514 to 515. Moving over the badge
// itself puts both back, so neither button needs a leave event.
TEST_F(VipTest, TheBadgePanelClosesAndItsButtonsComeBackOverTheBadge) {
  startWithSite();
  client.game.Detail[0].uvip = 3;
  f().img_vip[0].click();
  f().img_buyvip.mouseMove(MouseButton::None, {});
  f().img_vipclose.mouseMove(MouseButton::None, {});
  EXPECT_EQ(f().img_buyvip.picture(), 424);
  EXPECT_EQ(f().img_vipclose.picture(), 515);
  f().img_vipshow.mouseMove(MouseButton::None, {});
  EXPECT_EQ(f().img_buyvip.picture(), 423);
  EXPECT_EQ(f().img_vipclose.picture(), 514);
  f().img_vipclose.click();
  EXPECT_FALSE(f().img_vipshow.visible());
  EXPECT_FALSE(f().img_buyvip.visible());
  EXPECT_FALSE(f().img_vipclose.visible());
}

TEST_F(VipTest, TheBuyButtonOpensTheSignedMemberPageOfTheOwnAccount) {
  startWithSite();
  client.items.LoginKey = QStringLiteral("KEY123");
  // Two spaces count as a blank account, so the first click opens nothing; the second, with a real
  // name, opens one page.
  client.game.custom[0].Name = AccountId::fromText(u"  ");
  f().img_buyvip.click();
  EXPECT_THAT(opened(), IsEmpty());
  client.game.custom[0].Name = AccountId::fromText(u"player1");
  f().img_buyvip.click();
  EXPECT_EQ(f().img_buyvip.picture(), 424);
  EXPECT_THAT(opened(), ElementsAre(QStringLiteral(
                            "https://site.example/chongzhi/member.php?l=player1&z=KEY123"
                            "&m=3231b1ed19f037fcccc765e5eecfc115")));
}

// Each payment button locks itself after a click: the second click on button 1 is swallowed, yet
// button 2 still opens its own page. Moving the pointer over Pic_buy releases the lock, so the
// next click on button 1 brings the total from two to three.
TEST_F(VipTest, APaymentButtonOpensItsPageOnceUntilThePointerCrossesTheShop) {
  startWithSite();
  f().prize.img_chzhi[1].click();
  f().prize.img_chzhi[1].click();
  f().prize.img_chzhi[2].click();
  EXPECT_EQ(f().prize.img_chzhi[1].picture(), 782);
  EXPECT_EQ(f().prize.img_chzhi[2].picture(), 785);
  EXPECT_THAT(opened(), ElementsAre(QStringLiteral("https://site.example/netpay/netpaylog.php"),
                                    QStringLiteral("https://site.example/alipay")));
  f().Pic_buy.mouseMove(MouseButton::None, {});
  f().prize.img_chzhi[1].click();
  EXPECT_EQ(opened().size(), 3u);
}

// Starts the service with a usable site and gives the main window a known place, which the
// catalogue reads when it opens to work out its own position.
class CatalogueTest : public VipTest {
 protected:
  CatalogueTest() {
    startWithSite();
    client.MainForm.windowPlace = QRectF(100, 50, 1024, 768);
  }
  // The catalogue button reacts to the release of the mouse and works as a toggle, so a second
  // call closes an open catalogue.
  void open() { f().ImgJadeExch.mouseUp(MouseButton::Left, {}); }
  JadeCatalogue& catalogue() { return service->vip().catalogue(); }

  // The eight captions of the current page in slot order. Slots are numbered from 1, so element 0
  // of the result is slot 1.
  std::vector<QString> names() const {
    std::vector<QString> out;
    for (size_t k = 1; k <= 8; ++k) out.push_back(client.exchangeFrm.title1[k].caption());
    return out;
  }
};

TEST_F(CatalogueTest, OpensCentredOverTheMainWindowOnItsFirstPage) {
  open();
  ASSERT_TRUE(ex().Form.visible());
  // Half of the space left over on each side is added to the main window's corner: 100 + 252 = 352
  // and 50 + 142 = 192.
  EXPECT_EQ(ex().Form.place(), QRectF(100 + (1024 - 520) / 2.0, 50 + (768 - 484) / 2.0, 520, 484));
  EXPECT_EQ(ex().page.caption(), QStringLiteral("1/3"));
  EXPECT_EQ(names().front(), QStringLiteral("手机话费-10元"));
  EXPECT_EQ(names().back(), QStringLiteral("骏网一卡通10元"));
  // Each part of a price ends in a line break, including the last, so a price with a card takes
  // two lines and one in jade alone takes one.
  EXPECT_EQ(ex().title2[1].caption(), QStringLiteral("翡翠20000个\n"));
  EXPECT_EQ(ex().title2[2].caption(), QStringLiteral("翡翠200个\n1张手机充值卡10元\n"));
  for (size_t k = 1; k <= 8; ++k) {
    // Slots 1 to 8 of the first page show pictures 888 to 895.
    EXPECT_EQ(ex().exchangelist[k].picture(), 887 + int(k));
    EXPECT_TRUE(ex().exchangelist[k].visible());
    EXPECT_EQ(ex().exchangelist[k].place().size(), QSizeF(81, 81));
  }
  // the grid: four columns 116 px apart from x 45, two rows 155 px apart from y 80
  EXPECT_EQ(ex().exchangelist[4].place().topLeft(), QPointF(45 + 3 * 116, 80));
  // The fifth slot starts the second row, at x 45 and y 235.
  EXPECT_EQ(ex().exchangelist[5].place().topLeft(), QPointF(45, 80 + 155));
  EXPECT_EQ(ex().exchange.place(), QRectF(390, 414, 100, 30));
  EXPECT_EQ(ex().img_buyvip.place(), QRectF(30, 414, 100, 30));
}

// Paging up on page 1 stays there, and of the three steps down the last is ignored on page 3. The
// final step up must reach page 2 at once, which shows that the ignored click was not counted.
TEST_F(CatalogueTest, PagesThroughThreePagesAndStopsAtBothEnds) {
  open();
  ex().pageUp.click();
  EXPECT_EQ(ex().ExCurPage, 1);
  ex().pageDown.click();
  EXPECT_EQ(ex().page.caption(), QStringLiteral("2/3"));
  EXPECT_EQ(names().front(), QStringLiteral("手机话费-20元"));
  ex().pageDown.click();
  ex().pageDown.click();
  EXPECT_EQ(ex().page.caption(), QStringLiteral("3/3"));
  EXPECT_THAT(names(),
              ElementsAre(QStringLiteral("九阳1.5L电水壶"), QStringLiteral("TCL电话机"),
                          QStringLiteral("朗科朗盛系列闪存盘"), QStringLiteral("朗科高速优盘"),
                          QString(), QString(), QString(), QString()));
  // The last page has four goods. Its other slots must be emptied, or the pictures and prices of
  // page 2 would stay in them.
  for (size_t k = 5; k <= 8; ++k) {
    EXPECT_EQ(ex().exchangelist[k].picture(), 0) << k;
    EXPECT_TRUE(ex().exchangelist[k].image().isNull()) << k;
    EXPECT_TRUE(ex().title2[k].caption().isEmpty()) << k;
  }
  ex().pageUp.click();
  EXPECT_EQ(ex().page.caption(), QStringLiteral("2/3"));
}

// Closing keeps the page number but not the position: reopening computes the place again from the
// main window, giving 552 and 342 here.
TEST_F(CatalogueTest, ClosesAndReopensOnItsPageOverTheMovedMainWindow) {
  open();
  ex().pageDown.click();
  ex().Image_close.click();
  EXPECT_FALSE(ex().Form.visible());
  client.MainForm.windowPlace = QRectF(300, 200, 1024, 768);
  open();
  EXPECT_EQ(ex().Form.place().topLeft(), QPointF(300 + 252, 200 + 142));
  EXPECT_EQ(ex().page.caption(), QStringLiteral("2/3"));
  open();  // the button closes it too
  EXPECT_FALSE(ex().Form.visible());
}

TEST_F(CatalogueTest, ItsButtonsOpenTheExchangeAndTheMemberPages) {
  open();
  client.items.LoginKey = QStringLiteral("KEY123");
  ex().img_buyvip.mouseDown(MouseButton::Right, {});  // a blank own account: nothing
  // The exchange page carries no account, so it opens while the own name is still blank; the
  // member link has to wait for the name.
  ex().exchange.mouseDown(MouseButton::Left, {});
  client.game.custom[0].Name = AccountId::fromText(u"player1");
  ex().img_buyvip.mouseDown(MouseButton::Left, {});
  EXPECT_THAT(opened(),
              ElementsAre(QStringLiteral("https://site.example/duihuan"),
                          QStringLiteral("https://site.example/chongzhi/member.php?l=player1"
                                         "&z=KEY123&m=3231b1ed19f037fcccc765e5eecfc115")));
}

// The page buttons have no hover picture of their own: scroll shows 446 for up, 447 for down and
// 445 for neither. That is why a row names the area to hover and the control to look at
// separately.
TEST_F(CatalogueTest, HoverPicturesGoBackOverTheBackground) {
  open();
  f().ImgJadeExch.mouseMove(MouseButton::None, {});
  EXPECT_EQ(f().ImgJadeExch.picture(), 561);
  const struct {
    Control* area;
    Control* shows;
    int hover;
    int normal;
  } cases[] = {{&ex().exchange, &ex().exchange, 831, 830},
               {&ex().img_buyvip, &ex().img_buyvip, 422, 421},
               {&ex().Image_close, &ex().Image_close, 449, 448},
               {&ex().pageUp, &ex().scroll, 446, 445},
               {&ex().pageDown, &ex().scroll, 447, 445}};
  for (const auto& t : cases) {
    t.area->mouseMove(MouseButton::None, {});
    EXPECT_EQ(t.shows->picture(), t.hover);
    ex().Form.mouseMove(MouseButton::None, {});
    EXPECT_EQ(t.shows->picture(), t.normal);
    // The tag must be back at "0" along with the picture, so that the area starts out unhovered
    // again.
    EXPECT_EQ(t.area->tag(), QStringLiteral("0"));
  }
}

// The link is built on the first click and then kept. The key changes between the two clicks, and
// the second page must still carry KEY123.
TEST_F(VipTest, TheVipWindowShowsItsLevelAndOpensTheMemberLinkItBuiltOnce) {
  startWithSite();
  VipWindow& w = service->vip().window();
  FrmVipModel& m = client.FrmVip;
  w.initFrm(3);
  EXPECT_EQ(m.Background.picture(), 527);
  // Level 7 is past the last badge, and the background is still 527 after it.
  w.initFrm(7);
  EXPECT_EQ(m.Background.picture(), 527);
  EXPECT_EQ(m.ImgOpenvip.place().topLeft(), QPointF(45, 250));
  // the hall's account name, even while the own seat's is blank
  client.items.LoginUser = QStringLiteral("player1");
  client.items.LoginKey = QStringLiteral("KEY123");
  m.ImgOpenvip.click();
  client.items.LoginKey = QStringLiteral("OTHER");
  m.ImgOpenvip.click();
  const QString link = QStringLiteral(
      "https://site.example/chongzhi/member.php?l=player1&z=KEY123"
      "&m=3231b1ed19f037fcccc765e5eecfc115");
  EXPECT_THAT(opened(), ElementsAre(link, link));
  m.ImgOpenvip.mouseMove(MouseButton::None, {});
  EXPECT_EQ(m.ImgOpenvip.picture(), 524);
  m.Form.mouseMove(MouseButton::None, {});
  EXPECT_EQ(m.ImgOpenvip.picture(), 523);
  // The window is shown first, since otherwise the check after the close button would pass on a
  // form that had never been visible.
  m.Form.show();
  m.Imgclose.click();
  EXPECT_FALSE(m.Form.visible());
}

}  // namespace
}  // namespace zq
