// The table's chat relay: a client's chat goes to every client, its own connection included;
// a malformed chat is reported and goes nowhere; the robots' chat is what a client may send.
#include "chat_relay.h"

#include <gtest/gtest.h>

#include "table_fakes.h"

namespace tablesim {
namespace {

Frame chatOf(int kind, int seatBit, int number, const QByteArray& text, const QByteArray& sender) {
  Frame f = makeFrame(kChat, seatBit, {kind, 0, kind == kChatVoice ? 97 : 0, number});
  putText(f, 16, 200, text);
  putText(f, 217, 16, sender);
  return f;
}

class ChatRelayTest : public ::testing::Test {
 protected:
  ChatRelayTest() {
    TableOptions o;
    o.clients = 2;
    o.robotChatPercent = 0;
    o.startMs = 600000;
    table = std::make_unique<Table>(o, scheduler);
    table->protocolError = [this](int, const QString& why) { errors << why; };
    table->note = [](const QString&) {};
    south = table->join("alice", &a);
    east = table->join("bob", &b);
  }
  StepScheduler scheduler;
  ScriptedClient a, b;
  std::unique_ptr<Table> table;
  int south = -1, east = -1;
  QStringList errors;
};

TEST_F(ChatRelayTest, TwoClientsSitAndEachChatReachesBothSenderIncluded) {
  ASSERT_EQ(south, 2);
  ASSERT_EQ(east, 3);
  // The first client learns the second one's account: the sender of its phrases.
  const std::vector<Frame> infos = a.of(kUserInfo);
  ASSERT_FALSE(infos.empty());
  EXPECT_EQ(textAt(infos.back(), 168, 16), QByteArray("bob"));

  // A client that has not seen a hand yet knows no seat bit: the relay puts the sender's in.
  Frame line = chatOf(kChatText, 0, 0, "hi", {});
  table->receive(east, line);
  line[at::seat] = uint8_t(bitOf(east));
  for (ScriptedClient* c : {&a, &b}) {
    ASSERT_EQ(c->of(kChat).size(), 1u);
    Frame got = c->of(kChat)[0];
    setStamp(got, 0);
    EXPECT_EQ(got, line);
  }
  EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
}

TEST_F(ChatRelayTest, MalformedChatIsReportedAndNotRelayed) {
  const int bit = bitOf(south);
  for (const Frame& f :
       {chatOf(4, bit, 0, "x", {}), chatOf(kChatText, bitOf(east), 0, "x", {}),
        chatOf(kChatEmoticon, bit, 19, {}, "alice"), chatOf(kChatEmoticon, bit, 0, {}, "alice"),
        chatOf(kChatPhrase, bit, 0, "x", "alice"), chatOf(kChatText, bit, 0, "x", "alice"),
        chatOf(kChatText, bit, 0, {}, {})}) {
    table->receive(south, f);
  }
  Frame marked = chatOf(kChatText, bit, 0, "x", {});
  marked[239] = 16;
  marked[238] = 1;
  table->receive(south, marked);
  EXPECT_EQ(errors.size(), 8);
  EXPECT_TRUE(a.of(kChat).empty());
}

TEST(RobotChatTest, RobotsSendPhrasesAndEmoticonsAClientCouldSend) {
  std::mt19937 rng(3);
  int phrases = 0, emoticons = 0;
  for (int i = 0; i < 200; ++i) {
    const Frame f = robotChat(8, QByteArray::fromHex("b6abb7bd"), "bot-east", rng);
    EXPECT_EQ(checkChat(f, 8), QString());
    EXPECT_EQ(textAt(f, 217, 16), QByteArray("bot-east"));
    (value(f, 0) == kChatEmoticon ? emoticons : phrases) += 1;
  }
  EXPECT_GT(phrases, 0);
  EXPECT_GT(emoticons, 0);
}

}  // namespace
}  // namespace tablesim
