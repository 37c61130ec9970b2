#pragma once
// The spectator twins of the hand-flow and claim displays.
#include <array>
#include <cstdint>

namespace zq {

class SpectatorService {
 public:
  virtual ~SpectatorService() = default;
  virtual void SideMoPai(uint8_t seatBit, uint8_t count, const std::array<int16_t, 4>& tiles) = 0;
  virtual void SideDaPai(uint8_t seatBit, int16_t tile) = 0;
  virtual void SideDoOperate(int16_t operCode, uint8_t seatBit, std::array<int16_t, 3>& tiles) = 0;
  // Lays the discards of a completed table snapshot.
  virtual void SideShowDiscards() = 0;
};

class NullSpectator final : public SpectatorService {
 public:
  void SideMoPai(uint8_t, uint8_t, const std::array<int16_t, 4>&) override {}
  void SideDaPai(uint8_t, int16_t) override {}
  void SideDoOperate(int16_t, uint8_t, std::array<int16_t, 3>&) override {}
  void SideShowDiscards() override {}
};

}  // namespace zq
