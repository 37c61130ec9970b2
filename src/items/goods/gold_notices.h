#pragma once
// Messages 91 and 92: the server changes the own gold (with a notice for the player) or
// another seat's gold, at any moment at the table.
#include <QString>

#include "core/net_packet.h"

namespace zq {

class Client;

// The signed amount of bytes 16..24: the unsigned little-endian 64-bit amount, negative when
// byte 16 is not 0.
double signedGoldAmount(const NetPacket& frame);
// A field's GBK text from `from`: it ends at the first NUL byte or after byte `last`; a
// double-byte character that starts at `last` is still read whole.
QString goldFieldText(const NetPacket& frame, size_t from, size_t last);
// A gold amount as a plain decimal number.
QString goldText(double amount);

// Message 91.
void MsgMyGold(Client& c, const NetPacket& frame);
// Message 92.
void MsgSeatGold(Client& c, const NetPacket& frame);

}  // namespace zq
