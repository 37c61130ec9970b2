#pragma once
// The chat's side-window buttons beside the chat box: Lbchat toggles the chat log Talk,
// imgword1 the emoticon picker and imgword2 the quick replies, each opening at its own place
// over the table; the two image buttons show a hover picture until the pointer moves on to the
// strip imgLocation around them. Constructing the object installs the handlers on the main
// window's controls; destroying it removes them.
#include <QPointF>

namespace zq {

class Client;

inline constexpr int kEmoticonButtonNormal = 660, kEmoticonButtonHover = 662;
inline constexpr int kQuickReplyButtonNormal = 664, kQuickReplyButtonHover = 666;

// Where a side window opens, in screen pixels: the table's top left plus shares of the table's
// size, or on the small screen shares of the main window's size.
QPointF sideWindowPlace(const Client& c, bool smallScreen, QPointF tableShares,
                        QPointF windowShares);

class SideButtons {
 public:
  explicit SideButtons(Client& client);
  ~SideButtons();
  SideButtons(const SideButtons&) = delete;
  SideButtons& operator=(const SideButtons&) = delete;

  void MainForm_Lbchat_Click();
  void MainForm_imgword1_Click();
  void MainForm_imgword2_Click();
  void MainForm_imgword1_MouseMove();
  void MainForm_imgword2_MouseMove();
  void MainForm_imgLocation_MouseMove();

 private:
  Client& c_;
};

}  // namespace zq
