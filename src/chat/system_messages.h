#pragma once
// The system-message line: a text in the chat log and in the two-line ticker Sysmsg(0..1)
// below the table.
#include <QString>

namespace zq {

class Client;
struct MainFormModel;

// A ticker line holds at most this many characters.
inline constexpr int kTickerChars = 45;

// The text's first 45 characters enter the ticker: the first line goes to the upper list, the
// second below it, and from then on each new line enters below while the one there moves up.
void pushTickerLine(MainFormModel& f, const QString& text);

// A blank text changes nothing; otherwise the text goes whole, wrapped, into the log and cut
// into the ticker.
void ShowSysMsg(Client& c, const QString& text);

}  // namespace zq
