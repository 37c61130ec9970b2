#pragma once
// The quick replies: two lists of ready phrases from chat.ini, sent as chat lines and spoken.
#include <QString>
#include <cstdint>

namespace zq {

class Client;

// The phrase of a row (0-based) of the own quick-reply list: List1 for kind 1, List2 for kind 2.
// The window is loaded first; a row it does not have gives "".
QString quickReplyPhrase(Client& c, int16_t kind, int row);

}  // namespace zq
