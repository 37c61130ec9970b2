#pragma once
// The emoticon picker frmBiaoqing: the 18 animated emoticons in pages of eight. A click on one
// sends it to the table and shows it at once beside the own seat; only players holding more
// than 1000 gold may, and at most one every 7 seconds. Constructing the object installs the
// handlers on the picker's controls; destroying it removes them.
#include <cstdint>

#include "chat/chat_receipt.h"

namespace zq {

class Client;

inline constexpr int kEmoticonsPerPage = 8;
inline constexpr int kEmoticonPages = 3;
// The least time between two emoticons that count, in ms.
inline constexpr int64_t kEmoticonPaceMs = 7000;
// Gold a player must hold more than, to send an emoticon.
inline constexpr double kEmoticonGold = 1000;

// The main window's emoticon display of a view, shown for 3 seconds: GIF 667 + n from its
// start, in front, at the view's place; DBQS_flag set and DBQS_Num restarted.
void showEmoticon(Client& c, int16_t view, int n);

class EmoticonPicker {
 public:
  explicit EmoticonPicker(Client& client);
  ~EmoticonPicker();
  EmoticonPicker(const EmoticonPicker&) = delete;
  EmoticonPicker& operator=(const EmoticonPicker&) = delete;

  void frmBiaoqing_Form_Load();
  void frmBiaoqing_Form_MouseMove();
  void frmBiaoqing_Cmd_Dnp_Click();
  void frmBiaoqing_Cmd_Dpp_Click();
  void frmBiaoqing_Cmd_Dnp_MouseMove();
  void frmBiaoqing_Cmd_Dpp_MouseMove();
  void frmBiaoqing_ucAni_DBQ_Click(int index);

 private:
  // The cells emptied, then the page's emoticons loaded; the buttons and page number follow.
  void showPage(int16_t page);

  Client& c_;
};

}  // namespace zq
