// The connection's checks before the table sees a frame: fixed bytes, login first, the seat
// bit, byte 7 outside answers, and the stamp, which must be one the server sent and never go
// back.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "session.h"

namespace tablesim {
namespace {

using ::testing::HasSubstr;

// Byte 7 and the stamp are set after makeFrame, which takes neither; by default the values and
// byte 7 stay zero. The seat is given as a bit, so 4 and not an index.
Frame stamped(int cmd, int seat, int stampValue, std::array<int, 4> v = {}, int seq = 0) {
  Frame f = makeFrame(cmd, seat, v);
  f[at::seq] = static_cast<uint8_t>(seq);
  setStamp(f, stampValue);
  return f;
}

TEST(StreamCheckTest, EveryFaultOfAFrameIsNamed) {
  StreamCheck c;
  EXPECT_THAT(c.check(stamped(kHeartBeat, 0, 0), false).toStdString(),
              HasSubstr("before the login"));
  EXPECT_EQ(c.check(makeFrame(kLogin, 0, {0, 0, 0, 0x100}), false), QString());
  c.seated(4);
  // Opens the stamp range to 0..10, its upper end included: below, 10 passes and 11 does not.
  for (int s = 1; s <= 10; ++s) c.sent(s);

  Frame reserve = stamped(kHeartBeat, 4, 1);
  reserve[5] = 1;
  const std::pair<Frame, const char*> faults[] = {
      {reserve, "bytes 0-2, 4 and 5"},
      {stamped(kLogin, 0, 1), "second login"},
      {stamped(kResult, 4, 1), "not one a client sends"},
      {stamped(kDiscard, 2, 1, {0, 0, 0, 0x4029}, 3), "seat bit 2"},
      {stamped(kOperate, 0, 1, {1, 0, 0, 0}, 3), "seat bit 0"},
      {stamped(kHeartBeat, 8, 1), "seat bit 8"},
      {stamped(kHeartBeat, 4, 1, {}, 9), "byte 7"},
      {stamped(kTableState, 4, 1, {0, 0, 0, 2}), "table state 2"},
      {stamped(kHeartBeat, 4, 11), "stamp 11 outside 0..10"},
      {stamped(kTableState, 4, 5, {0, 0, 0, 0}), "leave frame carries a stamp"},
  };
  // One checker takes all the rows, so a refused frame must not move the lower bound: after the
  // rows with stamp 1 the range must still read 0..10.
  for (const auto& [frame, why] : faults) {
    SCOPED_TRACE(why);
    EXPECT_THAT(c.check(frame, true).toStdString(), HasSubstr(why));
  }
  // Stamp 4 passes although the refused leave just before carried 5. Seat bit 0 is accepted on a
  // heartbeat but not on an answer.
  EXPECT_EQ(c.check(stamped(kHeartBeat, 0, 4), true), QString()) << "queued before the seating";
  // Accepting 6 raises the lower bound, so the 5 that follows is outside 6..10.
  EXPECT_EQ(c.check(stamped(kOperate, 4, 6, {1, 0, 0, 0}, 3), true), QString());
  EXPECT_THAT(c.check(stamped(kOperate, 4, 5, {1, 0, 0, 0}, 3), true).toStdString(),
              HasSubstr("stamp 5 outside 6..10"))
      << "a stamp never goes back";
  // The leave must carry stamp 0, so it passes although 0 lies below the bound of 6.
  EXPECT_EQ(c.check(stamped(kTableState, 4, 0, {0, 0, 0, 0}), true), QString()) << "the leave";
  EXPECT_EQ(c.check(stamped(kChat, 4, 10, {}, 0), true), QString()) << "served later, not a fault";
}

TEST(StreamCheckTest, StampsWrapAround) {
  StreamCheck c;
  c.seated(1);
  c.sent(0xFFFE);
  EXPECT_EQ(c.check(stamped(kHeartBeat, 1, 0xFFFE), true), QString());
  c.sent(0xFFFF);
  // Stamp 1 is skipped here yet accepted next: the check is a range, running from 0xFFFE over the
  // wrap to 2.
  c.sent(2);
  EXPECT_EQ(c.check(stamped(kHeartBeat, 1, 1), true), QString());
  // Once 1 is accepted, 0xFFFF lies behind it, although it is the larger number.
  EXPECT_THAT(c.check(stamped(kHeartBeat, 1, 0xFFFF), true).toStdString(), HasSubstr("outside"));
}

}  // namespace
}  // namespace tablesim
