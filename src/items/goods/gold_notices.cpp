/*
 * Applies the server's gold changes at the table: the signed amount in a frame is added to a
 * seat's stored gold and that seat's caption is rewritten. Seat 0 also gets a notice with the
 * amount filled in, while another seat is found by its account.
 */
#include "items/goods/gold_notices.h"

#include <QRegularExpression>
#include <cmath>

#include "core/client.h"
#include "platform/text_codec.h"

namespace zq {

namespace {

constexpr size_t kSignAt = 16;
constexpr size_t kAmountAt = 17;
constexpr size_t kTextAt = 25;
constexpr size_t kNoticeLast = 255;
constexpr size_t kAccountLast = 41;

void addGold(Client& c, size_t st, double amount) {
  UserInfo& d = c.game.Detail[st];
  // Gold does not go below zero: 300 with a change of -500 becomes 0.
  d.ucoin = std::max(0.0, d.ucoin + amount);
  c.MainForm.Cash[st].setCaption(goldText(d.ucoin) + QStringLiteral("金币"));
}

}  // namespace

double signedGoldAmount(const NetPacket& frame) {
  uint64_t v = 0;
  // Reads from the highest byte down, so byte 17 ends lowest: 0x10, 0x27 and six zeros give 10000.
  for (int k = 7; k >= 0; --k) v = v << 8 | frame[kAmountAt + size_t(k)];
  const auto amount = static_cast<double>(v);
  return frame[kSignAt] != 0 ? -amount : amount;
}

QString goldFieldText(const NetPacket& frame, size_t from, size_t last) {
  size_t end = from;
  while (end <= last && frame[end] != 0) end += frame[end] >= 0x80 ? 2 : 1;
  // A double-byte step can carry end past the frame, so it is cut back before the span is built.
  end = std::min(end, frame.size());
  return gbk::decode(std::span<const uint8_t>(frame.data() + from, end - from));
}

QString goldText(double amount) {
  // The limit keeps the cast inside the range of long long.
  if (amount == std::floor(amount) && std::abs(amount) < 1e18)
    return QString::number(static_cast<long long>(amount));
  return QString::number(amount, 'f', 0);
}

void MsgMyGold(Client& c, const NetPacket& frame) {
  const double amount = signedGoldAmount(frame);
  addGold(c, 0, amount);
  QString notice = goldFieldText(frame, kTextAt, kNoticeLast);
  static const QRegularExpression placeholder(QStringLiteral("%d"),
                                              QRegularExpression::CaseInsensitiveOption);
  // The sign is dropped, so the notice's wording has to tell gain from loss.
  notice.replace(placeholder, goldText(std::abs(amount)));
  if (!notice.trimmed().isEmpty()) c.services.chat->ShowSysMsg(notice);
}

void MsgSeatGold(Client& c, const NetPacket& frame) {
  const AccountId account =
      AccountId::fromField(std::span(frame).subspan(kTextAt, kAccountLast + 1 - kTextAt));
  if (account.isEmpty()) return;  // an empty seat has no account to match
  // Seat 0 is left out; its changes come through MsgMyGold.
  for (size_t st = 1; st < 4; ++st) {
    if (c.game.Detail[st].uid != account) continue;
    addGold(c, st, signedGoldAmount(frame));
    return;
  }
}

}  // namespace zq
