// The receipt of chat frames from the server: the own name as "你", the word filter, the log's
// 46-unit lines and the ticker, the blink, phrases in bubbles and voices, emoticons, and the
// item plug-in's frames.
#include "chat/chat_receipt.h"

#include "chat_fixture.h"
#include "common/voice_file.h"

namespace zq::test {
namespace {

using ::testing::_;
using ::testing::IsEmpty;
using ::testing::Mock;

// Frames enter through receive(), so the frame decoder and the receipt run together, and the
// results are read from the log, the ticker, the blink count and the mocks.
class ChatReceiptTest : public ChatFixture {
 protected:
  ChatReceiptTest() {
    client.game.Detail[0].username = QStringLiteral("小明");
    client.game.Detail[0].utitle = QStringLiteral("VIP");
    // The phrase rows appear when this hook runs, not before. Frame numbers count rows from one:
    // List1 serves phrases, List2 voice phrases.
    client.huifu.Form_Load = [this] {
      client.huifu.List1.addLine(QStringLiteral("快点吧"));
      client.huifu.List1.addLine(QStringLiteral("好牌"));
      client.huifu.List1.addLine(QStringLiteral("再来"));
      client.huifu.List2.addLine(QStringLiteral("你好"));
    };
  }
  // A typed line from the seat with that bit.
  void lineFrom(int seat, const QString& text) {
    // The sender field stays empty and the mark zero, so the line is ordinary chat known only by
    // its seat bit.
    receive(chatFrame({ChatKind_Text, seat, 0, text, {}, 0}));
  }
};

TEST_F(ChatReceiptTest, OwnNameBecomesYouAndTheFilterRemovesItsWords) {
  // The empty entry checks that a blank filter name removes nothing.
  client.chat.FilterNames = {QStringLiteral("张三"), QString()};
  struct Case {
    const char* received;
    const char* logged;
  };
  for (const Case& k : {
           // The own name is replaced where it opens the line or follows 对, and together with its
           // bracketed title even inside a system line; a bare name elsewhere stays. The filter
           // minds case, so "Shit" survives, and a blank inside a word hides it. Each logged line
           // gains a leading blank.
           Case{"小明说道: X", " 你说道: X"},
           Case{"[VIP]小明说道: X", " 你说道: X"},
           Case{"老王对小明说: X", " 老王对你说: X"},
           Case{"小明说道: 小明", " 你说道: 小明"},
           Case{"系统提示: 小明赢了", " 系统提示: 小明赢了"},
           Case{"系统提示: [VIP]小明赢了", " 系统提示: 你赢了"},
           Case{"老王说道: shit Shit fuck", " 老王说道:  Shit "},
           Case{"老王说道: 婊子养的张三黄色", " 老王说道: "},
           Case{"老王说道: 色 情", " 老王说道: 色 情"},
       }) {
    // Each case compares the whole log, so the line before it must go.
    client.Talk.Text1.clearLines();
    lineFrom(8, QString::fromUtf8(k.received));
    EXPECT_EQ(log(), QStringList{QString::fromUtf8(k.logged)}) << k.received;
  }
}

// An empty own name or title stands for nothing: the line keeps every character.
TEST_F(ChatReceiptTest, EmptyOwnNameOrTitleReplacesNothing) {
  client.game.Detail[0].utitle.clear();
  // An empty title would make the bracketed form "[]小明"; the brackets must stay and just the name
  // change.
  EXPECT_EQ(ownChatLine(client, QStringLiteral("[]小明说道: X")), QStringLiteral("[]你说道: X"));
  client.game.Detail[0].username.clear();
  client.game.Detail[0].utitle = QStringLiteral("VIP");
  // With an empty name, "[VIP]" alone would match the titled form, and 说道 alone the opening of a
  // line.
  EXPECT_EQ(ownChatLine(client, QStringLiteral("[VIP]说道: X")), QStringLiteral("[VIP]说道: X"));
  EXPECT_EQ(ownChatLine(client, QStringLiteral("说道")), QStringLiteral("说道"));
}

TEST_F(ChatReceiptTest, LogWrapsAtFortySixUnitsTheTickerTakesFortyFiveAndOthersBlink) {
  lineFrom(8, QString(60, u'x'));
  // 60 characters split into 46 and 14; the leading blank of each line is not counted in the 46.
  EXPECT_EQ(log(), (QStringList{u' ' + QString(46, u'x'), u' ' + QString(14, u'x')}));
  EXPECT_EQ(ticker(), (QStringList{QString(45, u'x'), QString()}));
  // The sender field is empty in these frames, so the blink depends on the header's seat bit: 8
  // and 1 blink, the own 4 does not.
  EXPECT_EQ(client.link.ChatBlinkNum, 8);

  client.link.ChatBlinkNum = 0;
  lineFrom(4, QStringLiteral("two"));  // the own seat: no blink
  EXPECT_EQ(client.link.ChatBlinkNum, 0);
  EXPECT_EQ(ticker(), (QStringList{QString(45, u'x'), QStringLiteral("two")}));
  lineFrom(1, QStringLiteral("three"));
  // The ticker holds two messages: a third moves the second up and drops the first.
  EXPECT_EQ(ticker(), (QStringList{QStringLiteral("two"), QStringLiteral("three")}));
  EXPECT_EQ(client.link.ChatBlinkNum, 8);
  // The record's seat is the sender's view.
  EXPECT_EQ(client.link.RecvInfo.Seat, 2);
}

TEST_F(ChatReceiptTest, PluginFramesGoToThePluginWholeAndNeverToTheLog) {
  FakeItemPlugin plugin;
  for (uint32_t mark : {272u, 260u}) {
    const NetPacket f = chatFrame({ChatKind_Text, 8, 0, QStringLiteral("data"), {}, mark});
    // Without a plug-in the frame is dropped. The single entry counted below therefore comes from
    // the second receive().
    client.items.Prop_GameDll = nullptr;
    receive(f);
    client.items.Prop_GameDll = &plugin;
    client.items.Prop_GameDllState = 1;
    receive(f);
    ASSERT_EQ(plugin.received.size(), 1u);
    EXPECT_EQ(plugin.received[0], f);
    plugin.received.clear();
  }
  EXPECT_THAT(log(), IsEmpty());
  EXPECT_EQ(client.link.ChatBlinkNum, 0);
  // Mark 16 lacks the 1 in the third mark byte that 272 (0, 0, 1, 16) has, so this is plain chat
  // even with the plug-in loaded.
  receive(chatFrame({ChatKind_Text, 8, 0, QStringLiteral("chat"), {}, 16}));
  EXPECT_THAT(plugin.received, IsEmpty());
  EXPECT_EQ(log(), QStringList{QStringLiteral(" chat")});
  // The plug-in is a local of this test and is destroyed before the client, which must not keep
  // pointing at it.
  client.items.Prop_GameDll = nullptr;
}

TEST_F(ChatReceiptTest, PhraseShowsTheOwnRowInTheSendersBubbleAndVoicePhrasesSpeak) {
  client.sound.VoiceFolder = QStringLiteral("/voices/");
  client.sound.SoundOn = true;
  UserInfo& left = client.game.Detail[1];
  left.udialect = QStringLiteral("27");
  left.urole = QStringLiteral("2");
  left.usex = 1;
  left.uage = 3;
  {
    ::testing::InSequence order;
    EXPECT_CALL(*speakBoxes, CreateSpeakBox(2));
    // Number 3 picks the third row of List1. The bubble shows the row alone, while the log keeps
    // the text with the sender's name.
    EXPECT_CALL(*speakBoxes, ShowSpeakBox(2, QStringLiteral("再来"), 210, 8, 4, 2000));
  }
  EXPECT_CALL(*sound, PlaySoundbyFile(_, _)).Times(0);
  // The header names the left seat, the sender field the seat across: the bubble follows the
  // name.
  receive(chatFrame({ChatKind_Phrase, 2, 3, QStringLiteral("Left说道: 再来"), "acct2", 0}));
  EXPECT_EQ(log(), QStringList{QStringLiteral(" Left说道: 再来")});
  // Checks this stage's expectations now and drops them, so that the voice frame below is judged
  // by its own.
  Mock::VerifyAndClearExpectations(speakBoxes);
  Mock::VerifyAndClearExpectations(sound);

  // The file name joins dialect 27, role 2, sex 1 and age 3 with the suffix 0201, which is 02 and
  // the number in two digits.
  for (auto [number, file] : {std::pair{1, "/voices/v272130201.wav"}}) {
    ::testing::InSequence order;
    EXPECT_CALL(*speakBoxes, ShowSpeakBox(1, QStringLiteral("你好"), 210, 8, 4, 2000));
    // The wave being played is stopped before the new one starts, and the volume is set after
    // that.
    EXPECT_CALL(*sound, StopWav());
    EXPECT_CALL(*sound, PlaySoundbyFile(QString::fromUtf8(file), false));
    EXPECT_CALL(*sound, SetWavVolume(3000));
    receive(chatFrame({ChatKind_Voice, 2, number, QStringLiteral("Left说道: 你好"), "acct1", 0}));
  }
  Mock::VerifyAndClearExpectations(sound);
  EXPECT_EQ(PhraseVoiceSuffix(12), QStringLiteral("0212.wav"));

  // With sound off the bubble still shows, silently.
  client.sound.SoundOn = false;
  EXPECT_CALL(*speakBoxes, ShowSpeakBox(1, QStringLiteral("你好"), 210, 8, 4, 2000));
  EXPECT_CALL(*sound, PlaySoundbyFile(_, _)).Times(0);
  receive(chatFrame({ChatKind_Voice, 2, 1, QStringLiteral("Left说道: 你好"), "acct1", 0}));
}

// Number 9 is past the three rows of List1 and 0 is below the first row. The last frame has a
// valid row, so there the minimised window alone holds back bubble and voice.
TEST_F(ChatReceiptTest, PhraseWithoutARowOrWhileMinimisedIsOnlyLogged) {
  EXPECT_CALL(*speakBoxes, CreateSpeakBox(_)).Times(0);
  EXPECT_CALL(*speakBoxes, ShowSpeakBox(_, _, _, _, _, _)).Times(0);
  EXPECT_CALL(*sound, PlaySoundbyFile(_, _)).Times(0);
  receive(chatFrame({ChatKind_Phrase, 8, 9, QStringLiteral("Left说道: 九"), "acct1", 0}));
  receive(chatFrame({ChatKind_Voice, 8, 0, QStringLiteral("Left说道: 零"), "acct1", 0}));
  client.MainForm.WindowMinimized = true;
  receive(chatFrame({ChatKind_Voice, 8, 1, QStringLiteral("Left说道: 你好"), "acct1", 0}));
  EXPECT_EQ(log().size(), 3);
  EXPECT_EQ(client.link.ChatBlinkNum, 8);
}

TEST_F(ChatReceiptTest, EmoticonPlaysBesideItsSenderWithoutALogLine) {
  const std::array<QRectF, 4> places{QRectF(510, 441, 65, 65), QRectF(197, 341, 65, 65),
                                     QRectF(452, 165, 65, 65), QRectF(752, 262, 65, 65)};
  // One emoticon places the animation controls of all four views, not just the sender's.
  for (int16_t view = 0; view < 4; ++view)
    EXPECT_CALL(*controls, PlaceAnimatedGIF(view, places[size_t(view)], true));
  // Emoticon n is GIF 667 + n: 5 gives 672, and the highest, 18, gives 685.
  const QByteArray gif672 = *client.resources.read(QStringLiteral("GIF"), 672);
  EXPECT_CALL(*controls, LoadAnimatedGIF_Array(2, gif672));
  receive(chatFrame({ChatKind_Emoticon, 1, 5, QString(), "acct2", 0}));
  Mock::VerifyAndClearExpectations(controls);
  EXPECT_TRUE(client.chat.DBQS_flag);
  EXPECT_EQ(client.link.ChatBlinkNum, 8);
  EXPECT_THAT(log(), IsEmpty());
  EXPECT_EQ(ticker(), (QStringList{QString(), QString()}));

  // The own one, come back: the cost line and no blink.
  client.link.ChatBlinkNum = 0;
  // An own emoticon comes back from the server like the others and is played at view 0; the cost
  // line is logged on that return.
  EXPECT_CALL(*controls, LoadAnimatedGIF_Array(0, _));
  receive(chatFrame({ChatKind_Emoticon, 4, 18, QString(), "acct0", 0}));
  EXPECT_EQ(log(), QStringList{QStringLiteral(" 您使用动态表情，消耗50金币!")});
  EXPECT_EQ(client.link.ChatBlinkNum, 0);
}

TEST_F(ChatReceiptTest, EmoticonNumberOutsideItsTableShowsNothingAndTheNextFrameDecodes) {
  EXPECT_CALL(*controls, LoadAnimatedGIF_Array(_, _)).Times(0);
  // 0 and 19 lie just outside the valid 1 to 18. The line sent afterwards shows that a refused
  // number does not hold up the decoder.
  receive(chatFrame({ChatKind_Emoticon, 1, 0, QString(), "acct2", 0}));
  receive(chatFrame({ChatKind_Emoticon, 1, 19, QString(), "acct2", 0}));
  EXPECT_FALSE(client.chat.DBQS_flag);
  lineFrom(1, QStringLiteral("next"));
  EXPECT_EQ(log(), QStringList{QStringLiteral(" next")});
}

// A long account name fills the sender field cut to 16 bytes; it still names its seat.
TEST_F(ChatReceiptTest, SenderMatchesItsSeatByTheCutNameAndAnUnknownOneIsViewZero) {
  client.game.custom[3].Name = AccountId::fromText(QString(20, u'r'));
  // The header's seat bit 2 would mean view 1; the animation at view 3 shows that the name
  // decides.
  EXPECT_CALL(*controls, LoadAnimatedGIF_Array(3, _));
  receive(chatFrame({ChatKind_Emoticon, 2, 1, QString(), QByteArray(16, 'r'), 0}));
  EXPECT_CALL(*controls, LoadAnimatedGIF_Array(0, _));
  // A name that matches no seat falls back to view 0, again whatever the header says.
  receive(chatFrame({ChatKind_Emoticon, 2, 1, QString(), "stranger", 0}));
  // An empty field names no seat, even an empty one.
  client.game.custom[1].Name.clear();
  EXPECT_CALL(*speakBoxes, ShowSpeakBox(0, _, _, _, _, _));
  receive(chatFrame({ChatKind_Phrase, 8, 1, QStringLiteral("快点吧"), {}, 0}));
}

// Before the own seat is known, only frames from view 0 show their effects; every line is
// logged all the same.
TEST_F(ChatReceiptTest, OwnSeatUnknownShowsEffectsOnlyForViewZero) {
  // Seat 0 stands for a seat not yet given.
  client.game.custom[0].Seat = 0;
  EXPECT_CALL(*speakBoxes, ShowSpeakBox(_, _, _, _, _, _)).Times(0);
  receive(chatFrame({ChatKind_Phrase, 8, 1, QStringLiteral("Left说道: 快点吧"), "acct1", 0}));
  Mock::VerifyAndClearExpectations(speakBoxes);
  EXPECT_EQ(log().size(), 1);
  EXPECT_CALL(*speakBoxes, ShowSpeakBox(0, QStringLiteral("快点吧"), _, _, _, _));
  // Its sender is the own account, which is view 0 by name, so the bubble shows although the
  // header carries another seat's bit.
  receive(chatFrame({ChatKind_Phrase, 1, 1, QStringLiteral("x说道: 快点吧"), "acct0", 0}));
}

}  // namespace
}  // namespace zq::test
