#pragma once
// What the link and the main window ask of the match feature.
#include <cstdint>

#include "core/net_packet.h"

namespace zq {

class MatchService {
 public:
  virtual ~MatchService() = default;
  virtual void initMatchData() = 0;
  // The match type of the match with this id; 1 when it is unknown.
  virtual int16_t GetMatchTypeById(int32_t id) = 0;
  virtual void ShowMainFormByMatchType() = 0;
  // Called every tick; acts once per second.
  virtual void refreshLeftTime() = 0;
  // The pointer moved over the bare table: the match panels' buttons back to their normal looks.
  virtual void tablePointerMoved() = 0;
  virtual void MsgDecode_47(const NetPacket& frame) = 0;
  virtual void MsgDecode_Match(const NetPacket& frame) = 0;
  // Stamps a ready frame and queues it for the server.
  virtual void QueueMatchPacket(NetPacket& frame) = 0;
};

class NullMatch final : public MatchService {
 public:
  void initMatchData() override {}
  int16_t GetMatchTypeById(int32_t) override { return 1; }
  void ShowMainFormByMatchType() override {}
  void refreshLeftTime() override {}
  void tablePointerMoved() override {}
  void MsgDecode_47(const NetPacket&) override {}
  void MsgDecode_Match(const NetPacket&) override {}
  void QueueMatchPacket(NetPacket&) override {}
};

}  // namespace zq
