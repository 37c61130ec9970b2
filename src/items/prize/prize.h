#pragma once
// The prize chips of the table in one place: the stake, the cigarette shop, the pool and the
// own prize, the ranking list and the prize messages, with the control handlers they answer.
#include "core/net_packet.h"
#include "items/prize/chip_stake.h"
#include "items/prize/cigarette_shop.h"
#include "items/prize/prize_messages.h"
#include "items/prize/prize_pool.h"
#include "items/prize/prize_ranking.h"

namespace zq {

class Client;

class Prize {
 public:
  explicit Prize(Client& c);

  ChipStake& stake() { return stake_; }
  CigaretteShop& shop() { return shop_; }
  PrizePool& pool() { return pool_; }
  PrizeRanking& ranking() { return ranking_; }
  PrizeMessages& messages() { return messages_; }

  // Message 85 handled: the cigarettes shown, the stake applied, the pool asked for.
  void afterMyGoods();

 private:
  void installHandlers();

  Client& c_;
  CigaretteShop shop_;
  ChipStake stake_;
  PrizePool pool_;
  PrizeRanking ranking_;
  PrizeMessages messages_;
};

}  // namespace zq
