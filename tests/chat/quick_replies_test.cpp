#include "chat/quick_replies.h"

#include "support/client_fixture.h"

namespace zq::test {
namespace {

class QuickReplyPhraseTest : public ClientFixture {};

// The receipt looks a phrase up by its kind and row: rows the lists do not have give nothing,
// and the lists are filled by the window's load before the first look-up.
TEST_F(QuickReplyPhraseTest, TakesTheRowOfTheKindsListAfterLoadingIt) {
  int loads = 0;
  client.huifu.Form_Load = [&] {
    ++loads;
    client.huifu.List1.addLine(QStringLiteral("快点吧"));
    client.huifu.List1.addLine(QStringLiteral("好牌"));
    client.huifu.List2.addLine(QStringLiteral("你好"));
  };
  struct Case {
    int16_t kind;
    int row;
    const char* phrase;
  };
  for (const Case& k :
       {Case{1, 0, "快点吧"}, Case{1, 1, "好牌"}, Case{2, 0, "你好"}, Case{1, 2, ""},
        Case{2, 1, ""}, Case{1, -1, ""}, Case{0, 0, ""}, Case{3, 0, ""}}) {
    EXPECT_EQ(quickReplyPhrase(client, k.kind, k.row), QString::fromUtf8(k.phrase))
        << k.kind << " " << k.row;
  }
  EXPECT_EQ(loads, 1);
}

}  // namespace
}  // namespace zq::test
