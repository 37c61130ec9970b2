// The table server's match answers: the ranking of an instance in parts that each fit a frame.
#include "match_server.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace tablesim {
namespace {

// A fixed time handed to both the constructor and the requests, so the results do not depend on
// the clock.
constexpr uint32_t kNow = 1'700'000'000;

// Reads a little-endian number from its highest byte down: 06 00 gives 0 first, then 0 << 8 | 6 =
// 6.
uint64_t le(const Frame& f, int at, int bytes) {
  uint64_t v = 0;
  for (int k = bytes - 1; k >= 0; --k) v = v << 8 | f[size_t(at + k)];
  return v;
}

Frame request(int cmd, uint32_t id) {
  Frame f = makeFrame(cmd);
  putLe(f, 16, id, 4);
  return f;
}

// The places of a ranking answer, read as the client reads them: name and score by place.
struct Ranked {
  QByteArray name;
  int32_t score = 0;
};
// A part gives its first place at 24 and its number of entries at 26. Entries of 36 bytes follow
// from 28, a 32-byte name and then the score, so entry 0 of a part that starts at 7 is place 7.
// Two parts naming the same place would overwrite each other and leave the map too small.
std::map<int, Ranked> places(const std::vector<Frame>& parts) {
  std::map<int, Ranked> out;
  for (const Frame& f : parts) {
    const int first = int(le(f, 24, 2)), n = int(le(f, 26, 2));
    for (int k = 0; k < n; ++k) {
      const char* name = reinterpret_cast<const char*>(f.data() + 28 + 36 * k);
      // A name may fill all 32 bytes without an ending NUL, so the length search is bounded.
      out[first + k] = {QByteArray(name, int(qstrnlen(name, 32))), int32_t(le(f, 60 + 36 * k, 4))};
    }
  }
  return out;
}

TEST(MatchServerTest, TheRankingComesInPartsOfSixThatFillThreePages) {
  MatchServer server(kNow);
  const MatchServer::Instance& in = server.instances()[0];
  const std::vector<Frame> parts = server.answers(request(79, uint32_t(in.id)), kNow);
  ASSERT_EQ(parts.size(), 4u);
  // Each part starts where the one before ended, 1 + 6 = 7, and 6 + 6 + 6 + 5 makes the 23 places.
  const int firsts[] = {1, 7, 13, 19}, counts[] = {6, 6, 6, 5};
  for (size_t p = 0; p < parts.size(); ++p) {
    SCOPED_TRACE(p);
    const Frame& f = parts[p];
    EXPECT_EQ(f[at::cmd], 79);
    EXPECT_EQ(le(f, 16, 4), uint32_t(in.id));
    EXPECT_EQ(le(f, 20, 4), in.start);
    EXPECT_EQ(le(f, 24, 2), uint64_t(firsts[p]));
    // Six entries end at 28 + 216 = 244; a seventh would reach 280.
    EXPECT_EQ(le(f, 26, 2), uint64_t(counts[p]));
    // The entries end before the frame's stamp, which the server writes last.
    EXPECT_LE(28 + 36 * counts[p], at::stamp);
  }
  const auto ranked = places(parts);
  ASSERT_EQ(ranked.size(), 23u);
  EXPECT_EQ(ranked.begin()->first, 1);
  EXPECT_EQ(ranked.rbegin()->first, 23);  // three pages of ten
  EXPECT_EQ(ranked.at(7).name, QByteArray::fromHex("d0a1c3f7")) << "the client's own place";
  std::set<QByteArray> names;
  for (const auto& [place, r] : ranked) {
    names.insert(r.name);
    EXPECT_FALSE(r.name.isEmpty()) << place;
    if (place > 1) {
      // Scores fall strictly, so no two places tie. Place 1 has none above it to compare with.
      EXPECT_LT(r.score, ranked.at(place - 1).score) << place;
    }
  }
  EXPECT_EQ(names.size(), 23u) << "every player once";
}

TEST(MatchServerTest, AnotherRequestFindsNewScoresAndAnUnknownInstanceNone) {
  MatchServer server(kNow);
  const uint32_t id = uint32_t(server.instances()[1].id);
  const auto first = places(server.answers(request(79, id), kNow));
  // Same server, same instance and same time: the request itself is what moves the scores. Names
  // keep their places while each score rises.
  const auto again = places(server.answers(request(79, id), kNow));
  ASSERT_EQ(again.size(), first.size());
  for (const auto& [place, r] : again) {
    EXPECT_EQ(r.name, first.at(place).name);
    EXPECT_GT(r.score, first.at(place).score);
  }
  // An id that no instance has is answered with no frames at all, not with an empty ranking.
  EXPECT_TRUE(server.answers(request(79, 999), kNow).empty());
  // The single answers still come one frame each.
  EXPECT_EQ(server.answers(request(81, 0), kNow).size(), 1u);
  EXPECT_EQ(server.answers(request(72, id), kNow).size(), 1u);
  EXPECT_TRUE(server.answers(request(72, 999), kNow).empty());
}

TEST(MatchServerTest, MoreMatchesEachHaveAnInstanceAndAConfigurationEntry) {
  MatchServer server(kNow, 120, 7);
  ASSERT_EQ(server.instances().size(), 7u);
  const QByteArray xml = server.configXml();
  EXPECT_TRUE(xml.contains("<matchinfo n=\"7\">"));
  std::set<int32_t> ids;
  for (const MatchServer::Instance& in : server.instances()) {
    ids.insert(in.id);
    // The blank before id keeps the search from matching the tail of a longer attribute name.
    EXPECT_TRUE(xml.contains(" id=\"" + QByteArray::number(in.id) + "\" na=\"" + in.name + "\""));
  }
  EXPECT_EQ(ids.size(), 7u);
  const Frame list = server.instanceList();
  EXPECT_EQ(list[16], 7);
  // The list needs 17 bytes and then 14 for each match, so this guards the frame size if
  // kMostMatches is ever raised.
  EXPECT_LE(17 + 14 * MatchServer::kMostMatches, 256);
  // Asking for 99 matches is cut down to the maximum, not refused.
  EXPECT_EQ(MatchServer(kNow, 120, 99).instances().size(), size_t(MatchServer::kMostMatches));
}

}  // namespace
}  // namespace tablesim
