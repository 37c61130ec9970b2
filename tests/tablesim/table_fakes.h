#pragma once
// The table's outside world for its tests: time as a queue the test steps, and a client that
// records every frame it gets, stamped, and whether the table dropped it.
#include <functional>
#include <map>
#include <vector>

#include "frame.h"
#include "table.h"

namespace tablesim {

class StepScheduler : public Scheduler {
 public:
  void after(int ms, std::function<void()> fn) override {
    queue_.emplace(now_ + ms, std::move(fn));
  }
  // Runs the next due function; false when none is left.
  bool step() {
    if (queue_.empty()) return false;
    auto it = queue_.begin();
    now_ = it->first;
    auto fn = std::move(it->second);
    queue_.erase(it);
    fn();
    return true;
  }
  int64_t now() const { return now_; }

 private:
  std::multimap<int64_t, std::function<void()>> queue_;
  int64_t now_ = 0;
};

// The client's side: every frame it gets, stamped; answers wait until the test delivers them.
class ScriptedClient : public ClientLink {
 public:
  int send(const Frame& f) override {
    Frame g = f;
    stamps_.last = stamps_.last % 0xFFFF + 1;
    ++stamps_.count;
    setStamp(g, stamps_.last);
    frames.push_back(g);
    return stamps_.last;
  }
  void drop() override { dropped = true; }
  void close(const QString& why) override { closed = why; }
  Stamps stamps() const override { return stamps_; }
  // A new connection of the same client goes on with the stamps of the old one.
  void goOnFrom(const Stamps& s) { stamps_ = s; }

  std::vector<Frame> of(int cmd) const {
    std::vector<Frame> out;
    for (const Frame& f : frames)
      if (command(f) == cmd) out.push_back(f);
    return out;
  }
  std::vector<int> commands() const {
    std::vector<int> out;
    for (const Frame& f : frames) out.push_back(command(f));
    return out;
  }
  std::vector<Frame> frames;
  bool dropped = false;
  QString closed;  // why the table closed the way, when it did

 private:
  Stamps stamps_;
};

// The client's answer to a prompt: a frame with the prompt's sequence byte.
inline Frame answer(int cmd, int seat, int seq, std::array<int, 4> v) {
  Frame f = makeFrame(cmd, seat, v);
  f[at::seq] = static_cast<uint8_t>(seq);
  return f;
}

// Answers a prompt of the client's seat as the client's time-out play does: a pass, and on its
// own turn a discard of the right-most tile that may go (a one-tile kong when none may).
inline void playByTimeOut(Table& table, int seat, int seatBit, const Frame& prompt) {
  table.receive(seat, answer(kOperate, seatBit, seqByte(prompt), {kPass, 0, 0, 0}));
  if (value(prompt, 0) & kPass) return;  // a claim prompt
  const Tiles& hand = table.handOf(seat);
  for (auto it = hand.rbegin(); it != hand.rend(); ++it)
    if (!isLoneHonour(*it))
      return table.receive(
          seat, answer(kDiscard, seatBit, seqByte(prompt), {0, 0, 0, kTagDiscard | *it}));
  const Tiles kongs = oneTileKongTiles(hand, table.meldsOf(seat));
  table.receive(seat, answer(kOperate, seatBit, seqByte(prompt),
                             {kOneTileKong, 0, 0, kTagClaim | kongs.front()}));
}

}  // namespace tablesim
