/*
 * Builds the frames that tell clients about goods and gold, and hands the goods pictures to the
 * HTTP server. The owned-goods map is the shared state: the login frame lists it whole, and a won
 * hand raises one entry and sends its new total.
 */
#include "goods_server.h"

#include <QDir>
#include <QFile>

namespace tablesim {

namespace {
constexpr int kMyGoods = 85;
constexpr int kGoodsUpdate = 86;

// A sign byte at 16 and the magnitude in 17..24: -5 goes out as 1, then 5.
void putAmount(Frame& f, int64_t amount) {
  f[16] = amount < 0 ? 1 : 0;
  putLe(f, 17, uint64_t(amount < 0 ? -amount : amount), 8);
}
}  // namespace

int GoodsServer::servePictures(const QString& folder) {
  int served = 0;
  const QDir dir(folder);
  // The pictures are read into memory here, so later changes in the folder do not show; an
  // unreadable file is skipped and not counted.
  for (const QString& name : dir.entryList({QStringLiteral("*.gif")}, QDir::Files)) {
    QFile file(dir.filePath(name));
    if (!file.open(QIODevice::ReadOnly)) continue;
    http_.serve(QStringLiteral("/goods/") + name, file.readAll(), "image/gif");
    ++served;
  }
  return served;
}

Frame GoodsServer::myGoods() const {
  Frame f = makeFrame(kMyGoods);
  f[16] = static_cast<uint8_t>(owned_.size());
  int at = 17;
  // Six bytes an entry from byte 17: 40 entries end at byte 256, before the stamp at 260.
  for (const auto& [id, count] : owned_) {
    putLe(f, at, uint64_t(id), 2);
    putLe(f, at + 2, uint64_t(count), 4);
    at += 6;
  }
  return f;
}

Frame GoodsServer::goodsUpdate(int id, int32_t count) const {
  Frame f = makeFrame(kGoodsUpdate);
  putLe(f, 16, uint64_t(id), 2);
  putLe(f, 18, uint64_t(count), 4);
  return f;
}

Frame GoodsServer::myGold(int64_t amount, const QByteArray& noticeGbk) {
  Frame f = makeFrame(kMyGold);
  putAmount(f, amount);
  putText(f, 25, 231, noticeGbk);
  return f;
}

Frame GoodsServer::seatGold(int64_t amount, const QByteArray& account) {
  Frame f = makeFrame(kSeatGold);
  putAmount(f, amount);
  putText(f, 25, 17, account);
  return f;
}

std::vector<Frame> GoodsServer::afterHand(int clientSeat, int winner,
                                          const std::array<QByteArray, 4>& accounts) {
  // "本局陪玩奖励%d金币" in GBK.
  static const QByteArray notice =
      QByteArray::fromHex("b1bebed6c5e3cde6bdb1c0f8") + "%d" + QByteArray::fromHex("bdf0b1d2");
  std::vector<Frame> frames{myGold(kReward, notice)};
  for (int s = 0; s < 4; ++s)
    if (s != clientSeat) frames.push_back(seatGold(kReward, accounts[size_t(s)]));
  // The message carries the new total, so the count rises first: 5 becomes 6.
  if (winner == clientSeat) frames.push_back(goodsUpdate(kLuckyPacket, ++owned_[kLuckyPacket]));
  return frames;
}

}  // namespace tablesim
