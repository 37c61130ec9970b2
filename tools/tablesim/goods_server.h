#pragma once
// The table server's goods: the goods pictures served over HTTP from a folder, and the goods
// and gold messages a server sends: the owned goods (85) after the login, and after each hand
// a small reward to every seat (91 to the client with its notice, 92 for the others) and, to
// a client that won, one more lucky packet (86).
#include <QByteArray>
#include <QString>
#include <array>
#include <map>
#include <vector>

#include "frame.h"
#include "http_server.h"

namespace tablesim {

class GoodsServer {
 public:
  static constexpr int kReward = 10;         // gold after each hand
  static constexpr int kLuckyPacket = 1004;  // the goods a winning client gets

  explicit GoodsServer(HttpFileServer& http) : http_(http) {}
  // Serves every .gif of the folder at /goods/<name>; the number served.
  int servePictures(const QString& folder);
  // The address the catalogue's download element names: ".../goods/".
  QString pictureBase() const { return http_.baseUrl() + QStringLiteral("/goods/"); }

  Frame myGoods() const;                                             // message 85
  Frame goodsUpdate(int id, int32_t count) const;                    // message 86
  static Frame myGold(int64_t amount, const QByteArray& noticeGbk);  // message 91
  static Frame seatGold(int64_t amount, const QByteArray& account);  // message 92

  // The count of a goods the client owns, and a new count (message 86 telling it).
  int32_t owned(int id) const {
    const auto it = owned_.find(id);
    return it == owned_.end() ? 0 : it->second;
  }
  Frame setOwned(int id, int32_t count) {
    owned_[id] = count;
    return goodsUpdate(id, count);
  }

  // What follows the login.
  std::vector<Frame> afterLogin() const { return {myGoods()}; }
  // What follows a hand: rewards, and a lucky packet for a client that won.
  std::vector<Frame> afterHand(int clientSeat, int winner,
                               const std::array<QByteArray, 4>& accounts);

 private:
  HttpFileServer& http_;
  // The client's goods: id -> count; 1003 fills three cells, 13 cells in all.
  std::map<int, int32_t> owned_{{3, 30},   {1001, 2}, {1002, 1}, {1003, 25000000},
                                {1004, 5}, {1005, 1}, {1006, 3}, {1007, 1},
                                {1008, 2}, {1009, 4}, {1010, 1}};
};

}  // namespace tablesim
