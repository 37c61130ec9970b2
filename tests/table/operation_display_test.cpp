// Every seat's confirmed operation on the table: the other seats' melds at both scales, the
// pung's covered tile, the own melds and counters, the bubble, word and voice of another seat,
// the win, the closing restacking passes and broken tables.
#include "table/claims/operation_display.h"

#include <functional>
#include <vector>

#include "common/voice_file.h"
#include "core/claim_bar.h"
#include "table/claims/operation_requests.h"
#include "table/hand_table_fixture.h"

namespace zq::test {
namespace {

using ::testing::_;
using ::testing::InSequence;

constexpr double kTol = 1e-9;

void expectNear(const Control& c, QRectF want, const char* what = "") {
  EXPECT_NEAR(c.Left(), want.left(), kTol) << what;
  EXPECT_NEAR(c.Top(), want.top(), kTol) << what;
  EXPECT_NEAR(c.Width(), want.width(), kTol) << what;
  EXPECT_NEAR(c.Height(), want.height(), kTol) << what;
}

class OperationDisplay : public HandTable {
 protected:
  static constexpr int kDiscardImage = 100;
  static constexpr int kWallBack[kSeatCount] = {8, 44, 80, 116};

  OperationDisplay() {
    // Voice codes differ by seat, so each seat's voice file has its own name.
    const char* roles[kSeatCount] = {"10", "11", "12", "13"};
    for (int v = 0; v < kSeatCount; ++v) {
      UserInfo& d = client.game.Detail[size_t(v)];
      d.udialect = QStringLiteral("27");
      d.urole = QString::fromLatin1(roles[v]);
      d.usex = 1;
      d.uage = 3;
    }
    client.sound.SoundFile[Sound_DaPai] = QStringLiteral("/music/dapai.wav");
    client.sound.VoiceFolder = QStringLiteral("/voices/");
    // The opposite seat's avatar, which its bubble is placed by.
    client.MainForm.Tou[2].setPlace(QRectF(600, 20, 60, 60));
  }

  int small() const { return s() == 1.0 ? 0 : 1; }

  // Images of the concealed tiles of view v: slot 4 + i shows image firstImage(v) + i.
  static int firstImage(int v) { return 20 * v; }

  // Another seat holding 13 tiles in slots 4..16. Slot 6's image (the third standing tile) and
  // slot 16's (the last) stand at fixed places, to see where the third goes.
  void holdOther(int v) {
    seat(v).PaiNum = 13;
    for (int i = 0; i < 13; ++i) {
      const int16_t ind = static_cast<int16_t>(firstImage(v) + i);
      seat(v).mj[size_t(4 + i)] = {PaiTyp_Concealed, 0, ind};
      tile(ind).show();
    }
    placeTile(firstImage(v) + 2, 500, 300, 10, 20);
    placeTile(firstImage(v) + 12, 40, 400, 10, 20);
  }

  // The own seat holding `codes` in slots 4.., each standing at its slot.
  void holdOwn(const std::vector<int16_t>& codes) {
    GameData& g = client.game;
    setTileSize(g, TileSet::Standing, 0);
    seat(0).PaiNum = static_cast<int16_t>(codes.size());
    for (size_t i = 0; i < codes.size(); ++i) {
      const int16_t ind = static_cast<int16_t>(80 + i);
      seat(0).mj[4 + i] = {PaiTyp_Concealed, codes[i], ind};
      tile(ind).setPlace(handSlotRect(g, 0, int(4 + i)));
      ShowPai(client.pictures, client.pics, client.MainForm.MJ_Image, ind,
              kOwnStanding + PaiPic(0, codes[i]));
    }
  }

  // The discard on offer from view `from`, lying in the centre.
  void discard(int from, int16_t code) {
    GameData& g = client.game;
    g.OutPai = code;
    g.OutPaiInd = kDiscardImage;
    g.OutSt = static_cast<uint8_t>(from);
    placeTile(kDiscardImage, 490, 360, 36, 50);
    tile(kDiscardImage).show();
  }

  void operate(int code, int view, std::array<int16_t, 3> p) {
    DoOperate(client, static_cast<int16_t>(code), static_cast<uint8_t>(kViewSeat[view]), p);
  }

  std::vector<QRectF> allPlaces() {
    std::vector<QRectF> out;
    for (const Control& t : client.MainForm.MJ_Image) out.push_back(t.place());
    return out;
  }

  Control& bubble(int view) { return client.MainForm.Speak[size_t(view - 1)]; }
  Control& words() { return client.MainForm.Words; }
  int wordShown() { return client.MainForm.Words.picture(); }
};

INSTANTIATE_TEST_SUITE_P(Scales, OperationDisplay, ::testing::ValuesIn(kScales));

// --- other seats' chow and pung

// Reference places worked out by hand from the hand origins of the fixture (left 120, 120;
// opposite 700, 40; right 930, 600 reference pixels) and the meld sizes (45 x 35, 34 x 40,
// 45 x 35, rounded at 0.78125 to 35 x 27, 27 x 31, 35 x 27), for the first meld (slots 2..4).
struct MeldPlaces {
  QRectF tiles[3];  // slots 2, 3, 4
  QRectF apart;     // the third standing tile, moved to slot 17
};

const MeldPlaces kMeldPlaces[2][kSeatCount] = {
    {
        {},
        {{{100, 174, 45, 35}, {95, 192, 45, 35}, {90, 210, 45, 35}}, {35, 429.25, 10, 20}},
        {{{564, 40, 34, 40}, {530, 40, 34, 40}, {496, 40, 34, 40}}, {77.8, 300, 10, 20}},
        {{{900, 528, 45, 35}, {895, 510, 45, 35}, {890, 492, 45, 35}}, {35, 370.75, 10, 20}},
    },
    {
        {},
        {{{78.375, 135.15625, 35, 27}, {74.46875, 148.875, 35, 27}, {70.5625, 162.59375, 35, 27}},
         {36.09375, 422.75, 10, 20}},
        {{{439, 31, 27, 31}, {412, 31, 27, 31}, {385, 31, 27, 31}}, {52.9, 300, 10, 20}},
        {{{703.5625, 414.125, 35, 27}, {699.65625, 400.40625, 35, 27}, {695.75, 386.6875, 35, 27}},
         {36.09375, 377.25, 10, 20}},
    },
};

TEST_P(OperationDisplay, AnotherSeatsChowLiesInItsViewAndItsThirdTileStandsApart) {
  for (int v = 1; v < kSeatCount; ++v) {
    SCOPED_TRACE(testing::Message() << "view " << v);
    newHand(60);
    holdOther(v);
    discard((v + 1) % 4, 0x43);  // a chow takes the discard of the seat at the claimer's left
    const int first = firstImage(v);
    const int zBefore = tile(first).z();
    operate(Oper_Chow, v, {0x41, 0x42, 0x43});

    const MeldPlaces& want = kMeldPlaces[small()][v];
    const int images[3] = {first, first + 1, kDiscardImage};
    const int16_t faces[3] = {0x41, 0x42, 0x43};
    for (int i = 0; i < 3; ++i) {
      expectNear(tile(images[i]), want.tiles[i], "meld tile");
      EXPECT_EQ(tilePicture(images[i]), PaiPic(v, faces[i])) << i;
      EXPECT_TRUE(tile(images[i]).visible()) << i;
      EXPECT_EQ(seat(v).mj[size_t(2 + i)].ind, images[i]) << i;
    }
    expectNear(tile(first + 2), want.apart, "third tile");
    // The chow keeps the kinds the slots had; the third standing tile is now the last one.
    EXPECT_EQ(seat(v).mj[2].typ, PaiTyp_Concealed);
    EXPECT_EQ(seat(v).mj[17].ind, first + 2);
    EXPECT_EQ(seat(v).MJ_p, 7);
    EXPECT_EQ(seat(v).PaiStart, 7);
    EXPECT_EQ(seat(v).PaiNum, 11);

    // Stacking: the left seat's meld tiles each to the front, its standing tiles in front of
    // them; the right seat's each to the back, its standing tiles behind them; the opposite
    // seat's stay.
    const int z0 = tile(images[0]).z(), z1 = tile(images[1]).z(), z2 = tile(images[2]).z();
    const int zHand = tile(first + 3).z();
    if (v == 1) {
      EXPECT_LT(z0, z1);
      EXPECT_LT(z1, z2);
      EXPECT_LT(z2, zHand);
      EXPECT_LT(tile(first + 3).z(), tile(first + 4).z());
    } else if (v == 3) {
      EXPECT_GT(z0, z1);
      EXPECT_GT(z1, z2);
      EXPECT_GT(z2, zHand);
      EXPECT_GT(tile(first + 3).z(), tile(first + 4).z());
    } else {
      EXPECT_EQ(z0, zBefore);
    }
  }
  EXPECT_TRUE(fatal().empty());
}

TEST_P(OperationDisplay, AnotherSeatsPungCoversTheTileTowardTheDiscarder) {
  struct Case {
    int view;
    int from;     // the discarder's view
    int covered;  // the meld slot that lies face down
  };
  const Case cases[] = {
      {1, 2, 2}, {1, 3, 3}, {1, 0, 4},  // the left seat's left, opposite, right
      {2, 3, 2}, {2, 0, 3}, {2, 1, 4},  // the opposite seat's
      {3, 0, 2}, {3, 1, 3}, {3, 2, 4},  // the right seat's
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "view " << c.view << " from " << c.from);
    newHand(60);
    holdOther(c.view);
    discard(c.from, 0x25);
    operate(Oper_Pung, c.view, {0x25, 0x25, 0x25});
    const MeldPlaces& want = kMeldPlaces[small()][c.view];
    for (int k = 2; k <= 4; ++k) {
      const PaiSlot& slot = seat(c.view).mj[size_t(k)];
      EXPECT_EQ(slot.typ, PaiTyp_Pung) << k;
      EXPECT_EQ(slot.Value, 0x25) << k;
      expectNear(tile(slot.ind), want.tiles[k - 2], "pung tile");
      const int pic = k == c.covered ? kWallBack[c.view] : PaiPic(c.view, 0x25);
      EXPECT_EQ(tilePicture(slot.ind), pic) << k;
    }
    EXPECT_EQ(seat(c.view).mj[4].ind, kDiscardImage);
    EXPECT_EQ(seat(c.view).PaiNum, 11);
    EXPECT_EQ(seat(c.view).PaiStart, 7);
    EXPECT_EQ(seat(c.view).MJ_p, 7);
  }
  EXPECT_TRUE(fatal().empty());
}

TEST_P(OperationDisplay, APungWithTheWildTileShowsAndStoresEachTileOfTheMessage) {
  holdOther(2);
  discard(1, 0x87);  // from the opposite seat's right: its right-most tile lies face down
  client.game.WildTile = 0x17;
  operate(Oper_Pung, 2, {0x17, 0x87, 0x87});
  const int16_t values[3] = {0x17, 0x87, 0x87};
  const int pictures[3] = {PaiPic(2, 0x17), PaiPic(2, 0x87), kWallBack[2]};
  for (int i = 0; i < 3; ++i) {
    const PaiSlot& slot = seat(2).mj[size_t(2 + i)];
    EXPECT_EQ(slot.Value, values[i]) << i;
    EXPECT_EQ(tilePicture(slot.ind), pictures[i]) << i;
  }
}

TEST_P(OperationDisplay, AnotherSeatsSecondMeldFollowsTheFirst) {
  holdOther(1);
  discard(2, 0x43);
  operate(Oper_Chow, 1, {0x41, 0x42, 0x43});
  seat(1).PaiNum = 10;  // its discard, the tile that stood apart
  discard(2, 0x29);
  placeTile(kDiscardImage + 1, 490, 360, 36, 50);
  client.game.OutPaiInd = kDiscardImage + 1;
  operate(Oper_Pung, 1, {0x29, 0x29, 0x29});
  // Slots 5..7, one meld pitch on: the images of the old slots 7 and 8 and the discard.
  const double s = this->s();
  const double x = px(120), y = px(120), h = px(35);
  const int images[3] = {firstImage(1) + 3, firstImage(1) + 4, kDiscardImage + 1};
  for (int i = 0; i < 3; ++i) {
    const int k = 5 + i;
    expectNear(tile(images[i]), QRectF(x - 5 * s * (k + 2), y + (h - 17 * s) * (k + 1), px(45), h),
               "meld 2");
  }
  EXPECT_EQ(seat(1).MJ_p, 10);
  EXPECT_EQ(seat(1).PaiStart, 10);
  EXPECT_EQ(seat(1).PaiNum, 8);
  EXPECT_TRUE(fatal().empty());
}

// --- the own seat's chow and pung, through the own meld display

TEST_P(OperationDisplay, OwnChowLaysTheMeldAndMovesTheCounters) {
  const std::vector<int16_t> hand = {0x11, 0x15, 0x41, 0x23, 0x24, 0x42, 0x87,
                                     0x88, 0x89, 0x29, 0x29, 0x17, 0x16};
  holdOwn(hand);
  discard(1, 0x43);
  client.game.cindex[0] = 6;
  client.game.cindex[1] = 9;
  Send_Chi(client, 6, 9);
  operate(Oper_Chow, 0, {0x41, 0x42, 0x43});

  // Slots 1..3 in columns 4..6 of the meld pitch (45 - 2 reference pixels, 33.4375 small).
  const double meld[2][3] = {{322, 365, 408}, {250.75, 284.1875, 317.625}};
  const QSizeF lying[2] = {{45, 60}, {35, 47}};
  const double y = px(660);
  const int images[3] = {82, 85, kDiscardImage};
  const int16_t faces[3] = {0x41, 0x42, 0x43};
  for (int i = 0; i < 3; ++i) {
    expectNear(tile(images[i]), QRectF(QPointF(meld[small()][i], y), lying[small()]), "meld");
    EXPECT_EQ(tilePicture(images[i]), PaiPic(0, faces[i])) << i;
    EXPECT_EQ(seat(0).mj[size_t(1 + i)].ind, images[i]) << i;
  }
  EXPECT_EQ(seat(0).PaiStart, 7);
  EXPECT_EQ(seat(0).PaiNum, 11);
  EXPECT_EQ(seat(0).MJ_p, 6);
  // The rest closes up in its order, each tile at its standing place.
  const int16_t rest[] = {0x11, 0x15, 0x23, 0x24, 0x87, 0x88, 0x89, 0x29, 0x29, 0x17, 0x16};
  const double x = px(150), w = px(48);
  for (int k = 7; k <= 17; ++k) {
    const PaiSlot& slot = seat(0).mj[size_t(k)];
    EXPECT_EQ(slot.Value, rest[k - 7]) << k;
    expectNear(tile(slot.ind), QRectF(x + w * k, y, w, px(78)), "standing");
  }
  EXPECT_EQ(client.game.PaiW[0], px(48));
  EXPECT_FALSE(bubble(1).visible() || bubble(2).visible() || bubble(3).visible());
  EXPECT_TRUE(fatal().empty());
}

TEST_P(OperationDisplay, OwnPungFromOppositeCoversTheMiddleTileAndMovesTheCounters) {
  const std::vector<int16_t> hand = {0x11, 0x15, 0x41, 0x23, 0x25, 0x25, 0x87,
                                     0x88, 0x89, 0x29, 0x29, 0x17, 0x16};
  holdOwn(hand);
  discard(2, 0x25);
  Send_Peng(client, 0x25);
  operate(Oper_Pung, 0, {0x25, 0x25, 0x25});

  const double meld[2][3] = {{322, 365, 408}, {250.75, 284.1875, 317.625}};
  const QSizeF lying[2] = {{45, 60}, {35, 47}};
  const int images[3] = {84, 85, kDiscardImage};
  const int pictures[3] = {PaiPic(0, 0x25), kWallBack[0], PaiPic(0, 0x25)};
  for (int i = 0; i < 3; ++i) {
    expectNear(tile(images[i]), QRectF(QPointF(meld[small()][i], px(660)), lying[small()]), "");
    EXPECT_EQ(tilePicture(images[i]), pictures[i]) << i;
  }
  EXPECT_EQ(seat(0).PaiStart, 7);
  EXPECT_EQ(seat(0).PaiNum, 11);
  EXPECT_EQ(seat(0).MJ_p, 6);
  const int16_t restImages[] = {80, 81, 82, 83, 86, 87, 88, 89, 90, 91, 92};
  for (int k = 7; k <= 17; ++k) EXPECT_EQ(seat(0).mj[size_t(k)].ind, restImages[k - 7]) << k;
  EXPECT_TRUE(fatal().empty());
}

// --- bubble, word and voice

TEST_P(OperationDisplay, AnotherSeatsOperationShowsItsWordInItsBubble) {
  const QRectF bubbles[2][kSeatCount] = {
      {{}, {130, 280, 81, 81}, {698, 148, 81, 81}, {720, 280, 81, 81}},
      {{},
       {101.5625, 218.75, 63.28125, 63.28125},
       {687.0625, 130.5, 63.28125, 63.28125},
       {562.5, 218.75, 63.28125, 63.28125}},
  };
  const QRectF wordPlaces[2][kSeatCount] = {
      {{}, {143.77, 299.44, 135, 81}, {711.77, 167.44, 115, 83}, {733.77, 299.44, 135, 81}},
      {{},
       {112.3203125, 233.9375, 105.46875, 63.28125},
       {697.8203125, 145.6875, 89.84375, 64.84375},
       {573.2578125, 233.9375, 105.46875, 63.28125}},
  };
  struct Code {
    int code;
    int word;  // column of the bubble words
  };
  const Code codes[] = {{Oper_Chow, 0},        {Oper_Pung, 1},
                        {Oper_ExposedKong, 2}, {Oper_ConcealedKong, 2},
                        {Oper_OneTileKong, 2}, {Oper_SecondOneTileKong, 2},
                        {Oper_Win, 7}};
  for (int v = 1; v < kSeatCount; ++v) {
    for (const Code& c : codes) {
      SCOPED_TRACE(testing::Message() << "view " << v << " code " << c.code);
      newHand(60);
      holdOther(v);
      discard((v + 1) % 4, 0x13);
      for (Control& b : client.MainForm.Speak) b.show();
      client.link.timers.SpeakTick = 25;
      operate(c.code, v, {0x13, 0x13, 0x13});

      EXPECT_EQ(wordShown(), client.pics.BubblePicID[size_t(v)][size_t(c.word)]);
      expectNear(bubble(v), bubbles[small()][v], "bubble");
      expectNear(words(), wordPlaces[small()][v], "word");
      EXPECT_TRUE(bubble(v).visible());
      EXPECT_TRUE(words().visible());
      for (int o = 1; o < kSeatCount; ++o) {
        if (o != v) {
          EXPECT_FALSE(bubble(o).visible()) << o;
        }
      }
      // The word over its bubble, both over the table's tiles.
      EXPECT_GT(words().z(), bubble(v).z());
      for (const Control& t : client.MainForm.MJ_Image) EXPECT_GT(bubble(v).z(), t.z());
      EXPECT_TRUE(client.link.timers.SpeakFlg);
      EXPECT_EQ(client.link.timers.SpeakTick, 0);
      EXPECT_EQ(client.game.SpeakIndex, v - 1);
    }
  }
}

TEST_P(OperationDisplay, AnotherSeatsCallIsSpokenInItsVoiceAfterTheEffect) {
  struct Code {
    int code;
    const char* suffix;
  };
  const Code codes[] = {{Oper_Chow, "01"},        {Oper_Pung, "02"},
                        {Oper_ExposedKong, "03"}, {Oper_ConcealedKong, "03"},
                        {Oper_OneTileKong, "03"}, {Oper_SecondOneTileKong, "03"},
                        {Oper_Win, "04"}};
  const char* voices[kSeatCount] = {"", "v27111", "v27121", "v27131"};
  client.sound.SoundOn = true;
  for (int v = 1; v < kSeatCount; ++v) {
    for (const Code& c : codes) {
      SCOPED_TRACE(testing::Message() << "view " << v << " code " << c.code);
      newHand(60);
      holdOther(v);
      discard((v + 1) % 4, 0x13);
      const QString voice = QStringLiteral("/voices/%1%2.wav")
                                .arg(QString::fromLatin1(voices[v]) + QStringLiteral("3"),
                                     QString::fromLatin1(c.suffix));
      ::testing::Mock::VerifyAndClearExpectations(sound);
      {
        InSequence order;
        EXPECT_CALL(*sound, PlaySoundbyFile(QStringLiteral("/music/dapai.wav"), false));
        EXPECT_CALL(*sound, PlaySoundbyFile(voice, false));
        EXPECT_CALL(*sound, SetWavVolume(kFullVolume));
      }
      operate(c.code, v, {0x13, 0x13, 0x13});
    }
  }
}

TEST_P(OperationDisplay, SoundOffOrAVoiceWithoutAFileStillShowsTheBubble) {
  holdOther(3);
  discard(0, 0x13);
  EXPECT_CALL(*sound, PlaySoundbyFile(_, _)).Times(0);
  EXPECT_CALL(*sound, SetWavVolume(_)).Times(0);
  operate(Oper_Pung, 3, {0x13, 0x13, 0x13});
  EXPECT_TRUE(bubble(3).visible());
  EXPECT_EQ(wordShown(), client.pics.BubblePicID[3][1]);
  ::testing::Mock::VerifyAndClearExpectations(sound);

  // Voice codes from the server that are no digits name no file: the effect plays alone.
  client.sound.SoundOn = true;
  client.game.Detail[1].urole = QStringLiteral("../x");
  newHand(60);
  holdOther(1);
  discard(2, 0x13);
  EXPECT_CALL(*sound, PlaySoundbyFile(QStringLiteral("/music/dapai.wav"), false));
  EXPECT_CALL(*sound, SetWavVolume(_)).Times(0);
  operate(Oper_Chow, 1, {0x11, 0x12, 0x13});
  EXPECT_TRUE(bubble(1).visible());
  EXPECT_EQ(wordShown(), client.pics.BubblePicID[1][0]);
}

TEST_P(OperationDisplay, AnOperationCodeWithoutAWordShowsNothingButStillRestacks) {
  for (int code : {0, int(Oper_Pass), 2, 512}) {
    SCOPED_TRACE(code);
    newHand(60);
    holdOther(1);
    discard(2, 0x13);
    client.sound.SoundOn = true;
    client.LoadResPic(words(), client.pics.BubblePicID[2][1]);  // a word left from before
    words().hide();
    bubble(1).hide();
    bubble(2).show();
    const std::vector<QRectF> before = allPlaces();
    ::testing::Mock::VerifyAndClearExpectations(sound);
    EXPECT_CALL(*sound, PlaySoundbyFile(QStringLiteral("/music/dapai.wav"), false));
    EXPECT_CALL(*sound, SetWavVolume(_)).Times(0);
    tile(firstImage(1) + 5).bringToFront();
    operate(code, 1, {0, 0, 0});

    EXPECT_EQ(wordShown(), client.pics.BubblePicID[2][1]);
    EXPECT_FALSE(words().visible());
    EXPECT_FALSE(bubble(1).visible());
    EXPECT_FALSE(bubble(2).visible());
    EXPECT_TRUE(client.link.timers.SpeakFlg);
    EXPECT_EQ(client.game.SpeakIndex, 0);
    EXPECT_EQ(allPlaces(), before);
    EXPECT_EQ(seat(1).PaiNum, 13);
    // The left seat's standing tiles brought to the front again, in slot order.
    for (int i = 0; i + 1 < 13; ++i)
      EXPECT_LT(tile(firstImage(1) + i).z(), tile(firstImage(1) + i + 1).z()) << i;
  }
  EXPECT_TRUE(fatal().empty());
}

TEST_P(OperationDisplay, TheOwnOperationsShowNoBubbleAndPlayNothing) {
  const std::vector<int16_t> hand = {0x11, 0x15, 0x41, 0x23, 0x25, 0x25, 0x87,
                                     0x88, 0x89, 0x29, 0x29, 0x17, 0x16};
  client.sound.SoundOn = true;
  EXPECT_CALL(*sound, PlaySoundbyFile(_, _)).Times(0);
  EXPECT_CALL(*sound, SetWavVolume(_)).Times(0);
  for (int code : {Oper_Pung, Oper_Win}) {
    newHand(60);
    holdOwn(hand);
    discard(2, 0x25);
    if (code == Oper_Pung) Send_Peng(client, 0x25);
    client.link.timers.SpeakFlg = false;
    client.game.SpeakIndex = 1;
    operate(code, 0, {0x25, 0x25, 0x25});
    EXPECT_FALSE(client.link.timers.SpeakFlg);
    EXPECT_EQ(client.game.SpeakIndex, 1);
    EXPECT_FALSE(words().visible());
    for (int v = 1; v < kSeatCount; ++v) EXPECT_FALSE(bubble(v).visible()) << v;
  }
}

TEST_P(OperationDisplay, ASecondOperationWithinTwoSecondsTakesTheWordAndTheTickHidesIt) {
  holdOther(1);
  holdOther(3);
  discard(2, 0x13);
  operate(Oper_Pung, 1, {0x13, 0x13, 0x13});
  discard(2, 0x36);
  placeTile(kDiscardImage + 1, 490, 360, 36, 50);
  client.game.OutPaiInd = kDiscardImage + 1;
  tick(20);
  operate(Oper_Chow, 3, {0x34, 0x35, 0x36});

  EXPECT_FALSE(bubble(1).visible());
  EXPECT_TRUE(bubble(3).visible());
  EXPECT_EQ(wordShown(), client.pics.BubblePicID[3][0]);
  EXPECT_NEAR(words().Left(), (720 + 0.17 * 81) * s(), kTol);
  // Two seconds from the second operation.
  tick(39);
  EXPECT_TRUE(bubble(3).visible());
  EXPECT_TRUE(words().visible());
  tick(1);
  EXPECT_FALSE(bubble(3).visible());
  EXPECT_FALSE(words().visible());
}

// --- the win

TEST_P(OperationDisplay, OwnWinOnADiscardLaysTheTileBesideTheHandOnce) {
  holdOwn({0x11, 0x11, 0x11, 0x23, 0x24, 0x25, 0x41, 0x42, 0x43, 0x87, 0x87, 0x87, 0x29});
  placeTile(92, 40, 0, 10, 20);  // the last concealed tile
  discard(3, 0x29);
  operate(Oper_Win, 0, {0, 0, 0});

  const QRectF want[2] = {{98, 660, 48, 78}, {85.8125, 516, 38, 61}};
  expectNear(tile(kDiscardImage), want[small()], "winning tile");
  EXPECT_EQ(tilePicture(kDiscardImage), PaiPic(0, 0x29));
  EXPECT_TRUE(tile(kDiscardImage).visible());
  EXPECT_EQ(client.game.Winner, 0);
  EXPECT_EQ(client.game.getPaiNum, 1);
  EXPECT_EQ(client.game.PaiW[0], px(48));
  EXPECT_EQ(client.game.PaiH[0], px(78));

  // A second win message of the hand changes the winner only.
  placeTile(kDiscardImage, 1, 2, 3, 4);
  operate(Oper_Win, 2, {0, 0, 0});
  EXPECT_EQ(client.game.Winner, 2);
  EXPECT_EQ(client.game.getPaiNum, 1);
  expectNear(tile(kDiscardImage), {1, 2, 3, 4}, "left alone");
  EXPECT_TRUE(fatal().empty());
}

TEST_P(OperationDisplay, SelfDrawnOwnWinMovesNothingButIsCountedOnce) {
  holdOwn({0x11, 0x11, 0x11, 0x23, 0x24, 0x25, 0x41, 0x42, 0x43, 0x87, 0x87, 0x87, 0x29, 0x29});
  discard(3, 0x29);
  const std::vector<QRectF> before = allPlaces();
  operate(Oper_Win, 0, {0, 0, 0});
  EXPECT_EQ(allPlaces(), before);
  EXPECT_EQ(client.game.Winner, 0);
  EXPECT_EQ(client.game.getPaiNum, 1);

  operate(Oper_Win, 0, {0, 0, 0});
  EXPECT_EQ(client.game.getPaiNum, 1);
}

TEST_P(OperationDisplay, AnotherSeatsWinOnlyNamesTheWinnerAndShowsTheWord) {
  holdOwn({0x11, 0x11, 0x11, 0x23, 0x24, 0x25, 0x41, 0x42, 0x43, 0x87, 0x87, 0x87, 0x29});
  holdOther(2);
  discard(0, 0x29);
  const std::vector<QRectF> before = allPlaces();
  operate(Oper_Win, 2, {0, 0, 0});
  EXPECT_EQ(client.game.Winner, 2);
  EXPECT_EQ(client.game.getPaiNum, 0);
  EXPECT_EQ(allPlaces(), before);
  EXPECT_TRUE(bubble(2).visible());
  EXPECT_EQ(wordShown(), client.pics.BubblePicID[2][7]);
}

// --- the closing passes

TEST_P(OperationDisplay, SideSeatsLoneHonoursAreRestackedAfterAOneTileKongOnly) {
  struct Case {
    int view;
    int code;
    std::vector<int> order;  // column images in the order they end up, back to front
  };
  // Columns: East 110, 111; Red 112; White 113.
  const Case cases[] = {
      {1, Oper_OneTileKong, {110, 111, 112, 113}},
      {3, Oper_OneTileKong, {113, 112, 110, 111}},
      {1, Oper_SecondOneTileKong, {}},
      {3, Oper_SecondOneTileKong, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "view " << c.view << " code " << c.code);
    newHand(60);
    holdOther(c.view);
    discard((c.view + 1) % 4, 0x29);
    SeatInfo& s = seat(c.view);
    s.OutNum = 2;
    s.PosNum1 = 1;
    s.PosNum2 = 0;
    s.PosNum3 = 1;
    auto& laid = client.game.DaPaiInd[size_t(c.view)];
    laid.fill(0);
    laid[0] = 110;
    laid[1] = 111;
    laid[4] = 112;
    laid[12] = 113;
    // Before: stacked the other way round, each in front of the next.
    for (int i : {113, 112, 111, 110}) tile(i).bringToFront();
    const std::vector<int> zBefore = {tile(110).z(), tile(111).z(), tile(112).z(), tile(113).z()};
    // A tile that matches no pung of the seat: whatever the kong display does with it, the
    // columns stay as they are.
    operate(c.code, c.view, {0, 0, 0x29});
    if (c.order.empty()) {
      const std::vector<int> zAfter = {tile(110).z(), tile(111).z(), tile(112).z(), tile(113).z()};
      EXPECT_EQ(zAfter, zBefore);
    } else {
      for (size_t i = 0; i + 1 < c.order.size(); ++i)
        EXPECT_LT(tile(c.order[i]).z(), tile(c.order[i + 1]).z()) << c.order[i];
      // In front of the seat's standing tiles, whichever way those went.
      EXPECT_GT(tile(c.order[0]).z(), tile(firstImage(c.view) + 3).z());
    }
  }
  EXPECT_TRUE(fatal().empty());
}

// --- broken tables and frames

TEST_P(OperationDisplay, ABrokenTableRestoresTheHallAndEnds) {
  struct Case {
    const char* what;
    std::function<void()> arrange;
    int code;
    int view;
  };
  const Case cases[] = {
      {"meld slots beyond the seat", [this] { seat(1).MJ_p = 18; }, Oper_Pung, 1},
      {"no discard image", [this] { client.game.OutPaiInd = -1; }, Oper_Chow, 2},
      {"a standing slot without an image", [this] { seat(3).mj[5].ind = -1; }, Oper_Pung, 3},
      {"a concealed run beyond the seat", [this] { seat(2).PaiNum = 14; }, Oper_Chow, 2},
      {"own chow slots beyond the hand", [this] { client.game.cindex[1] = 18; }, Oper_Chow, 0},
      {"own meld pointer beyond the seat", [this] { seat(0).MJ_p = 18; }, Oper_Pung, 0},
      {"own win without the discard's image", [this] { client.game.OutPaiInd = 136; }, Oper_Win, 0},
      {"a side seat's standing tile without an image", [this] { seat(1).mj[16].ind = 140; },
       Oper_Pass, 1},
      {"a lone honour beyond its columns",
       [this] {
         seat(3).PosNum3 = 5;
         client.game.DaPaiInd[3].fill(0);
       },
       Oper_OneTileKong, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    newHand(60);
    fatal().clear();
    for (int v = 1; v < kSeatCount; ++v) holdOther(v);
    holdOwn({0x11, 0x11, 0x11, 0x23, 0x24, 0x25, 0x41, 0x42, 0x43, 0x87, 0x87, 0x87, 0x29});
    discard((c.view + 1) % 4, 0x29);
    client.game.cindex = {4, 5, 0, 0, 0, 0};
    c.arrange();
    operate(c.code, c.view, {0x29, 0x29, 0x29});
    EXPECT_EQ(fatal(), std::vector<bool>{true});
  }
}

TEST_P(OperationDisplay, AFrameWithoutASeatBitIsIgnored) {
  holdOther(1);
  discard(2, 0x13);
  const std::vector<QRectF> before = allPlaces();
  const auto sizes = client.game.PaiW;
  for (uint8_t seatBit : {0, 3, 5}) {
    std::array<int16_t, 3> p = {0x13, 0x13, 0x13};
    DoOperate(client, Oper_Pung, seatBit, p);
  }
  EXPECT_EQ(allPlaces(), before);
  EXPECT_EQ(client.game.PaiW, sizes);
  EXPECT_EQ(seat(1).PaiNum, 13);
  EXPECT_FALSE(client.link.timers.SpeakFlg);
  EXPECT_TRUE(fatal().empty());
}

TEST_P(OperationDisplay, EveryOperationLeavesTheMeldSizesInEveryView) {
  holdOther(2);
  discard(1, 0x13);
  setTileSizes(client.game, TileSet::Standing);
  operate(Oper_Pass, 2, {0, 0, 0});
  const int16_t w[kSeatCount] = {45, 45, 34, 45};
  const int16_t h[kSeatCount] = {60, 35, 40, 35};
  for (int v = 0; v < kSeatCount; ++v) {
    EXPECT_EQ(client.game.PaiW[size_t(v)], px(w[v])) << v;
    EXPECT_EQ(client.game.PaiH[size_t(v)], px(h[v])) << v;
  }
}

}  // namespace
}  // namespace zq::test
