// userinfo.ini, the stakes remembered per account, through the prize chips' stake: a hand start
// applies the remembered stake (loadChip), the player confirms a stake (saveChip), and the next
// hand start must find that stake again, whatever the file held before.
#include "ini_target.h"
#include "items/goods/my_goods.h"
#include "items/items.h"
#include "items/prize/chip_stake.h"

namespace {

using namespace zq;

constexpr int32_t kOwned = 50;  // cigarettes owned, as message 85 gives them

void handStartAndConfirm(fuzz::FuzzClient& fc) {
  Client& c = fc.client();
  ChipStake& stake = dynamic_cast<Items&>(*c.services.items).prize().stake();
  setMyGoods(c.items, {{kCigarettes, kOwned}});
  const int16_t saved = stake.loadChip();
  c.services.items->applyChip(true);
  // The player confirms a stake other than the one remembered; it is what the file keeps.
  const auto confirmed = static_cast<int16_t>(saved % (kOwned - 1) + 1);
  stake.saveChip(confirmed);
  if (stake.loadChip() != confirmed) fuzz::wrongResult("the confirmed stake was not kept");
  c.services.items->applyChip(true);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  zq::fuzz::initIniTarget();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  zq::fuzz::runIniInput("userinfo.ini", data, size, handStartAndConfirm);
  return 0;
}
