#pragma once
// The table server's jade tasks: every hand the player takes part in without winning it pays a
// little jade for a task done, told in message 95 sub-kind 7 with no own prize ("0;0;0;<jade>").
// A won hand pays its own prize instead (the prize chips' message).
#include <optional>

#include "frame.h"

namespace tablesim {

class JadeServer {
 public:
  static constexpr int kFirstJade = 12;

  // The jade message of a hand just ended, or nothing when the player won it.
  std::optional<Frame> afterHand(int clientSeat, int winner);
  int paid() const { return paid_; }

 private:
  int hands_ = 0;
  int paid_ = 0;
};

}  // namespace tablesim
