#pragma once
// The system-message line: a text in the chat log and in the two-line ticker Sysmsg(0..1)
// below the table.
#include <QString>

#include "core/sysmsg_ticker.h"

namespace zq {

class Client;

// A blank text changes nothing; otherwise the text goes whole, wrapped, into the log and cut
// into the ticker.
void ShowSysMsg(Client& c, const QString& text);

}  // namespace zq
