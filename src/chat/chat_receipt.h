#pragma once
// The receipt of a chat frame: the item plug-in's frames handed over whole, and for chat the
// phrase in the speaker's bubble and voice, the emoticon beside the speaker, and the line in
// the log and the ticker with the own name written as "你".
#include <QRectF>
#include <QString>
#include <cstdint>

namespace zq {

class Client;

// The emoticon player of view st (0..3) on the table, in reference pixels.
QRectF emoticonPlace(int16_t st);
// Emoticon n (1..18) is GIF 667 + n.
inline constexpr int kFirstEmoticonGif = 668;
inline constexpr int kEmoticonCount = 18;
// Main ticks before the emoticons are cleared again.
inline constexpr int16_t kEmoticonTicks = 60;

inline constexpr const char* kEmoticonCostText = "您使用动态表情，消耗50金币!";

// Runs on the frame just decoded into Msg and RecvInfo (command 19); the frame counts as
// consumed whatever happens here.
void ReceiveChatFrame(Client& c);

// The received line as the own log shows it: the own titled name and then the own nickname as
// "你" (not in a "系统提示" line), and the filter's words removed.
QString ownChatLine(const Client& c, const QString& text);

}  // namespace zq
