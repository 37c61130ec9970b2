#pragma once
// The prize ranking list: request 94, the records of reply 94 merged into the nine newest rows
// and the three kept big prizes, and the texts the panel Pic_prizesort shows.
#include <QString>
#include <vector>

#include "core/net_packet.h"
#include "core/prize_models.h"

namespace zq {

class Client;
struct ItemsData;
struct PrizeData;

NetPacket request94(int32_t id);
// The records of a reply of list kind 4, whole records only; nothing for another kind.
// `newer` tells whether byte 17 announced newer records.
std::vector<PrizeSortRec> decodePrizeSort(const NetPacket& frame, bool* newer = nullptr,
                                          bool* isRanking = nullptr);
void fillPrizeSort(PrizeData& d, const PrizeSortRec& rec);
// "MM-DD hh:mm" of the win time at UTC+8.
QString prizeTimeText(int32_t winTime);
QString getPrizeText(const ItemsData& items, const PrizeSortRec& rec);
// The texts of the panel's rows (PrizeData::sortTexts).
void drawPrizeSort(ItemsData& items, const std::array<uint32_t, 4>& sortColor);

class PrizeRanking {
 public:
  explicit PrizeRanking(Client& c) : c_(c) {}
  void bt_prizesort_Click();
  void bt_prizesort_MouseMove();
  void Pic_prizesort_KeyDown(int16_t keyCode);
  void MsgDecode_94(const NetPacket& frame);
  void Send94(int32_t id);

 private:
  Client& c_;
};

}  // namespace zq
