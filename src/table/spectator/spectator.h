#pragma once
// The spectator's table: a client started to watch a seat shows that seat at the bottom and the
// three others around it, every concealed tile from the back, from the server's deal, draw,
// discard and operation messages and the snapshot of a running hand. It shares the player's
// table arithmetic (tile sizes, hand places, the wall pointers, the discard rows) and lays its
// melds and single tiles as a watched table shows them.
//
// Every slot, image and column that the server's order of messages drives is checked before
// use. A table that no longer matches the server ends the program after restoring the hall; the
// operation display first says so in its two boxes. A discard is the exception: what it cannot
// do is passed over and the watching goes on.
#include <QPointF>
#include <array>
#include <cstdint>

#include "core/spectator_service.h"

namespace zq {

class Client;
class Control;
struct SeatInfo;

class Spectator final : public SpectatorService {
 public:
  explicit Spectator(Client& client) : c_(client) {}

  // Deal and draws (side_draw.cpp).
  void SideMoPai(uint8_t seatBit, uint8_t count, const std::array<int16_t, 4>& tiles) override;
  // Discards (side_discard.cpp).
  void SideDaPai(uint8_t seatBit, int16_t tile) override;
  // Operations: bubble and call, chow, pung, win (side_operate.cpp), kongs (side_kongs.cpp).
  void SideDoOperate(int16_t operCode, uint8_t seatBit, std::array<int16_t, 3>& tiles) override;
  // The discards of a completed snapshot set (side_operate.cpp).
  void SideShowDiscards() override;

 private:
  // The tile image, or nullptr when the index names none.
  Control* image(int ind);
  // ShowPai on an image that must exist; false when it does not.
  bool show(int ind, int pic);

  // side_draw.cpp; false when the table was found broken.
  bool drawTiles(uint8_t seatBit, uint8_t count, const std::array<int16_t, 4>& tiles);
  bool standInHand(int st, int slot, int16_t ind, QPointF at);

  // side_discard.cpp
  void layDiscard(int st, Control& out);
  void speakDiscard(int st, int16_t tile);

  // side_operate.cpp
  bool operate(int16_t op, int st, const std::array<int16_t, 3>& tiles);
  void announce(int16_t op, int st);
  bool chowOrPung(int16_t op, int st, const std::array<int16_t, 3>& tiles);
  void win(int st);
  bool closingRedraw(int16_t op, int st);
  bool stackSingles(int st);
  void operationFailed();

  // side_kongs.cpp
  bool kong(int16_t op, int st, const std::array<int16_t, 3>& tiles);
  bool oneTileKong(int st, int16_t kongTile);
  bool layRedSingle(int st, int16_t ind, int16_t kongTile);
  bool layOnPung(int st, int16_t ind, int16_t kongTile);
  bool layWildSingle(int st, int16_t ind, int16_t kongTile);

  Client& c_;
};

// Where the tile of meld slot j of view st lies, from the seat's hand origin and the current
// meld sizes.
QPointF watchedMeldPlace(const Client& c, int st, int j);

}  // namespace zq
