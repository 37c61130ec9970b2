// The match requests: whole frames with the code in byte 3 and a match id in bytes 16..19,
// stamped and queued like every other frame.
#include "core/client.h"
#include "match/match.h"

namespace zq {

namespace {

NetPacket requestFrame(uint8_t code) {
  NetPacket f{};
  f[kFrameCmd] = code;
  return f;
}

void putLe32(NetPacket& f, int at, int32_t v) {
  const auto u = static_cast<uint32_t>(v);
  for (int i = 0; i < 4; ++i) f[std::size_t(at + i)] = static_cast<uint8_t>(u >> (8 * i));
}

}  // namespace

bool Match::SendSignUp(const MatchInstance& instance) {
  NetPacket f = requestFrame(72);
  putLe32(f, 16, instance.CId);
  return c_.frames.QueueRawPacket(f);
}

bool Match::SendGetSortList(int32_t id) {
  NetPacket f = requestFrame(79);
  putLe32(f, 16, id);
  return c_.frames.QueueRawPacket(f);
}

bool Match::SendGetServerTime() {
  NetPacket f = requestFrame(81);
  if (!c_.frames.QueueRawPacket(f)) return false;
  c_.match.TimeReqTick = tick();
  return true;
}

}  // namespace zq
