// info.qx, the hand record file, through the score board's load: the history's double clicks
// put every stored hand back on the board (and a row past the last one), as the result button
// does; then two settlements save their boards into the file (a broken file is set aside first)
// and each board is loaded back. A board that has gone through a save and a load once must
// come back unchanged from the next: nothing a file held may make the record lose a board.
#include <array>

#include "core/claims_service.h"
#include "ini_target.h"

namespace {

using namespace zq;

// The seeds hold up to this many hands (ini_make_seeds.cpp).
constexpr int16_t kStoredHands = 3;

struct Board {
  std::array<QStringList, 8> lines;
  std::array<QColor, 4> colours;
  bool operator==(const Board&) const = default;
};

Board boardOf(const Client& c) {
  Board b;
  for (size_t j = 0; j < b.lines.size(); ++j) b.lines[j] = c.Score.State[j].lines();
  for (size_t k = 0; k < b.colours.size(); ++k) b.colours[k] = c.Score.State[k].foreColor();
  return b;
}

void showStoredBoards(fuzz::FuzzClient& fc) {
  Client& c = fc.client();
  ClaimsService& claims = *c.services.claims;
  for (int16_t hand = 0; hand <= kStoredHands + 1; ++hand) claims.LoadJuInfo(hand);
  claims.SaveJuInfo(kStoredHands + 1);
  claims.LoadJuInfo(kStoredHands + 1);
  const Board once = boardOf(c);
  claims.SaveJuInfo(kStoredHands + 2);
  claims.LoadJuInfo(kStoredHands + 2);
  if (!(boardOf(c) == once)) fuzz::wrongResult("a saved board did not load back as saved");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  zq::fuzz::initIniTarget();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  zq::fuzz::runIniInput("info.qx", data, size, showStoredBoards);
  return 0;
}
