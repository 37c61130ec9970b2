// The goods window driven by messages 85 and 86: the cells a count fills, the pages, the
// selection, the buttons, and the frames that are refused whole.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "art/art_resources.h"
#include "goods_test_support.h"
#include "items/goods/my_goods.h"
#include "items/items.h"
#include "support/client_fixture.h"

namespace zq {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// One entry of message 85: on the wire a two-byte id and a four-byte count, six bytes together.
struct Owned {
  int id;
  uint32_t count;
};

// The entry count goes in byte 16 and the entries follow from byte 17, six bytes each, low bytes
// first: {3, 1} becomes 3, 0, 1, 0, 0, 0. By default the count is the list's size; a given n
// overrides it, so a frame can claim more entries than it was handed.
NetPacket myGoodsFrame(const std::vector<Owned>& list, int n = -1) {
  NetPacket f = test::frameOf(Cmd85_MyGoods);
  f[16] = static_cast<uint8_t>(n < 0 ? int(list.size()) : n);
  size_t at = 17;
  for (const Owned& o : list) {
    f[at] = uint8_t(o.id);
    f[at + 1] = uint8_t(o.id >> 8);
    for (size_t b = 0; b < 4; ++b) f[at + 2 + b] = uint8_t(o.count >> (8 * b));
    at += 6;
  }
  return f;
}

// A single entry without a count byte, so the id is at bytes 16 and 17 and the amount at 18 to 21,
// one byte earlier than in message 85.
NetPacket goodsUpdateFrame(int id, uint32_t count) {
  NetPacket f = test::frameOf(Cmd86_GoodsUpdate);
  f[16] = uint8_t(id);
  f[17] = uint8_t(id >> 8);
  for (size_t b = 0; b < 4; ++b) f[18 + b] = uint8_t(count >> (8 * b));
  return f;
}

// Feeds whole frames to the Items service and checks both the lists in client.items and the
// controls in client.FrmGoods. The catalogue is filled in directly, without a file, before the
// window loads.
class GoodsWindowTest : public test::ClientFixture {
 protected:
  GoodsWindowTest() {
    initArtResources();
    auto owned = std::make_unique<Items>(client, [this] { ++readies; });
    // The client takes over ownership on the line after next; the object itself does not move, so
    // this plain pointer stays good for as long as the client keeps the service.
    service = owned.get();
    client.services.items = std::move(owned);
    // Goods 1..20 in the catalogue; the odd ones have a picture.
    for (int k = 1; k <= 20; ++k) {
      GoodsInfo g;
      g.GId = k;
      g.GName = QStringLiteral("goods %1").arg(k);
      g.GDes = QStringLiteral("about %1").arg(k);
      // Only goods 2 can be exchanged, and being even it has no picture either, so one click on it
      // tests both cases.
      g.GExchange = k == 2 ? 1 : 0;
      g.GHasPic = k % 2 == 1;
      if (g.GHasPic) g.GPicture = QImage(48, 48, QImage::Format_ARGB32);
      client.items.AllGoods.push_back(g);
    }
    window().Form_Load();
  }

  GoodsWindow& window() { return service->goodsWindow(); }
  FrmGoodsModel& form() { return client.FrmGoods; }
  void receive(const NetPacket& f) { service->GoodsMessage(f); }

  std::vector<int32_t> cellCounts() const {
    std::vector<int32_t> counts;
    // Index 0 of GoodsStack is not a cell, so counting starts at 1; MyGoods below is read the same
    // way.
    for (size_t k = 1; k < client.items.GoodsStack.size(); ++k)
      counts.push_back(client.items.GoodsStack[k].MGNum);
    return counts;
  }
  std::vector<int32_t> ownedIds() const {
    std::vector<int32_t> ids;
    for (size_t k = 1; k < client.items.MyGoods.size(); ++k)
      ids.push_back(client.items.MyGoods[k].MGId);
    return ids;
  }
  // The cells shown: their count labels, empty ones left out.
  QStringList shownCounts() {
    QStringList shown;
    // A page has twelve cells, numbered from 1. Index 0 of these arrays serves the details
    // instead: the large picture and the name of the selected goods.
    for (size_t k = 1; k <= 12; ++k)
      if (form().iPic1[k].visible()) shown << form().LblNum[k].caption();
    return shown;
  }

  Items* service;
  int readies = 0;
};

TEST_F(GoodsWindowTest, LargeCountsFillSeveralCells) {
  // A cell holds at most 9,999,999. For 25,000,000 two cells are full and the third gets
  // 25,000,000 - 2 * 9,999,999 = 5,000,002; an exact multiple leaves no empty cell behind.
  struct Case {
    uint32_t count;
    std::vector<int32_t> cells;
  } cases[] = {
      {25'000'000, {9'999'999, 9'999'999, 5'000'002}},
      {19'999'998, {9'999'999, 9'999'999}},
      {9'999'999, {9'999'999}},
      {10'000'000, {9'999'999, 1}},
      {1, {1}},
      {0, {}},
  };
  for (const Case& c : cases) {
    // Message 85 replaces the whole list, so the cases do not add up and the last one, with count
    // 0, leaves no cells.
    receive(myGoodsFrame({{1, c.count}}));
    EXPECT_EQ(cellCounts(), c.cells) << c.count;
  }
}

TEST_F(GoodsWindowTest, ThirteenCellsMakeTwoPages) {
  std::vector<Owned> list;
  // Each count equals its id, so the label "13" on page 2 shows which goods ended up there.
  for (int id = 1; id <= 13; ++id) list.push_back({id, uint32_t(id)});
  receive(myGoodsFrame(list));
  EXPECT_EQ(form().LblshowPage.caption(), QStringLiteral("1/2"));
  EXPECT_EQ(shownCounts().size(), 12);
  EXPECT_TRUE(form().ImgPage[0].visible());

  window().ImgPage_Click(0);  // previous on page 1: nothing
  EXPECT_EQ(form().LblshowPage.caption(), QStringLiteral("1/2"));
  window().ImgPage_Click(1);
  EXPECT_EQ(form().LblshowPage.caption(), QStringLiteral("2/2"));
  // The form's tag holds the current page as text.
  EXPECT_EQ(form().Form.tag(), QStringLiteral("2"));
  EXPECT_EQ(shownCounts(), QStringList({"13"}));
  window().ImgPage_Click(1);  // next on the last page: nothing
  EXPECT_EQ(form().LblshowPage.caption(), QStringLiteral("2/2"));

  // Goods 13 goes: the twelve left fit one page, and the redraw falls back to it.
  receive(goodsUpdateFrame(13, 0));
  // Page 2 no longer exists after the removal, so the page kept in the tag has to be lowered with
  // it.
  EXPECT_EQ(form().Form.tag(), QStringLiteral("1"));
  EXPECT_EQ(form().LblshowPage.caption(), QStringLiteral("1/1"));
}

TEST_F(GoodsWindowTest, UpdatesSetRemoveAndAddCounts) {
  receive(myGoodsFrame({{1, 5}, {2, 6}, {3, 7}, {4, 8}}));
  receive(goodsUpdateFrame(2, 0));  // the second of four goes; the order stays
  EXPECT_THAT(ownedIds(), ElementsAre(1, 3, 4));
  receive(goodsUpdateFrame(3, 70));
  // The count is set, not added: 7 becomes 70, not 77.
  EXPECT_EQ(getMyGoodsNum(client.items, 3), 70);
  receive(goodsUpdateFrame(9, 2));  // a goods not owned yet comes last
  EXPECT_THAT(ownedIds(), ElementsAre(1, 3, 4, 9));
  receive(goodsUpdateFrame(10, 0));  // not owned, count 0: no change
  EXPECT_THAT(ownedIds(), ElementsAre(1, 3, 4, 9));
  // The cells follow the order of the owned list, with goods 2 gone and goods 9 at the end.
  EXPECT_THAT(shownCounts(), ElementsAre("5", "70", "8", "2"));
}

TEST_F(GoodsWindowTest, GoodsTheCatalogueLacksAreKeptButNeverShown) {
  // The catalogue ends at 20, so id 500 has no entry in it.
  receive(myGoodsFrame({{500, 3}, {4, 1}}));
  EXPECT_THAT(ownedIds(), ElementsAre(500, 4));
  // Index 0 stands for no catalogue entry, which is why real goods are numbered from 1.
  EXPECT_EQ(client.items.MyGoods[1].MGIndex, 0);
  // The one label shown is the count of goods 4; the unknown goods takes up no visible cell.
  EXPECT_THAT(shownCounts(), ElementsAre("1"));
}

TEST_F(GoodsWindowTest, NoGoodsShowsNothing) {
  receive(myGoodsFrame({}));
  EXPECT_TRUE(shownCounts().isEmpty());
  EXPECT_TRUE(form().LblshowPage.caption().isEmpty());
  EXPECT_FALSE(form().ImgPage[0].visible());
  EXPECT_FALSE(form().ImgSelected.visible());
  EXPECT_TRUE(form().LblNum[0].caption().isEmpty());
}

TEST_F(GoodsWindowTest, MalformedFramesChangeNothing) {
  receive(myGoodsFrame({{1, 5}, {2, 6}}));
  const std::vector<int32_t> before = ownedIds();
  // The entries of message 85 start at byte 17, so 42 of them end at 17 + 42 * 6 = 269 and 43
  // would need 275. A count of 2^31 is one more than a signed 32-bit number holds. In the second
  // case the first entry is valid, so the frame has to be checked to its end before the list is
  // touched.
  struct Case {
    const char* what;
    NetPacket frame;
  } cases[] = {
      {"85 with more entries than fit", myGoodsFrame({{3, 1}}, 43)},
      {"85 with a count of 2^31", myGoodsFrame({{3, 1}, {4, 0x80000000u}})},
      {"86 with a count of 2^31 + 5", goodsUpdateFrame(1, 0x80000005u)},
  };
  for (const Case& c : cases) {
    receive(c.frame);
    EXPECT_EQ(ownedIds(), before) << c.what;
    // The ids alone would miss a wrongly accepted message 86, which changes only the count of
    // goods 1.
    EXPECT_EQ(getMyGoodsNum(client.items, 1), 5) << c.what;
  }
  // 42 entries fill the frame exactly and are taken.
  std::vector<Owned> full;
  for (int id = 1; id <= 42; ++id) full.push_back({id, 1});
  receive(myGoodsFrame(full));
  // 42 goods and the unused index 0. The ids above 20 are not in the catalogue but are kept as
  // well.
  EXPECT_EQ(client.items.MyGoods.size(), 43u);
}

TEST_F(GoodsWindowTest, SelectingACellShowsItsDetails) {
  receive(myGoodsFrame({{1, 4}, {2, 9}}));
  // The first cell is selected after the drawing.
  EXPECT_EQ(form().LblNum[0].caption(), QStringLiteral("goods 1"));
  EXPECT_EQ(form().RTBGoodsDes.caption(), QStringLiteral("about 1"));
  EXPECT_FALSE(form().LblExchange.visible());
  EXPECT_TRUE(form().ImgSelected.visible());
  // The frame starts 5 to the left of and 5 above its cell. Cell 1 is at (32, 51) and cell 2 at
  // (94, 51), so only the x value changes between the two checks.
  EXPECT_EQ(form().ImgSelected.place().topLeft(), QPointF(32 - 5, 51 - 5));
  EXPECT_EQ(form().iPic1[1].toolTip(), QStringLiteral("goods 1"));

  // Goods 2 has no picture yet: the placeholder in its cell, nothing in the large picture.
  EXPECT_EQ(form().iPic1[2].picture(), 786);
  window().iPic1_Click(2);
  EXPECT_EQ(form().LblNum[0].caption(), QStringLiteral("goods 2"));
  EXPECT_TRUE(form().LblExchange.visible());
  EXPECT_TRUE(form().iPic1[0].image().isNull());
  EXPECT_EQ(form().ImgSelected.place().topLeft(), QPointF(94 - 5, 51 - 5));

  // Clicking the selected cell again only places the frame; an empty cell does nothing.
  form().RTBGoodsDes.setCaption(QStringLiteral("kept"));
  // The marker text set just before would be overwritten if this click filled in the details
  // again.
  window().iPic1_Click(2);
  EXPECT_EQ(form().RTBGoodsDes.caption(), QStringLiteral("kept"));
  // Only two goods are owned, so cell 7 is empty.
  window().iPic1_Click(7);
  EXPECT_EQ(form().LblNum[0].caption(), QStringLiteral("goods 2"));
  // Index 0 is the large picture, not a cell that can be selected.
  window().iPic1_Click(0);
  EXPECT_EQ(form().LblNum[0].caption(), QStringLiteral("goods 2"));
}

TEST_F(GoodsWindowTest, BankOpensAndClosesTheWindowAndMessage85ShowsIt) {
  // Hidden first, so that its being visible afterwards can only come from the message.
  client.MainForm.Bank.hide();
  receive(myGoodsFrame({{1, 4}}));
  EXPECT_TRUE(client.MainForm.Bank.visible());
  EXPECT_TRUE(client.MainForm.Bank.enabled());
  // The message brings up the button only; the window waits for a click.
  EXPECT_FALSE(form().Form.visible());
  client.MainForm.Bank.click();
  EXPECT_TRUE(form().Form.visible());
  EXPECT_EQ(form().iPic1[1].toolTip(), QStringLiteral("goods 1"));
  form().Imgclose.click();
  EXPECT_FALSE(form().Form.visible());
  // The button toggles: the first click opens the window again and the second closes it.
  client.MainForm.Bank.click();
  client.MainForm.Bank.click();
  EXPECT_FALSE(form().Form.visible());
}

TEST_F(GoodsWindowTest, HoverPicturesFollowThePointer) {
  window().ImgPage_MouseMove(1);
  window().Imgclose_MouseMove();
  EXPECT_EQ(form().ImgPage[1].picture(), 643);
  EXPECT_EQ(form().Imgclose.picture(), 551);
  // Moving over the form itself is what ends a hover, so both pictures return to their plain
  // numbers, 643 to 642 and 551 to 550.
  window().Form_MouseMove();
  EXPECT_EQ(form().ImgPage[1].picture(), 642);
  EXPECT_EQ(form().Imgclose.picture(), 550);
  EXPECT_EQ(form().ImgPage[1].tag(), QStringLiteral("0"));
  // Sent through the control and not by calling the window, so this also checks that the window is
  // connected to the button.
  client.MainForm.Bank.mouseMove(MouseButton::None, {});
  EXPECT_EQ(client.MainForm.Bank.picture(), 451);
  EXPECT_TRUE(client.game.BankHover);
}

TEST_F(GoodsWindowTest, TheExchangeButtonOpensTheExchangePage) {
  client.web.WebSiteBase = QStringLiteral("https://site.example");
  form().LblExchange.click();
  EXPECT_THAT(fake.browser.opened, ElementsAre(QStringLiteral("https://site.example/duihuan")));
}

// The ready callback handed to Items in the fixture counts its calls. The clock is moved on
// between the start and the end of the show, and the end must call it exactly once.
TEST_F(GoodsWindowTest, TheJadeShowStillEndsInTheReadyMessage) {
  service->showJadeDigits();
  fake.clock.advance(2000);
  service->endJadeTaskShow();
  EXPECT_EQ(readies, 1);
}

}  // namespace
}  // namespace zq
