// The prize ranking list: request 94, reply 94 merged into the rows and the kept big prizes,
// and the texts the panel shows.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/text_codec.h"
#include "prize_test_support.h"

namespace zq {
namespace {

using test::PrizeFixture;

// Input for one record of reply 94, where a test names only the fields it cares about. The cases
// below treat a record with its own bigKind as a big prize and one left at 255 as an ordinary
// prize. Each goods pair is an id and a count.
struct Rec {
  int32_t id;
  uint8_t bigKind = 255;
  QByteArray nick = {};  // empty: the id's digits
  int32_t winTime = 0;
  std::vector<std::pair<int, int>> goods = {};
};

// Low byte first: 500 is 0x01F4, so four bytes become F4 01 00 00.
void put(NetPacket& f, int at, uint32_t v, int bytes) {
  for (int k = 0; k < bytes; ++k) f[size_t(at + k)] = uint8_t(v >> (8 * k));
}

// The record count sits at byte 18 and the records follow from 19 without gaps. A record takes 56
// bytes plus 6 for each goods entry, so four plain ones end at 19 + 4 * 56 = 243.
NetPacket reply(const std::vector<Rec>& recs, uint8_t kind = 4, uint8_t newer = 0) {
  EXPECT_LE(recs.size(), 4u) << "more records than a frame holds";
  NetPacket f = test::frameOf(94, {{16, kind}, {17, newer}, {18, int(recs.size())}});
  int r = 19;
  for (const Rec& rec : recs) {
    put(f, r, uint32_t(rec.id), 4);
    const QByteArray name = gbk::encode(QStringLiteral("大奖"));
    std::copy(name.begin(), name.end(), f.begin() + r + 4);
    put(f, r + 20, uint32_t(rec.winTime), 4);
    const QByteArray nick = rec.nick.isEmpty() ? QByteArray::number(rec.id) : rec.nick;
    // The nickname field runs from 24 to 47 of the record. A 24-byte name fills it completely,
    // with no zero byte before the number at 48.
    std::copy(nick.begin(), nick.end(), f.begin() + r + 24);
    put(f, r + 48, 7, 2);
    put(f, r + 50, 500, 4);
    f[size_t(r + 54)] = uint8_t(rec.goods.size());
    for (size_t g = 0; g < rec.goods.size(); ++g) {
      put(f, r + 55 + 6 * int(g), uint32_t(rec.goods[g].first), 2);
      put(f, r + 57 + 6 * int(g), uint32_t(rec.goods[g].second), 4);
    }
    // The big-prize kind comes after the goods, so its offset moves with their count: 55 without
    // goods, 67 with two.
    f[size_t(r + 55 + 6 * int(rec.goods.size()))] = rec.bigKind;
    r += 56 + 6 * int(rec.goods.size());
  }
  return f;
}

class RankingTest : public PrizeFixture {
 protected:
  PrizeData& d() { return client.items.prize; }
  // The rows are counted from 1, and an id of 0 stands for an empty row.
  std::vector<int32_t> rows() {
    std::vector<int32_t> ids;
    for (int i = 1; i <= 9; ++i) ids.push_back(d().prizesorts[size_t(i)].ID);
    return ids;
  }
  std::vector<int32_t> kept() {
    return {d().bigPrizeSorts[1].ID, d().bigPrizeSorts[2].ID, d().bigPrizeSorts[3].ID};
  }
  // In replies of at most four records, as many as a frame holds.
  void receive(const std::vector<Rec>& recs, uint8_t kind = 4, uint8_t newer = 0) {
    size_t from = 0;
    // The body runs at least once, so an empty list still sends one reply with a count of 0, which
    // the newer-records case needs. Nine records go out as 4, 4 and 1.
    do {
      const size_t to = std::min(recs.size(), from + 4);
      prize.messages().PrizeMessage(reply(
          {recs.begin() + std::ptrdiff_t(from), recs.begin() + std::ptrdiff_t(to)}, kind, newer));
      from = to;
    } while (from < recs.size());
  }
};

TEST_F(RankingTest, FirstOpeningAsksForTheWholeListAndTheReplyFillsTheOpenPanel) {
  queued();
  client.MainForm.prize.bt_prizesort.click();
  auto frames = queued();
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_EQ(frames[0], request94(0));
  EXPECT_TRUE(client.MainForm.Pic_prizesort.visible());
  EXPECT_TRUE(d().sortTexts.empty());

  receive({{30}, {20}, {10}});
  EXPECT_EQ(rows(), (std::vector<int32_t>{30, 20, 10, 0, 0, 0, 0, 0, 0}));
  // Six texts for each filled row; the six empty rows add none. In a row, text 0 is the time, 1
  // the nickname, 2 the prize name, 3 the 500 and 5 the 7 that reply() writes.
  ASSERT_EQ(d().sortTexts.size(), 18u);
  const auto& colours = client.match.SortColor;
  for (size_t row = 0; row < 3; ++row) {
    EXPECT_EQ(d().sortTexts[row * 6].colour, colours[row]);
    EXPECT_EQ(d().sortTexts[row * 6].top, 20.0 * double(row + 1) + 79);
  }
  EXPECT_EQ(d().sortTexts[0].text, "01-01 08:00") << "a win time of 0 at UTC+8";
  EXPECT_EQ(d().sortTexts[2].text, QStringLiteral("大奖"));
  EXPECT_EQ(d().sortTexts[3].text, "500");
  EXPECT_EQ(d().sortTexts[5].text, "7");

  // The button toggles the panel: this click closes it and the next one opens it again, now with
  // rows already present and so without a request.
  client.MainForm.prize.bt_prizesort.click();
  EXPECT_FALSE(client.MainForm.Pic_prizesort.visible());
  client.MainForm.prize.bt_prizesort.click();
  EXPECT_TRUE(queued().empty()) << "a filled list is not asked for again";
  // A reply without records but with byte 17 set leaves the rows alone and only announces newer
  // ones. The next opening then asks from 30, the highest id held, instead of from 0.
  receive({}, 4, 255);
  client.MainForm.Pic_prizesort.hide();
  client.MainForm.prize.bt_prizesort.click();
  frames = queued();
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_EQ(frames[0], request94(30)) << "newer records announced";
}

TEST_F(RankingTest, MergeKeepsTheNineNewestAndTheBigPrizesThatFallOff) {
  // The steps build on each other: each one starts from the rows and kept prizes the step before
  // it left, so their order matters.
  struct Step {
    const char* what;
    std::vector<Rec> recs;
    std::vector<int32_t> rows;
    std::vector<int32_t> kept;
  } steps[] = {
      {"nine rows, the oldest a big prize",
       {{90}, {80}, {70}, {60}, {50}, {40}, {30}, {20}, {10, 1}},
       {90, 80, 70, 60, 50, 40, 30, 20, 10},
       {0, 0, 0}},
      {"a known id changes nothing", {{50, 3}}, {90, 80, 70, 60, 50, 40, 30, 20, 10}, {0, 0, 0}},
      {"a newer one pushes the big prize to the kept rows",
       {{100}},
       {100, 90, 80, 70, 60, 50, 40, 30, 20},
       {10, 0, 0}},
      {"an older big prize of that kind takes the next empty slot",
       {{5, 1}},
       {100, 90, 80, 70, 60, 50, 40, 30, 20},
       {10, 5, 0}},
      {"one of another kind takes the last empty slot",
       {{7, 2}},
       {100, 90, 80, 70, 60, 50, 40, 30, 20},
       {10, 5, 7}},
      {"a reply of another list kind is ignored",
       {},
       {100, 90, 80, 70, 60, 50, 40, 30, 20},
       {10, 5, 7}},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    // The step without records is sent as list kind 3, the others as kind 4.
    receive(s.recs, s.recs.empty() ? 3 : 4);
    EXPECT_EQ(rows(), s.rows);
    EXPECT_EQ(kept(), s.kept);
  }
  EXPECT_EQ(d().bigPrizeNum, 3);
  // No click opened the panel in this test, so the texts are built by a direct call.
  drawPrizeSort(client.items, client.match.SortColor);
  // Rows 7..9 of the panel show the kept big prizes, rows 1..6 the newest.
  ASSERT_EQ(d().sortTexts.size(), 54u);
  // The kept prizes 10, 5 and 7 take the places of 40, 30 and 20 on the panel only; those three
  // are still in prizesorts, as the last step showed.
  const char* nicks[9] = {"100", "90", "80", "70", "60", "50", "10", "5", "7"};
  for (size_t row = 0; row < 9; ++row) EXPECT_EQ(d().sortTexts[row * 6 + 1].text, nicks[row]);
}

TEST_F(RankingTest, SameKindNewerBigPrizeReplacesItsSlot) {
  PrizeData& data = d();
  PrizeSortRec older;
  older.ID = 3;
  older.BigKind = 1;
  PrizeSortRec newer = older;
  newer.ID = 8;
  // Nine rows with ids from 100 up fill the list, so both big prizes, with ids 3 and 8, are too
  // old for a row and go straight to the kept slots.
  for (int32_t id = 100; id < 109; ++id) {
    PrizeSortRec r;
    r.ID = id;
    fillPrizeSort(data, r);
  }
  fillPrizeSort(data, older);  // older than all nine rows
  EXPECT_EQ(kept(), (std::vector<int32_t>{3, 0, 0}));
  // Kind 1 already holds a slot with the lower id 3, so 8 takes that slot over and the second
  // stays empty. The reverse order, 10 and then 5 in the merge test, uses two slots.
  fillPrizeSort(data, newer);
  EXPECT_EQ(kept(), (std::vector<int32_t>{8, 0, 0}));
}

TEST_F(RankingTest, NicknamesGoodsAndMalformedReplies) {
  client.items.AllGoods.push_back(GoodsInfo{});
  client.items.AllGoods.back().GId = 1001;
  client.items.AllGoods.back().GName = QStringLiteral("折扇");
  client.items.AllGoods.back().GUnit = QStringLiteral("把");
  // Names longer than 22 bytes are shortened and get "...". The third has 21 single bytes and a
  // two-byte character, 23 in all; a cut at 22 would split that character, so it is dropped whole.
  // Goods id 999 is not in AllGoods and adds nothing to the prize text.
  receive({{3, 255, QByteArray(24, 'a'), 0, {{1001, 2}, {999, 1}}},
           {2, 255, QByteArray(22, 'b')},
           {1, 255, QByteArray(21, 'c') + QByteArray("\xb4\xf3", 2)}});
  EXPECT_EQ(d().prizesorts[1].NickName, QString(22, u'a') + "...");
  EXPECT_EQ(d().prizesorts[2].NickName, QString(22, u'b'));
  EXPECT_EQ(d().prizesorts[3].NickName, QString(21, u'c') + "...")
      << "a double-byte character must start by the 21st byte";
  EXPECT_EQ(getPrizeText(client.items, d().prizesorts[1]), QStringLiteral("折扇2把 "));

  // Records that run past the frame are not read; the whole ones before them are.
  NetPacket f = reply({{50}, {40}});
  f[18] = 200;
  prize.messages().PrizeMessage(f);
  EXPECT_EQ(d().prizesorts[1].ID, 50);
  NetPacket bad = reply({{60}});
  // Byte 3 of the id is its highest: 60 becomes 0x8000003C, which is negative as a signed 32-bit
  // number. The record is dropped, so 50 stays on top.
  bad[19 + 3] = 0x80;  // an id above 2^31-1
  prize.messages().PrizeMessage(bad);
  EXPECT_EQ(d().prizesorts[1].ID, 50);
  NetPacket manyGoods = reply({{70}});
  // 255 entries of 6 bytes would need 1530 bytes, so the record has no readable end and is dropped
  // whole, although its id is good.
  manyGoods[19 + 54] = 255;  // goods entries past the frame's end
  prize.messages().PrizeMessage(manyGoods);
  EXPECT_EQ(d().prizesorts[1].ID, 50);
}

TEST_F(RankingTest, EscClosesThePanel) {
  client.MainForm.prize.bt_prizesort.click();
  client.MainForm.Pic_prizesort.keyDown(27, 0);
  EXPECT_FALSE(client.MainForm.Pic_prizesort.visible());
}

}  // namespace
}  // namespace zq
