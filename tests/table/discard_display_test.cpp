// A seat's discard shown in the table centre, the own seat's echoes, and the discard voices.
#include "common/voice_file.h"
#include "table/hand_table_fixture.h"

namespace zq::test {
namespace {

using ::testing::_;

// Drives hand->DaPai with a seat and a tile code, then compares the game data, the seat's slots,
// the tile images and the sound mock with what the discard should leave. holdHand lays out the
// concealed tiles a case starts from and centre works out where the discarded image must end up.
// Slots, sizes and images go by view, with the own seat as view 0, while DaPai takes a seat, so
// kViewSeat converts between them. Tests that loop over cases call newHand(60) before each one, so
// that one discard does not colour the next.
class DiscardDisplay : public HandTable {
 protected:
  // Width and height by view before scaling; px() brings them to the scale under test.
  static constexpr int kStanding[kSeatCount][2] = {{48, 78}, {35, 66}, {36, 50}, {35, 66}};
  static constexpr int kLying[kSeatCount][2] = {{36, 50}, {48, 35}, {30, 36}, {48, 35}};

  // A hand of `n` concealed tiles for view v in slots 4.., on images first, first + 1, ..,
  // standing at their slots; the own seat holds `codes`.
  void holdHand(int v, int n, int first, const std::vector<int16_t>& codes = {}) {
    // The sizes go in before the loop because handSlotRect works from those held in g.
    GameData& g = client.game;
    setTileSizes(g, TileSet::Standing);
    seat(v).PaiNum = static_cast<int16_t>(n);
    for (int i = 0; i < n; ++i) {
      PaiSlot& slot = seat(v).mj[size_t(4 + i)];
      // Only view 0 reads `codes`, without a bounds check, so it needs at least n entries; the
      // other seats' tiles are stored as 0, unknown.
      slot = {PaiTyp_Concealed, v == 0 ? codes[size_t(i)] : int16_t(0), int16_t(first + i)};
      tile(first + i).setPlace(handSlotRect(g, v, 4 + i));
    }
  }

  // The corner comes from centring the standing size, but the rectangle has the lying size. For
  // view 1 at scale 1 the corner is ((width - 35) / 2, (height - 66) / 2) and the tile 48 by 35,
  // so the lying tile itself is off centre.
  QRectF centre(int v) const {
    const QRectF table = client.MainForm.Pic1.place();
    return QRectF((table.width() - px(kStanding[v][0])) / 2,
                  (table.height() - px(kStanding[v][1])) / 2, px(kLying[v][0]), px(kLying[v][1]));
  }
};

INSTANTIATE_TEST_SUITE_P(Scales, DiscardDisplay, ::testing::ValuesIn(kScales));

TEST_P(DiscardDisplay, AnotherSeatsLastConcealedImageLiesFaceUpInTheCentre) {
  GameData& g = client.game;
  for (int v = 1; v < kSeatCount; ++v) {
    SCOPED_TRACE(testing::Message() << "view " << v);
    newHand(60);
    // Fourteen tiles fill slots 4 to 17 with images 20 to 33.
    holdHand(v, 14, 20);
    // With image 0 in front of the rest, image 33 can pass its z only if the discard raises it.
    tile(0).bringToFront();
    const int zBefore = tile(0).z();
    hand->DaPai(static_cast<uint8_t>(kViewSeat[v]), 0x85);
    EXPECT_EQ(g.OutPai, 0x85);
    EXPECT_EQ(g.OutSt, v);
    EXPECT_EQ(g.OutPaiInd, 33);  // slot 17's image, whatever tile it stood for
    EXPECT_EQ(tilePicture(33), PaiPic(v, 0x85));
    expectPlace(tile(33), centre(v));
    if (v == 3) {
      EXPECT_LT(tile(33).z(), zBefore);
    } else {
      EXPECT_GT(tile(33).z(), zBefore);
    }
    EXPECT_EQ(seat(v).PaiNum, 13);
    EXPECT_EQ(seat(v).mj[17].ind, 33);  // the slot is left as it was
    EXPECT_EQ(g.PaiW[size_t(v)], px(kLying[v][0]));
  }
  EXPECT_TRUE(fatal().empty());
}

TEST_P(DiscardDisplay, OwnDiscardMadeByTheServerLeavesTheHandWhichClosesUp) {
  GameData& g = client.game;
  // Images 40 to 44 in slots 4 to 8; 0x43 is held twice, by images 41 and 43.
  holdHand(0, 5, 40, {0x29, 0x43, 0x11, 0x43, 0x87});
  hand->DaPai(S, 0x43);
  EXPECT_EQ(g.OutPaiInd, 41);  // the first of the two
  EXPECT_EQ(g.OutSt, 0);
  EXPECT_EQ(tilePicture(41), PaiPic(0, 0x43));
  expectPlace(tile(41), centre(0));
  EXPECT_EQ(seat(0).PaiNum, 4);
  // Closed up and sorted: East, dots, characters, bamboo; the images keep their slots.
  const int16_t sorted[] = {0x11, 0x87, 0x43, 0x29};
  // Image 41 has left, so 42 to 44 each move down one slot. The codes are then sorted across the
  // images: image 40 showed 0x29 and now shows 0x11.
  const int16_t images[] = {40, 42, 43, 44};
  for (int i = 0; i < 4; ++i) {
    const PaiSlot& slot = seat(0).mj[size_t(4 + i)];
    EXPECT_EQ(slot.ind, images[i]) << i;
    EXPECT_EQ(slot.Value, sorted[i]) << i;
    EXPECT_EQ(tilePicture(slot.ind), kOwnStanding + PaiPic(0, sorted[i])) << i;
    expectPlace(tile(slot.ind), handSlotRect(g, 0, 4 + i), "slot");
  }
  int others = 0;
  for (int i = 0; i < kTileCount; ++i) others += i != 41 && tile(41).z() > tile(i).z();
  EXPECT_EQ(others, 0);  // the own centre tile lies behind every other image

  // A tile the hand does not hold changes nothing.
  const SeatInfo before = seat(0);
  hand->DaPai(S, 0x49);
  EXPECT_EQ(seat(0).PaiNum, before.PaiNum);
  EXPECT_EQ(g.OutPaiInd, 41);
  EXPECT_TRUE(fatal().empty());
}

TEST_P(DiscardDisplay, OwnEchoOfTheTileMovedOnTheClick) {
  const struct {
    const char* what;
    int16_t echoed;
    int exchangedSlot;  // -1 none
  } cases[] = {
      {"the same tile", 0x29, -1},
      {"another tile held twice: only the first is exchanged", 0x43, 5},
      {"a tile not held", 0x49, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    newHand(60);
    GameData& g = client.game;
    holdHand(0, 4, 40, {0x11, 0x43, 0x87, 0x43});
    // The click moved a two of bamboo (image 50) to the centre.
    g.LockOut = 1;
    // With LockOut set, the discard has already left the hand, so the echo must not take a second
    // tile: PaiNum stays 4.
    g.LockOutPai = 0x29;
    g.OutPaiInd = 50;
    ASSERT_TRUE(client.LoadResPic(tile(50), client.pics.PaiPicID[size_t(PaiPic(0, 0x29))]));
    hand->DaPai(S, c.echoed);

    EXPECT_EQ(g.LockOut, 0);
    EXPECT_EQ(seat(0).PaiNum, 4);
    const std::vector<int16_t> held = {0x11, 0x43, 0x87, 0x43};
    for (int i = 0; i < 4; ++i) {
      // For the echo 0x43, slot 5 takes back the 0x29 that was put out, while the second 0x43 in
      // slot 7 stays.
      const int16_t want = 4 + i == c.exchangedSlot ? int16_t(0x29) : held[size_t(i)];
      EXPECT_EQ(seat(0).mj[size_t(4 + i)].Value, want) << i;
    }
    if (c.exchangedSlot >= 0) {
      EXPECT_EQ(tilePicture(41), kOwnStanding + PaiPic(0, 0x29));
      EXPECT_EQ(g.LockOutPai, c.echoed);
      // The centre image is not replaced by another one; image 50 just gets the echoed face.
      EXPECT_EQ(tilePicture(50), PaiPic(0, c.echoed));
    } else {
      EXPECT_EQ(g.LockOutPai, 0x29);
      EXPECT_EQ(tilePicture(50), PaiPic(0, 0x29));
    }
  }
}

TEST_P(DiscardDisplay, SpeaksTheTileInTheDiscardersVoice) {
  client.sound.SoundOn = true;
  client.sound.VoiceFolder = QStringLiteral("/voices/");
  // The name joins dialect, role, sex, age and two tile digits: 27, 20, 1, 3 and 85 give
  // v27201385. The tile's high digit 4 becomes 8 and 8 becomes 4, while 1 and 2 stay.
  const struct {
    int view;
    const char* dialect;
    const char* role;
    uint8_t sex, age;
    int16_t tile;
    const char* file;
  } cases[] = {
      {1, "27", "20", 1, 3, 0x45, "/voices/v27201385.wav"},  // characters: suit digit 8
      {2, "00", "01", 0, 2, 0x83, "/voices/v00010243.wav"},  // dots: suit digit 4
      {3, "27", "20", 1, 3, 0x11, "/voices/v27201311.wav"},  // East
      {1, "27", "20", 1, 3, 0x17, "/voices/v27201317.wav"},  // White
      {2, "27", "21", 1, 3, 0x29, "/voices/v27211329.wav"},  // bamboo: suit digit 2
      {0, "27", "20", 1, 3, 0x45, "/voices/v27201385.wav"},  // the own seat too
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    newHand(60);
    if (c.view == 0) {
      // The own seat must really hold the tile, since a discard it lacks changes nothing; another
      // seat's tiles need not match.
      holdHand(0, 1, 20, {c.tile});
    } else {
      holdHand(c.view, 5, 20);
    }
    UserInfo& who = client.game.Detail[size_t(c.view)];
    who.udialect = QString::fromLatin1(c.dialect);
    who.urole = QString::fromLatin1(c.role);
    who.usex = c.sex;
    who.uage = c.age;
    EXPECT_CALL(*sound, PlaySoundbyFile(QString::fromLatin1(c.file), false)).Times(1);
    hand->DaPai(static_cast<uint8_t>(kViewSeat[c.view]), c.tile);
    ::testing::Mock::VerifyAndClearExpectations(sound);
  }
}

TEST_P(DiscardDisplay, SilentWithoutSoundOrWithoutAVoiceNameButShownAlike) {
  const struct {
    bool soundOn;
    const char* role;
  } cases[] = {{false, "20"}, {true, "2x"}};  // sound off; a role code that names no file
  for (const auto& c : cases) {
    newHand(60);
    client.sound.SoundOn = c.soundOn;
    client.game.Detail[1].udialect = QStringLiteral("27");
    client.game.Detail[1].urole = QString::fromLatin1(c.role);
    holdHand(1, 5, 20);
    EXPECT_CALL(*sound, PlaySoundbyFile(_, _)).Times(0);
    hand->DaPai(W, 0x45);
    ::testing::Mock::VerifyAndClearExpectations(sound);
    // Five tiles from image 20 end at image 24.
    EXPECT_EQ(client.game.OutPaiInd, 24);
    EXPECT_EQ(tilePicture(24), PaiPic(1, 0x45));
    expectPlace(tile(24), centre(1));
  }
}

TEST_P(DiscardDisplay, ADiscardTheTableCannotHoldEndsTheProgram) {
  const struct {
    const char* what;
    int view;
    // The last concealed slot is start + num - 1: 3 for the first case, below the hand's first
    // slot, and 18 for the other two, one past slot 17.
    int start, num;
  } cases[] = {
      {"another seat with nothing concealed", 2, 4, 0},
      {"another seat's hand beyond slot 17", 1, 4, 15},
      {"the own hand beyond slot 17", 0, 6, 13},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    newHand(60);
    // Emptied for each case, so the single entry expected below comes from this discard alone.
    fatal().clear();
    seat(c.view).PaiStart = static_cast<int16_t>(c.start);
    seat(c.view).PaiNum = static_cast<int16_t>(c.num);
    hand->DaPai(static_cast<uint8_t>(kViewSeat[c.view]), 0x45);
    EXPECT_EQ(fatal(), std::vector<bool>{true});
    // The refusal comes before anything is recorded: no image is named as the discard and the tile
    // count stands.
    EXPECT_EQ(client.game.OutPaiInd, -1);
    EXPECT_EQ(seat(c.view).PaiNum, c.num);
  }
}

}  // namespace
}  // namespace zq::test
