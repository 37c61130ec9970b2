#include "jade_server.h"

#include <QByteArray>

namespace tablesim {

std::optional<Frame> JadeServer::afterHand(int clientSeat, int winner) {
  ++hands_;
  if (winner == clientSeat) return std::nullopt;
  // 12, 135, 258, ...: the digit row grows from two to three digits on the second hand.
  const int jade = kFirstJade + 123 * paid_;
  ++paid_;
  Frame f = makeFrame(95);
  putLe(f, 16, 7, 2);
  putText(f, 19, 256 - 19, "0;0;0;" + QByteArray::number(jade));
  return f;
}

}  // namespace tablesim
