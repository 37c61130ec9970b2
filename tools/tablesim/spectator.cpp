/*
 * Lets spectators join a table: a joining link is sent the state so far and then goes on the list
 * through which the watched seat's later frames are copied.
 */
#include "spectator.h"

#include "table.h"

namespace tablesim {

void Watchers::send(const Frame& f) const {
  for (ClientLink* link : links_) link->send(f);
}

int Table::watchedSeat() const {
  return options_.watchSeat >= 0 && options_.watchSeat < 4 ? options_.watchSeat : clientSeat_;
}

bool Table::watch(ClientLink* link) {
  if (phase_ == Phase::Finished || held_) return false;
  const int watched = watchedSeat();
  // A hand runs from its deal until its results.
  const bool handRunning = phase_ == Phase::Playing && !seats_[size_t(watched)].hand.empty();
  link->send(makeFrame(kLogin, 0, {0, std::clamp(options_.turnSeconds, 10, 15), 0, 1}));
  if (handRunning) link->send(handInfo(setup_));
  for (int s = 0; s < 4; ++s) link->send(playerInfo(s, bitOf(s)));
  if (handRunning) {
    for (int s = 0; s < 4; ++s) {
      const Seat& seat = seats_[size_t(s)];
      QString cut;
      link->send(snapshot({bitOf(s), seat.melds, seat.hand, rows_[size_t(s)]},
                          headCountFor(options_.restoreHeads, s, headDraws()), tailDraws_, &cut));
      if (!cut.isEmpty()) note(cut);
    }
  }
  // Added only after the greeting and the snapshots, so the first copied frame builds on a state
  // the spectator already has. A refused link is never added.
  watchers_.add(link);
  note(QStringLiteral("a spectator watches %1%2")
           .arg(seatName(bitOf(watched)),
                handRunning ? QStringLiteral(", from a snapshot of the running hand") : QString()));
  return true;
}

void Table::unwatch(ClientLink* link) { watchers_.remove(link); }

}  // namespace tablesim
