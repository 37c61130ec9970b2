#pragma once
// Messages 93 (a banner text for every table), 94 (prize ranking records) and 95 (pool, own
// prize and jade, wealth odds, marquee and system texts by sub-kind).
#include <QColor>
#include <QString>
#include <functional>
#include <optional>

#include "core/net_packet.h"

namespace zq {

class Client;
class PrizePool;
class PrizeRanking;

// The marquee text of sub-kind 6: what follows a leading "XX..XX" marker, else the whole text.
QString stripMarker(const QString& text);

class PrizeMessages {
 public:
  PrizeMessages(Client& c, PrizePool& pool, PrizeRanking& ranking)
      : c_(c), pool_(pool), ranking_(ranking) {}
  void PrizeMessage(const NetPacket& frame);
  // Shows the jade number of an own-prize message (sub-kind 7) when it is above 0.
  std::function<void()> showJadeNum;

 private:
  void msg93(const NetPacket& frame);
  void msg95(const NetPacket& frame);
  void poolAmount(const QString& text);
  void ownPrize(const QString& text);

  Client& c_;
  PrizePool& pool_;
  PrizeRanking& ranking_;
};

}  // namespace zq
