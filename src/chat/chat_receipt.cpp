#include "chat/chat_receipt.h"

#include <array>

#include "chat/chat_frame.h"
#include "chat/chat_log.h"
#include "chat/quick_replies.h"
#include "chat/system_messages.h"
#include "chat/word_filter.h"
#include "common/tiles.h"
#include "common/voice_file.h"
#include "core/client.h"
#include "core/commands.h"

namespace zq {

namespace {

constexpr int16_t kChatBlinks = 8;

struct BubbleShow {
  int16_t perc = 210, fadeIn = 8, fadeOut = 4;
  int32_t showTime = 2000;
};

// The first seat whose account is the sender's; an empty field or no match is view 0.
int16_t senderView(const Client& c, const AccountId& sender) {
  if (sender.isEmpty()) return 0;
  for (int16_t i = 0; i < kSeatCount; ++i)
    if (c.game.custom[size_t(i)].Name == sender) return i;
  return 0;
}

// Kinds 1 and 2: the receiver's own phrase of that row, in the speaker's bubble, and a voice
// phrase spoken in the voice of the header's seat. Nothing while the window is minimised.
void showPhrase(Client& c, const ChatFrame& f, int16_t v, int16_t st) {
  const QString phrase = quickReplyPhrase(c, f.kind, f.number - 1);
  if (phrase.isEmpty() || c.MainForm.WindowMinimized) return;
  SpeakBoxService& boxes = *c.services.speakBoxes;
  boxes.CreateSpeakBox(v);
  c.MainForm.Chat.setFocus();
  const BubbleShow show;
  boxes.ShowSpeakBox(v, phrase, show.perc, show.fadeIn, show.fadeOut, show.showTime);
  // A voice phrase is heard only while the player has sound on.
  if (f.kind != ChatKind_Voice || !c.sound.SoundOn) return;
  const QString file = VoiceFile(c.sound, c.game.Detail[size_t(st)], PhraseVoiceSuffix(f.number));
  if (file.isEmpty()) return;
  SoundPlayer& sound = *c.services.sound;
  sound.StopWav();
  sound.PlaySoundbyFile(file, false);
  sound.SetWavVolume(kFullVolume);
}

// Kind 3: the emoticon beside its sender for three seconds; the own one costs gold.
void showEmoticon(Client& c, const ChatFrame& f, int16_t v) {
  if (v == 0) ShowSysMsg(c, QString::fromUtf8(kEmoticonCostText));
  ControlsService& players = *c.services.controls;
  const GameData& g = c.game;
  for (int16_t view = 0; view < kSeatCount; ++view) {
    const QRectF r = emoticonPlace(view);
    players.PlaceAnimatedGIF(view,
                             QRectF(r.left() * g.ScaleX, r.top() * g.ScaleY, r.width() * g.ScaleX,
                                    r.height() * g.ScaleY),
                             true);
  }
  if (f.number < 1 || f.number > kEmoticonCount) return;
  const auto gif = c.resources.read(QStringLiteral("GIF"), kFirstEmoticonGif - 1 + f.number);
  if (!gif) return;
  players.LoadAnimatedGIF_Array(v, *gif);
  c.chat.DBQS_flag = true;
  c.chat.DBQS_Num = 0;
}

// A frame without text (an emoticon the own seat cannot place yet) adds no empty line.
void logLine(Client& c, const QString& text) {
  const QString line = ownChatLine(c, text);
  if (line.isEmpty()) return;
  addToChatLog(c.Talk, line, kChatLineWidth);
  pushTickerLine(c.MainForm, line);
}

}  // namespace

QRectF emoticonPlace(int16_t st) {
  static constexpr std::array<QPointF, kSeatCount> kAt{
      {{510, 441}, {197, 341}, {452, 165}, {752, 262}}};
  const QPointF at = kAt[size_t(st & 3)];
  return QRectF(at.x(), at.y(), 65, 65);
}

QString ownChatLine(const Client& c, const QString& text) {
  const UserInfo& own = c.game.Detail[0];
  QString line = text;
  // An empty name or title is no name: nothing is replaced for it.
  if (!own.username.isEmpty()) {
    if (!own.utitle.isEmpty())
      line.replace(QLatin1Char('[') + own.utitle + QLatin1Char(']') + own.username,
                   QStringLiteral("你"));
    if (!line.startsWith(QStringLiteral("系统提示"))) {
      const qsizetype at = line.indexOf(own.username);
      if (at >= 0) line.replace(at, own.username.size(), QStringLiteral("你"));
    }
  }
  return FiltChatText(line, c.chat.FilterNames);
}

void ReceiveChatFrame(Client& c) {
  const ChatFrame f = decodeChatFrame(c.link.Msg);
  if (isPluginMark(f.mark)) {
    if (c.items.pluginUp()) c.items.Prop_GameDll->Rec_MSG(c.link.Msg);
    return;
  }
  const uint8_t ownSeat = c.game.custom[0].Seat;
  const int16_t st = RelativeSeat(ownSeat, f.seat);
  c.link.RecvInfo.Seat = uint8_t(st);
  const int16_t v = senderView(c, f.sender);
  if (ownSeat != 0 || st == 0) {
    if (f.kind == ChatKind_Phrase || f.kind == ChatKind_Voice) {
      showPhrase(c, f, v, st);
    } else if (f.kind == ChatKind_Emoticon) {
      showEmoticon(c, f, v);
      if (st > 0) c.link.ChatBlinkNum = kChatBlinks;
      return;
    }
  }
  logLine(c, f.text);
  if (st > 0) c.link.ChatBlinkNum = kChatBlinks;
}

}  // namespace zq
