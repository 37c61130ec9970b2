// chat.ini, the quick replies and the word filter's names: the filter names read as the chat
// subsystem reads them when the program starts, the quick-reply window's first load, then the
// first and the last row of each list double-clicked, each sent and its echo from the server
// received as the program receives it (the row found again by its number, shown in the own
// bubble and the chat log, through the word filter).
#include "chat/chat_side_windows.h"
#include "chat/quick_replies.h"
#include "chat/word_filter.h"
#include "ini_target.h"

namespace {

using namespace zq;

// The server sends the own chat frame back: the frame last queued leaves the send ring as the
// send pump would send it, and comes in through the receive ring and the decoder.
void echoLastSent(Client& c) {
  LinkData& link = c.link;
  if (link.sendUnread() < uint32_t(kFrameSize)) fuzz::wrongResult("a double click sent nothing");
  const uint32_t at = (link.SendWrite + kRingSize - kFrameSize) % kRingSize;
  QByteArray frame(kFrameSize, '\0');
  for (int k = 0; k < kFrameSize; ++k) frame[k] = char(link.SendBuf[(at + k) % kRingSize]);
  link.SendRead = link.SendWrite;
  if (!c.frames.ReceiveGameBytes(frame)) return;
  c.frames.jiema();
}

void useChatIni(fuzz::FuzzClient& fc) {
  Client& c = fc.client();
  const ChatSideWindows side(c);  // as main() installs them
  // As the chat subsystem reads them when the program starts; the file is there only now.
  c.chat.FilterNames = loadFilterNames(c.platform.files);
  c.huifu.Load();
  c.game.ReconnectFlag = true;  // logged in and connected: a double click sends
  for (int list : {1, 2}) {
    const auto rows = int((list == 1 ? c.huifu.List1 : c.huifu.List2).lines().size());
    if (rows > kMaxQuickReplies) fuzz::wrongResult("a list holds more rows than its cap");
    if (rows == 0) {  // a double click on an empty list sends nothing
      c.huifu.List_DblClick(list, 0);
      if (c.link.sendUnread() != 0) fuzz::wrongResult("an empty list sent a phrase");
      continue;
    }
    for (int row : {0, rows - 1}) {
      c.huifu.List_DblClick(list, row);
      echoLastSent(c);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  zq::fuzz::initIniTarget();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  zq::fuzz::runIniInput(zq::kChatIniFile, data, size, useChatIni);
  return 0;
}
