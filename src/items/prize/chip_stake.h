#pragma once
// The cigarette stake on the prize bar: the stake rules of Txt_chip, the room chip limit, the
// stake remembered per account in userinfo.ini, and request 93 that tells the server the
// stake (kind 3) or buys cigarettes (kind 2).
#include <QString>
#include <cstdint>
#include <vector>

#include "core/match_data.h"
#include "core/net_packet.h"

namespace zq {

class Client;
class Control;
struct ItemsData;
class CigaretteShop;

inline constexpr int32_t kCigarettes = 3;  // the goods id of cigarettes
inline constexpr uint8_t kBuyCigarettes = 2;
inline constexpr uint8_t kStakeCigarettes = 3;

// The unit price of a goods, 0 when the catalogue has none.
int32_t getGoodsPrice(const ItemsData& d, int32_t id);
// Request 93; ids and counts below 0 are sent as 0.
NetPacket request93(uint8_t kind, int32_t item, int32_t count);
// Request 93 queued for the server.
void sendRequest93(Client& c, uint8_t kind, int32_t item, int32_t count);
// The room code of the own player: uextra4 / 65536 rounded (halves to even), modulo 256.
uint8_t roomCode(double uextra4);
// The most cigarettes a player of the room may stake, from the room chip table
// (rows[1..]; row 0 unused).
int32_t chipLimitFor(uint8_t room, const std::vector<RoomChipRec>& rows);

// The hover pictures of the prize bar's buttons.
void installStakeHovers(Client& c);
// Moving over a button shows its hover picture once (tag "1").
void showHover(Client& c, Control& button, int hoverPic);
// The button shows its hover picture when the pointer moves over it.
void installHover(Client& c, Control& button, int hoverPic);

class ChipStake {
 public:
  ChipStake(Client& c, CigaretteShop& shop) : c_(c), shop_(shop) {}

  void getChipLimit();
  int16_t loadChip() const;
  void saveChip(int16_t n);
  // The saved stake applied to Txt_chip; sent when it changed or when forced. True when sent.
  bool applyChip(bool force);
  void Send93(uint8_t kind, int32_t item, int32_t count);

  // Handlers.
  void Txt_chip_Change();
  void Img_reduce_bt_Click();
  void Img_add_bt_Click();
  void Img_chip_bt_Click();
  void Img_yan_Click();
  void Pic_prize_MouseMove();
  // Message 86 for cigarettes: the count went from `before` to `now`.
  void cigarettesChanged(int32_t before, int32_t now);
  // The cigarettes owned written on the prize bar.
  void showCigarettes();

  // Sets the stake text; a change runs the stake rules.
  void setChipText(const QString& text);
  // The leading number of Txt_chip.
  double number() const;

 private:
  Client& c_;
  CigaretteShop& shop_;
};

}  // namespace zq
