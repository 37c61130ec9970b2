#pragma once
// The two-line system ticker Sysmsg(0..1) below the table: the chat's system messages and the
// item plug-in's lines enter it the same way.
#include <QString>

namespace zq {

struct MainFormModel;

// A ticker line holds at most this many characters.
inline constexpr int kTickerChars = 45;

// The text's first `maxChars` characters (all of it for -1) enter the ticker: the first line
// goes to the upper list, the second below it, and from then on each new line enters below
// while the one there moves up.
void pushTickerLine(MainFormModel& f, const QString& text, int maxChars = kTickerChars);

}  // namespace zq
