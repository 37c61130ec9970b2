#pragma once
// What the link and the main window ask of claims, win and settlement.
#include <array>
#include <cstdint>

namespace zq {

class ClaimsService {
 public:
  virtual ~ClaimsService() = default;
  // A seat's confirmed operation (chow, pung, the kong kinds, win), the own seat included.
  virtual void DoOperate(int16_t operCode, uint8_t seatBit, std::array<int16_t, 3>& tiles) = 0;
  // Plays the own turn when the countdown ran out.
  virtual void TimeOutPlay() = 0;
  virtual void AutoPlay() = 0;
  // The settlement display after the four settlement lines.
  virtual void ShowResult() = 0;
  virtual void SaveJuInfo(int16_t handNumber) = 0;
  virtual void LoadJuInfo(int16_t handNumber) = 0;
};

class NullClaims final : public ClaimsService {
 public:
  void DoOperate(int16_t, uint8_t, std::array<int16_t, 3>&) override {}
  void TimeOutPlay() override {}
  void AutoPlay() override {}
  void ShowResult() override {}
  void SaveJuInfo(int16_t) override {}
  void LoadJuInfo(int16_t) override {}
};

}  // namespace zq
