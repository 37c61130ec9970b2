// The table server's jade: a hand the player does not win pays jade in message 95 sub-kind 7
// with no own prize; a won hand pays none.
#include "jade_server.h"

#include <gtest/gtest.h>

namespace tablesim {
namespace {

QByteArray textOf(const Frame& f) {
  return QByteArray(reinterpret_cast<const char*>(f.data()) + 19);
}

TEST(JadeServerTest, HandsNotWonPayGrowingJadeAndAWonHandNone) {
  JadeServer jade;
  const auto lost = jade.afterHand(2, 1);
  ASSERT_TRUE(lost.has_value());
  EXPECT_EQ((*lost)[at::cmd], 95);
  EXPECT_EQ((*lost)[16], 7);
  EXPECT_EQ((*lost)[17], 0);
  EXPECT_EQ(textOf(*lost), "0;0;0;12");
  EXPECT_FALSE(jade.afterHand(2, 2).has_value()) << "the winner gets its own prize instead";
  const auto drawn = jade.afterHand(2, -1);
  ASSERT_TRUE(drawn.has_value());
  EXPECT_EQ(textOf(*drawn), "0;0;0;135");
  EXPECT_EQ(jade.paid(), 2);
}

}  // namespace
}  // namespace tablesim
