// The chat message both ways: every field a sender writes, the caps of the text and the name,
// and what a received frame gives the receipt.
#include "chat/chat_frame.h"

#include "chat_fixture.h"

namespace zq::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class ChatFrameTest : public ChatFixture {};

QByteArray gbkOf(const char* utf8) { return gbk::encode(QString::fromUtf8(utf8)); }

TEST_F(ChatFrameTest, EachKindWritesItsFieldsAndOnlyPhrasesAndEmoticonsCarryTheName) {
  client.link.CurSeqNum = {0x12, 0x34};
  struct Case {
    int16_t kind;
    int16_t addressee;
    int16_t number;
    const char* text;
    int voiceMark;  // value 2
    bool withName;  // bytes 217.. hold the own account
  };
  for (const Case& k : {Case{ChatKind_Text, 0, 0, "Me说道: hi", 0, false},
                        Case{ChatKind_Text, 8, 0, "Me对Left说: hi", 0, false},
                        Case{ChatKind_Phrase, 0, 3, "Me说道: 快点吧", 0, true},
                        Case{ChatKind_Voice, 1, 12, "Me说道: 你好", 97, true},
                        Case{ChatKind_Emoticon, 0, 5, "", 0, true}}) {
    SCOPED_TRACE(k.kind);
    const QString text = *k.text ? QString::fromUtf8(k.text) : QString(QChar(0));
    client.chat.ChatToText = QStringLiteral("你对Left说: ");
    ASSERT_TRUE(sendChat(client, k.kind, {text, k.addressee}, k.number));
    const std::vector<NetPacket> sent = takeQueued();
    ASSERT_EQ(sent.size(), 1u);
    const NetPacket& f = sent[0];
    EXPECT_EQ(f[2] << 8 | f[3], Cmd19_Chat);
    EXPECT_EQ(f[4] | f[5] | f[7], 0);
    EXPECT_EQ(f[6], 4);  // the own seat bit
    EXPECT_EQ(f[8] << 8 | f[9], k.kind);
    EXPECT_EQ(f[10] << 8 | f[11], k.addressee);
    EXPECT_EQ(f[12] << 8 | f[13], k.voiceMark);
    EXPECT_EQ(f[14] << 8 | f[15], k.number);
    EXPECT_EQ(textOf(f), gbkOf(k.text));
    EXPECT_EQ(f[16 + gbkOf(k.text).size()], 0);
    const QByteArray name(reinterpret_cast<const char*>(&f[217]));
    EXPECT_EQ(name, k.withName ? QByteArray("acct0") : QByteArray());
    for (int at : {216, 233, 234, 235, 236, 237, 238, 239, 262}) EXPECT_EQ(f[size_t(at)], 0) << at;
    EXPECT_EQ(f[260], 0x12);
    EXPECT_EQ(f[261], 0x34);
    // Whatever the kind, a message sent ends the private mode.
    EXPECT_EQ(client.chat.ChatToText, QString());
  }
}

// The text field holds at most 100 characters in at most 200 bytes, whole characters only; a
// character GBK has no code for goes out as one byte.
TEST_F(ChatFrameTest, TextIsCutToOneHundredCharactersInTwoHundredBytes) {
  struct Case {
    QString text;
    int bytes;  // bytes of text on the wire
  };
  const QString han = QStringLiteral("中");
  for (const Case& k :
       {Case{QString(150, u'x'), 100}, Case{han.repeated(120), 200},
        Case{QString(99, u'x') + han.repeated(5), 101}, Case{u'x' + han.repeated(100), 199},
        Case{QString::fromUtf8("\xF0\x9F\x98\x80").repeated(60), 100}}) {
    SCOPED_TRACE(k.bytes);
    sendChat(client, ChatKind_Text, {k.text, 0}, 0);
    const NetPacket f = takeQueued().at(0);
    EXPECT_EQ(textOf(f).size(), k.bytes);
    EXPECT_EQ(f[216], 0);
    EXPECT_EQ(f[217], 0);
  }
}

// However long the account name, it fills bytes 217..232 with whole characters and leaves the
// bytes behind it, the plug-in mark among them, zero.
TEST_F(ChatFrameTest, SenderNameIsCutToItsSixteenBytes) {
  struct Case {
    QString name;
    QByteArray field;
  };
  for (const Case& k : {Case{QString(30, u'n'), QByteArray(16, 'n')},
                        Case{QString(9, u'名'), gbkOf("名名名名名名名名")},
                        Case{u'a' + QString(8, u'名'), gbkOf("a名名名名名名名")}}) {
    client.game.custom[0].Name = AccountId::fromText(k.name);
    sendChat(client, ChatKind_Phrase, {QStringLiteral("x"), 0}, 1);
    const NetPacket f = takeQueued().at(0);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(&f[217]), 16).left(k.field.size()), k.field);
    for (int at = 217 + int(k.field.size()); at < 260; ++at) EXPECT_EQ(f[size_t(at)], 0) << at;
    EXPECT_EQ(AccountId::fromText(k.name).bytes(), k.field);
  }
}

TEST_F(ChatFrameTest, EmptyTextQueuesNothing) {
  EXPECT_FALSE(sendChat(client, ChatKind_Text, {QString(), 0}, 0));
  EXPECT_THAT(takeQueued(), IsEmpty());
}

// The typed line of the chat box and the send button: the prefix only counts at the start.
TEST_F(ChatFrameTest, TypedLineIsPrivateOnlyWhileThePrefixStartsTheBox) {
  struct Case {
    const char* box;
    const char* sent;  // "" nothing
    int addressee;
  };
  for (const Case& k : {Case{"你对Left说: hi", "Me对Left说: hi", 8}, Case{"hi", "Me说道: hi", 0},
                        Case{"ok 你对Left说: hi", "Me说道: ok 你对Left说: hi", 0},
                        Case{"你对Left说:", "", 0}, Case{"  ", "", 0}}) {
    SCOPED_TRACE(k.box);
    client.chat.ChatToText = QStringLiteral("你对Left说: ");
    client.chat.ChatToSeat = 8;
    EXPECT_EQ(sendTypedLine(client, QString::fromUtf8(k.box)), *k.sent != 0);
    const std::vector<NetPacket> sent = takeQueued();
    if (!*k.sent) {
      EXPECT_THAT(sent, IsEmpty());
      continue;
    }
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(textOf(sent[0]), gbkOf(k.sent));
    EXPECT_EQ(sent[0][11], k.addressee);
  }
}

TEST_F(ChatFrameTest, ReceivedFrameGivesItsFields) {
  NetPacket f = chatFrame({ChatKind_Voice, 0xF2, 12, QStringLiteral("Left说道: 好"), "acct1", 0});
  f[kFrameValues] = 1;  // high bytes of the values are not read
  f[kFrameValues + 6] = 1;
  ChatFrame got = decodeChatFrame(f);
  EXPECT_EQ(got.kind, ChatKind_Voice);
  EXPECT_EQ(got.number, 12);
  EXPECT_EQ(got.seat, 2);
  EXPECT_EQ(got.text, QStringLiteral("Left说道: 好"));
  EXPECT_EQ(got.sender, AccountId::fromText(u"acct1"));
  EXPECT_EQ(got.mark, 0u);

  // Marks as the plug-in writes them.
  for (auto [bytes, mark, plugin] :
       {std::tuple{std::array<uint8_t, 4>{0, 0, 1, 16}, 272u, true},
        std::tuple{std::array<uint8_t, 4>{0, 0, 1, 4}, 260u, true},
        std::tuple{std::array<uint8_t, 4>{0, 0, 0, 16}, 16u, false},
        std::tuple{std::array<uint8_t, 4>{1, 0, 1, 16}, 0x01000110u, false}}) {
    std::copy(bytes.begin(), bytes.end(), f.begin() + 236);
    got = decodeChatFrame(f);
    EXPECT_EQ(got.mark, mark);
    EXPECT_EQ(isPluginMark(got.mark), plugin);
  }

  // A text filling its field ends at 215, or at 216 when a lead byte stands at 215; a full
  // sender field stops at 232.
  f.fill(0);
  std::fill(f.begin() + 16, f.begin() + 216, uint8_t('a'));
  f[216] = 'b';
  std::fill(f.begin() + 217, f.begin() + 236, uint8_t('n'));
  got = decodeChatFrame(f);
  EXPECT_EQ(got.text, QString(200, u'a'));
  EXPECT_EQ(got.sender.bytes(), QByteArray(16, 'n'));
  const QByteArray zhong = gbkOf("中");
  f[215] = uint8_t(zhong[0]);
  f[216] = uint8_t(zhong[1]);
  EXPECT_EQ(decodeChatFrame(f).text, QString(199, u'a') + u'中');
}

}  // namespace
}  // namespace zq::test
