#pragma once
// The tip panel pic_Tips: a notice centred on the table with its text in lbl_Tipinfo, closed
// by its own button btn_Tip_ok.
#include <QString>

namespace zq {

class Client;

// Shows the panel, 320 x 180, in front and centred on the table picture, with the text (after
// a line break when asked).
void ShowTips(Client& c, const QString& text, bool withBreak);

}  // namespace zq
