#pragma once
// Spectators: a client that logs in while every client seat of the table is taken watches one
// seat instead (the client's own unless --watch names another). On joining it is greeted, learns
// the four players and, while a hand runs, gets that hand as the restore describes it (the hand
// info and one snapshot per seat); from then on it gets a copy of every frame the watched seat
// is sent. A spectator answers nothing: what it sends besides its keep-alive and its leave is
// logged and ignored.
#include <algorithm>
#include <vector>

#include "frame.h"

namespace tablesim {

class ClientLink;

class Watchers {
 public:
  void add(ClientLink* link) { links_.push_back(link); }
  void remove(ClientLink* link) {
    links_.erase(std::remove(links_.begin(), links_.end(), link), links_.end());
  }
  bool any() const { return !links_.empty(); }
  // A frame of the watched seat, to every spectator.
  void send(const Frame& f) const;

 private:
  std::vector<ClientLink*> links_;
};

}  // namespace tablesim
