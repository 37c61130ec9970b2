#include "chat/quick_replies.h"

#include "chat/chat_fixture.h"
#include "common/wave_player.h"

namespace zq::test {
namespace {

using ::testing::_;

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

class QuickRepliesTest : public ChatFixture {
 protected:
  void writeChatIni(const QString& text) {
    ASSERT_TRUE(fake.files.write(QString::fromLatin1(kChatIniFile), gbk::encode(text)));
  }
  QStringList rows(const QString& section = QStringLiteral("Phrase1")) {
    return readQuickReplies(fake.files, section);
  }
  // The window loaded over this file, showing.
  void open(const QString& text) {
    writeChatIni(text);
    client.huifu.Load();
    client.huifu.Form.show();
  }

  HuifuModel& h = client.huifu;
  QuickReplies replies{client};
};

// num: rows in key order, gaps as empty rows, its leading number rounded half to even, and
// nothing for a value that is missing, empty, not a number or not above 0; at most 200 rows.
TEST_F(QuickRepliesTest, ReadsNumRowsWithGapsCapsAndBadValues) {
  struct Case {
    const char* num;  // nullptr: no num key at all
    int rows;
  };
  for (const Case& k : {Case{"3", 3}, Case{" 2 ", 2}, Case{"2x", 2}, Case{"2.5", 2}, Case{"3.5", 4},
                        Case{nullptr, 0}, Case{"", 0}, Case{"0", 0}, Case{"-3", 0}, Case{"abc", 0},
                        Case{"100000", 200}, Case{"200.4", 200}}) {
    QString text = QStringLiteral("[Phrase1]\r\n");
    if (k.num) text += QStringLiteral("num=%1\r\n").arg(QString::fromUtf8(k.num));
    text += QStringLiteral("1=你好\r\n3=快点吧\r\n");
    writeChatIni(text);
    const QStringList got = rows();
    EXPECT_EQ(got.size(), k.rows) << (k.num ? k.num : "(none)");
    if (got.size() >= 3) {
      EXPECT_EQ(got.mid(0, 3),
                (QStringList{QStringLiteral("你好"), QString(), QStringLiteral("快点吧")}));
    }
  }
  EXPECT_TRUE(rows(QStringLiteral("Phrase2")).isEmpty()) << "a missing section";
  ASSERT_TRUE(fake.files.remove(QString::fromLatin1(kChatIniFile)));
  EXPECT_TRUE(rows().isEmpty()) << "a missing file";
}

// The window's load fills both lists and shows the text phrases.
TEST_F(QuickRepliesTest, LoadFillsBothListsAndShowsTheTextPhrases) {
  open(QStringLiteral("[Phrase1]\r\nnum=2\r\n1=甲\r\n2=乙\r\n[Phrase2]\r\nnum=1\r\n1=丙\r\n"));
  EXPECT_EQ(h.List1.lines(), (QStringList{QStringLiteral("甲"), QStringLiteral("乙")}));
  EXPECT_EQ(h.List2.lines(), QStringList{QStringLiteral("丙")});
  EXPECT_TRUE(h.List1.visible());
  EXPECT_FALSE(h.List2.visible());
  EXPECT_EQ(h.Picture1.picture(), 832);
  EXPECT_EQ(h.Picture2.picture(), 834);
}

// A double click sends the row: to the table, or to the private addressee while the prefix
// still stands in the chat box; the box is emptied and the private mode ends either way.
TEST_F(QuickRepliesTest, SendsARowToTheTableOrToThePrivateAddressee) {
  open(QStringLiteral("[Phrase1]\r\nnum=2\r\n1=甲\r\n2=乙\r\n"));
  struct Case {
    const char* prefix;
    const char* box;
    const char* line;
    int16_t to;
  };
  for (const Case& k :
       {Case{"", "", "Me说道: 乙", 0}, Case{"你对Left说: ", "你对Left说: ", "Me对Left说: 乙", 8},
        Case{"你对Left说: ", "abc", "Me说道: 乙", 0}}) {
    client.chat.ChatToText = QString::fromUtf8(k.prefix);
    client.chat.ChatToSeat = 8;
    client.MainForm.Chat.setCaption(QString::fromUtf8(k.box));
    h.Form.show();
    h.List_DblClick(1, 1);
    const std::vector<NetPacket> sent = takeQueued();
    ASSERT_EQ(sent.size(), 1u) << k.line;
    EXPECT_EQ(decodeHeader(sent[0]).value, (std::array<int16_t, 4>{ChatKind_Phrase, k.to, 0, 2}));
    EXPECT_EQ(gbk::decode(textOf(sent[0])), QString::fromUtf8(k.line));
    EXPECT_TRUE(client.MainForm.Chat.caption().isEmpty());
    EXPECT_TRUE(client.chat.ChatToText.isEmpty());
    EXPECT_FALSE(h.Form.visible());
  }
}

// Nothing goes while not connected, or from a list without rows.
TEST_F(QuickRepliesTest, SendsNothingUnconnectedOrFromAnEmptyList) {
  open(QStringLiteral("[Phrase1]\r\nnum=1\r\n1=甲\r\n"));
  client.game.ReconnectFlag = false;
  h.List_DblClick(1, 0);
  client.game.ReconnectFlag = true;
  h.List_DblClick(2, 0);
  EXPECT_TRUE(takeQueued().empty());
  EXPECT_TRUE(h.Form.visible());
}

// A voice phrase carries 97 and its row + 1, and is spoken at once in the own voice with the
// phrase's suffix, while sound is on; with sound off it is only sent.
TEST_F(QuickRepliesTest, AVoicePhraseIsSpokenWhileSoundIsOn) {
  QString text = QStringLiteral("[Phrase2]\r\nnum=10\r\n");
  for (int k = 1; k <= 10; ++k) text += QStringLiteral("%1=语音%1\r\n").arg(k);
  open(text);
  client.sound.VoiceFolder = QStringLiteral("../common/tovek/");
  UserInfo& own = client.game.Detail[0];
  own.udialect = QStringLiteral("27");
  own.urole = QStringLiteral("20");
  own.usex = 1;
  own.uage = 3;
  struct Case {
    int row;
    bool soundOn;
    const char* file;  // nullptr: nothing played
  };
  for (const Case& k : {Case{0, true,
                             "../common/tovek/v272013"
                             "0201.wav"},
                        Case{9, true,
                             "../common/tovek/v272013"
                             "0210.wav"},
                        Case{0, false, nullptr}}) {
    client.sound.SoundOn = k.soundOn;
    ::testing::Mock::VerifyAndClearExpectations(sound);
    if (k.file) {
      ::testing::InSequence order;
      EXPECT_CALL(*sound, StopWav());
      EXPECT_CALL(*sound, PlaySoundbyFile(QString::fromUtf8(k.file), false));
      EXPECT_CALL(*sound, SetWavVolume(kFullVolume));
    } else {
      EXPECT_CALL(*sound, PlaySoundbyFile(_, _)).Times(0);
    }
    h.List_DblClick(2, k.row);
    const std::vector<NetPacket> sent = takeQueued();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(decodeHeader(sent[0]).value,
              (std::array<int16_t, 4>{ChatKind_Voice, 0, 97, int16_t(k.row + 1)}));
  }
}

// A voice file that is not there plays nothing and leaves the sound on.
TEST_F(QuickRepliesTest, AMissingVoiceFilePlaysNothingAndLeavesSoundOn) {
  open(QStringLiteral("[Phrase2]\r\nnum=1\r\n1=大家好\r\n"));
  client.services.sound = std::make_unique<WavePlayer>(client.sound, fake.files, fake.audio);
  client.services.sound->InitDSound();
  client.sound.SoundOn = true;
  client.sound.VoiceFolder = QStringLiteral("../common/tovek/");
  client.game.Detail[0].udialect = QStringLiteral("27");
  client.game.Detail[0].urole = QStringLiteral("20");
  h.List_DblClick(2, 0);
  EXPECT_EQ(takeQueued().size(), 1u);
  EXPECT_TRUE(fake.audio.loaded.empty());
  EXPECT_TRUE(client.sound.SoundOn);
}

// The tabs switch the lists and put both tab pictures back; hovering shows a tab's hover
// picture; the header strip hides the window.
TEST_F(QuickRepliesTest, TabsSwitchTheListsAndTheHeaderHidesTheWindow) {
  open(QStringLiteral("[Phrase1]\r\nnum=1\r\n1=甲\r\n"));
  h.Picture2.mouseMove(MouseButton::None, {});
  EXPECT_EQ(h.Picture2.picture(), 835);
  h.Picture2.click();
  EXPECT_FALSE(h.List1.visible());
  EXPECT_TRUE(h.List2.visible());
  EXPECT_EQ(h.Picture2.picture(), 834);
  h.Picture1.mouseMove(MouseButton::None, {});
  EXPECT_EQ(h.Picture1.picture(), 833);
  h.Picture1.click();
  EXPECT_TRUE(h.List1.visible());
  EXPECT_FALSE(h.List2.visible());
  EXPECT_EQ(h.Picture1.picture(), 832);
  h.Label1.click();
  EXPECT_FALSE(h.Form.visible());
}

}  // namespace
}  // namespace zq::test
