#include "table/hand_flow/hand_geometry.h"

#include <gtest/gtest.h>

namespace zq {
namespace {

TEST(HandGeometry, RoundsHalvesToEven) {
  const struct {
    double v;
    int r;
  } cases[] = {{37.5, 38}, {36.5, 36}, {28.125, 28}, {-0.5, 0}, {632.03125, 632}};
  for (const auto& c : cases) EXPECT_EQ(nearInt(c.v), c.r) << c.v;
}

}  // namespace
}  // namespace zq
