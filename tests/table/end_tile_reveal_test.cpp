// After a won hand, a click turns over another seat's concealed-kong tile or a wall tile left
// at the hand's end; the wall tiles go to a reveal row of their own.
#include "table/hand_table_fixture.h"

namespace zq::test {
namespace {

class EndTileReveal : public HandTable {
 protected:
  EndTileReveal() {
    GameData& g = client.game;
    g.ReconnectFlag = true;
    g.Oper_Mode = 1;
    g.CanDaPai = false;
    g.Winner = 1;
    // Every wall image at a place of its own, face down, the tile size of the wall.
    for (int i = 0; i < kTileCount; ++i) {
      placeTile(i, 10 + 6 * i, 20 + 3 * i, px(36), px(50));
      ShowPai(client.pictures, client.pics, client.MainForm.MJ_Image, i, wallBack(i / 34));
    }
  }

  // The wall's end tiles as the first reveal message leaves them.
  void listEndTiles(int16_t head, int16_t tail, std::array<int16_t, 5> codes) {
    GameData& g = client.game;
    g.WallHead = head;
    g.WallTail = tail;
    g.EndPai = codes;
    g.EndPaiNum = 0;
    for (int16_t c : codes) g.EndPaiNum += c != 0;
    g.EndPaiPos[0] = tail;
    g.EndPaiPos[1] = WallIndex(tail % 2 == 0 ? tail + 1 : tail - 3);
    for (int i = 2; i < g.EndPaiNum; ++i) g.EndPaiPos[size_t(i)] = WallIndex(head + i - 2);
  }

  void click(int i) {
    hand->MainForm_MJ_Image_MouseDown(static_cast<int16_t>(i), MouseButton::Left);
  }

  QRectF rowPlace(int v) const {
    return QRectF((400 + 45 * v) * s(), 340 * s(), 45 * s(), 60 * s());
  }

  std::vector<QRectF> places() {
    std::vector<QRectF> out;
    for (const Control& t : client.MainForm.MJ_Image) out.push_back(t.place());
    return out;
  }
  std::vector<int> pictures() {
    std::vector<int> out;
    for (int i = 0; i < kTileCount; ++i) out.push_back(tilePicture(i));
    return out;
  }
};

INSTANTIATE_TEST_SUITE_P(Scales, EndTileReveal, ::testing::ValuesIn(kScales));

TEST_P(EndTileReveal, EachWallEndTileTurnsOverOnceIntoItsPlaceInTheRow) {
  GameData& g = client.game;
  const std::array<int16_t, 5> codes = {0x12, 0x29, 0x45, 0x81, 0x17};
  listEndTiles(20, 50, codes);  // images 50, 51 at the tail; 20, 21, 22 at the head
  const int images[] = {50, 51, 20, 21, 22};
  for (int v = 0; v < 5; ++v) {
    SCOPED_TRACE(v);
    click(images[v]);
    EXPECT_EQ(tilePicture(images[v]), PaiPic(0, codes[size_t(v)]));
    expectPlace(tile(images[v]), rowPlace(v));
    EXPECT_EQ(g.EndPaiPos[size_t(v)], -1);
  }
  // Once only: a second click leaves the tile where it was put.
  tile(21).move(1, 2);
  click(21);
  EXPECT_EQ(tile(21).Left(), 1);
  EXPECT_TRUE(fatal().empty());
}

TEST_P(EndTileReveal, TheTileLeftInAStackDropsIntoThePlaceOfTheOneTurnedOver) {
  struct Case {
    const char* what;
    int16_t head, tail;
    std::vector<int> before;  // clicked first, no check
    int clicked;
    int dropped;  // the image moved into the clicked one's place, -1 none
    bool toBack;
  };
  const Case cases[] = {
      {"tail even, its odd partner", 20, 50, {}, 51, 50, false},
      {"tail even on the top wall", 20, 70, {}, 71, 70, true},
      {"tail even, itself", 20, 50, {}, 50, -1, false},
      {"tail even, partner after the tail", 20, 50, {50}, 51, -1, false},
      {"tail odd", 20, 51, {}, 51, -1, false},
      {"tail odd, its even partner", 20, 51, {}, 48, -1, false},
      {"head's odd tile", 20, 50, {}, 21, 20, false},
      {"head's odd tile on the top wall", 68, 50, {}, 69, 68, true},
      {"head's odd tile after the head", 20, 50, {20}, 21, -1, false},
      {"head's even tile", 20, 50, {}, 22, -1, false},
      {"tail odd, head's odd tile", 21, 51, {}, 23, 22, false},
      {"the head itself", 21, 51, {}, 21, -1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (int i = 0; i < kTileCount; ++i) placeTile(i, 10 + 6 * i, 20 + 3 * i, px(36), px(50));
    listEndTiles(c.head, c.tail, {0x12, 0x29, 0x45, 0x81, 0x17});
    for (int b : c.before) click(b);
    const std::vector<QRectF> before = places();
    const int zDropped = c.dropped >= 0 ? tile(c.dropped).z() : 0;

    click(c.clicked);

    for (int i = 0; i < kTileCount; ++i) {
      if (i == c.clicked) continue;
      if (i == c.dropped) {
        EXPECT_EQ(tile(i).place().topLeft(), before[size_t(c.clicked)].topLeft()) << i;
        EXPECT_EQ(tile(i).place().size(), before[size_t(i)].size()) << i;
        if (c.toBack) {
          EXPECT_LT(tile(i).z(), zDropped);
        } else {
          EXPECT_EQ(tile(i).z(), zDropped);
        }
      } else {
        EXPECT_EQ(tile(i).place(), before[size_t(i)]) << i;
      }
    }
  }
}

TEST_P(EndTileReveal, AnotherSeatsKongTileShowsItsFaceInTheOwnersViewOnce) {
  GameData& g = client.game;
  g.GangRecNum = 2;
  g.GangRecInd[0] = 90;
  g.GangRecPai[0] = 0x25;
  g.GangRecSeat[0] = 2;
  g.GangRecInd[1] = 100;
  g.GangRecPai[1] = 0x17;
  g.GangRecSeat[1] = 3;
  const QRectF place = tile(100).place();

  click(100);
  EXPECT_EQ(tilePicture(100), PaiPic(3, 0x17));
  EXPECT_EQ(tile(100).place(), place);  // it stays in its meld
  EXPECT_EQ(g.GangRecInd[1], -1);
  EXPECT_EQ(g.GangRecInd[0], 90);

  ShowPai(client.pictures, client.pics, client.MainForm.MJ_Image, 100, 116);
  click(100);
  EXPECT_EQ(tilePicture(100), 116);
}

TEST_P(EndTileReveal, NothingTurnsOverWithoutAWinnerOrWhileTheClickIsRefused) {
  GameData& g = client.game;
  listEndTiles(20, 50, {0x12, 0x29, 0x45, 0x81, 0x17});
  g.GangRecNum = 1;
  g.GangRecInd[0] = 90;
  g.GangRecPai[0] = 0x25;
  g.GangRecSeat[0] = 2;
  const auto listed = g.EndPaiPos;
  const std::vector<QRectF> placesBefore = places();
  const std::vector<int> picturesBefore = pictures();

  const std::function<void()> refusals[] = {
      [&] { g.Winner = -1; },
      [&] { g.Oper_Mode = 3; },
      [&] { g.ReconnectFlag = false; },
  };
  for (const auto& refuse : refusals) {
    g.Winner = 1;
    g.Oper_Mode = 1;
    g.ReconnectFlag = true;
    refuse();
    for (int i : {50, 51, 20, 21, 22, 90}) click(i);
    EXPECT_EQ(places(), placesBefore);
    EXPECT_EQ(pictures(), picturesBefore);
    EXPECT_EQ(g.EndPaiPos, listed);
    EXPECT_EQ(g.GangRecInd[0], 90);
  }

  // A winner, but an image that is neither listed nor a kong tile.
  g.Winner = 1;
  g.Oper_Mode = 1;
  g.ReconnectFlag = true;
  click(23);
  EXPECT_EQ(places(), placesBefore);
  EXPECT_EQ(pictures(), picturesBefore);
}

}  // namespace
}  // namespace zq::test
