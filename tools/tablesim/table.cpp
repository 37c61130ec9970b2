/*
 * Runs a four-seat tile game in which robots play the seats without a client. A login seats a link
 * and schedules the game; in each hand turns and claims alternate until a win or an empty wall,
 * and after the settlement the table waits for the client's ready. Robot moves, prompt deadlines
 * and pauses are scheduled callbacks that capture step_ and do nothing once it has moved on, so
 * code that changes the course of play raises it. Client answers are matched with the open prompt
 * by sequence and checked before they change a hand.
 */
#include "table.h"

#include <QStringList>
#include <algorithm>

#include "chat_relay.h"

namespace tablesim {

namespace {

// The robots' faces by seat: nickname (GBK), avatar, sex and voice role, so that every voice
// file the client builds from them exists (dialect 27; women roles 10 and 20, men 20 and 40).
struct Persona {
  const char* account;
  QByteArray nick;
  const char* face;
  int sex;
  const char* role;
};
const Persona kPersonas[4] = {
    {"bot-north", QByteArray::fromHex("b1b1b6b7"), "m7", 1, "20"},  // 北斗
    {"bot-west", QByteArray::fromHex("cef7caa9"), "w1", 0, "10"},   // 西施
    {"bot-south", QByteArray::fromHex("c4cfc9bd"), "m2", 1, "40"},  // 南山
    {"bot-east", QByteArray::fromHex("b6abb7bd"), "w3", 0, "20"},   // 东方
};
const QByteArray kClientNick = QByteArray::fromHex("d0a1c3f7");  // 小明
const QByteArray kLevel = QByteArray::fromHex("d0c2cad6");       // 新手
const QByteArray kTitle = QByteArray::fromHex("c8b8d3d1");       // 雀友

QString tilesText(const Tiles& tiles) {
  QStringList names;
  for (int t : tiles) names << tileName(t);
  return names.join(QLatin1Char(' '));
}

}  // namespace

// Chat draws from its own generator, so another chat rate leaves the dealer, the walls and the
// robots' choices from rng_ as they were.
Table::Table(TableOptions options, Scheduler& scheduler)
    : options_(std::move(options)),
      scheduler_(scheduler),
      rng_(options_.seed),
      chatRng_(options_.seed + kChat) {
  if (options_.scenario && options_.scenario->clientSeat)
    clientSeat_ = *options_.scenario->clientSeat;
  dealer_ = std::uniform_int_distribution<int>(0, 3)(rng_);
  gameId_ = 1000 + options_.seed % 100000;
  for (int s = 0; s < 4; ++s) {
    Seat& seat = seats_[size_t(s)];
    const Persona& p = kPersonas[s];
    seat.account = p.account;
    seat.nick = p.nick;
    seat.face = p.face;
    seat.sex = p.sex;
    seat.role = p.role;
  }
}

// ---- frames ----

void Table::toClient(int seat, const Frame& f) {
  // Watchers get their copy even when the watched seat has no link, as when a robot plays it.
  if (seat == watchedSeat()) watchers_.send(f);
  if (ClientLink* link = seats_[size_t(seat)].link) link->send(f);
}

void Table::toAll(const Frame& f) {
  for (int s = 0; s < 4; ++s) toClient(s, f);
}

// The caller chooses seatByte: the seat's bit once the game runs, 0 for a player without a seat
// yet, 15 for the receiver's own entry in the greeting.
Frame Table::playerInfo(int seat, int seatByte) const {
  const Seat& s = seats_[size_t(seat)];
  Frame f = makeFrame(kUserInfo, seatByte);
  putText(f, 16, 32, s.nick);
  putText(f, 48, 16, s.face);
  f[64] = static_cast<uint8_t>(s.sex);
  putLe(f, 96, uint64_t(s.gold), 8);
  putText(f, 112, 16, kLevel);
  putAccount(f, 168, s.account);
  putText(f, 184, 24, kTitle);
  putText(f, 210, 8, "27");
  putText(f, 218, 8, s.role);
  putLe(f, 226, uint64_t(seat + 1), 8);
  if (options_.vip) {
    // Seats 0 to 3 get the levels 1, 3, 5 and 6; the last would be 7 and is capped.
    const uint8_t level = static_cast<uint8_t>(std::min(2 * seat + 1, 6));
    putLe(f, 88, level, 8);  // member level
    f[209] = level;          // VIP badge
  }
  f[255] = options_.itemPlugin ? 0 : 1;  // 1: no item plug-in at this table
  return f;
}

// Sends the login reply, the seat's own entry, the other players and a ready for each of them; for
// seat 2 the others come in the order 1, 0, 3. Extra frames go last through sendBeside(), which
// gives spectators no copy.
void Table::greet(int seat) {
  Frame reply = makeFrame(kLogin, 0, {0, std::clamp(options_.turnSeconds, 10, 15), 0, 1});
  toClient(seat, reply);
  toClient(seat, playerInfo(seat, 15));
  // The others as players without a seat yet: the client puts each into the first empty place
  // of its left, opposite and right seat, so they come in that order, each where its seat bit
  // puts it once the game starts (the seat to the left is the one before the client's).
  for (int k = 3; k >= 1; --k) toClient(seat, playerInfo((seat + k) % 4, 0));
  for (int s = 0; s < 4; ++s) {
    if (s == seat) continue;
    Frame ready = makeFrame(kUserReady, 0, {0, 0, 0, 1});
    putAccount(ready, 16, seats_[size_t(s)].account);
    toClient(seat, ready);
  }
  if (afterGreeting) sendBeside(seat, afterGreeting());
}

void Table::sendBeside(int seat, const std::vector<Frame>& frames) {
  ClientLink* link = seats_[size_t(seat)].link;
  for (const Frame& f : frames)
    if (link) link->send(f);
}

void Table::sendToPlayers(const std::vector<Frame>& frames) {
  for (int s = 0; s < 4; ++s) sendBeside(s, frames);
}

// Keeps the stored gold in step with a gold frame: kMyGold moves the seat given, kSeatGold the
// seat whose account it names. Other commands, a seat outside 0 to 3 and an unknown or empty
// account change nothing.
void Table::bookGold(int seat, const Frame& f) {
  if (seat < 0 || seat > 3 || (command(f) != kMyGold && command(f) != kSeatGold)) return;
  int at = seat;
  if (command(f) == kSeatGold) {  // the seat whose account it names; never the client's own
    const QByteArray account = textAt(f, 25, 17);
    at = -1;
    for (int s = 0; s < 4; ++s)
      if (s != seat && !account.isEmpty() && seats_[size_t(s)].account == account) {
        at = s;
        break;
      }
    if (at < 0) return;
  }
  // Byte 16 is the sign, the eight bytes from 17 the amount. A balance of 50 less 80 ends at 0,
  // not -30.
  const int64_t amount = int64_t(getLe(f, 17, 8));
  int64_t& gold = seats_[size_t(at)].gold;
  gold = std::max<int64_t>(0, gold + (f[16] ? -amount : amount));
}

// ---- joining and leaving ----

// The client's seat first; with more clients allowed, the next seats round from it, each
// keeping its robot's nickname so that the players' names differ.
int Table::seatForClient() const {
  // With two clients allowed and client seat 3, seats 3 and 0 are tried in that order.
  for (int k = 0; k < std::clamp(options_.clients, 1, 4); ++k) {
    const int s = (clientSeat_ + k) % 4;
    if (!seats_[size_t(s)].link) return s;
  }
  return -1;
}

// Seats a link and returns its seat, or -1 when no allowed seat is free, a dropped client's seat
// is held or the table has finished.
int Table::join(const QByteArray& account, ClientLink* link) {
  const int at = seatForClient();
  if (at < 0 || held_ || phase_ == Phase::Finished) return -1;
  Seat& seat = seats_[size_t(at)];
  // bookGold() finds a seat by its account, so another seat with the newcomer's account gets a 2
  // added.
  for (int s = 0; s < 4; ++s)
    if (s != at && seats_[size_t(s)].account == account) seats_[size_t(s)].account += "2";
  seat.account = account;
  if (at == clientSeat_) seat.nick = kClientNick;
  seat.link = link;
  if (at == clientSeat_) clientReady_ = false;
  ++step_;
  // The clients seated before learn the newcomer's account: the sender of its chat.
  for (int s = 0; s < 4; ++s)
    if (s != at && seats_[size_t(s)].link) toClient(s, playerInfo(at, 0));
  greet(at);
  if (!gameStarted_) {
    phase_ = Phase::Greeted;
    const int step = step_;
    // A further login before the game raises step_ and so restarts the wait: the earlier timer
    // finds another step and does nothing.
    scheduler_.after(options_.startMs, [this, step] {
      if (step == step_ && phase_ == Phase::Greeted) startGame();
    });
  }
  return at;
}

// Frees the seat and ends a running game; with gameStarted_ false again, a later login starts a
// new one. A finished table stays finished. A second call for the same seat returns early because
// the link is already null.
void Table::leave(int seat) {
  if (seat < 0 || seat > 3 || !seats_[size_t(seat)].link) return;
  seats_[size_t(seat)].link = nullptr;
  ++step_;  // every pending robot move and deadline is void: the table waits for a client
  note(QStringLiteral("the client of %1 left; the table waits").arg(seatName(bitOf(seat))));
  if (phase_ == Phase::Playing || phase_ == Phase::HandOver) {
    phase_ = Phase::Empty;
    gameStarted_ = false;
  } else if (phase_ != Phase::Finished) {
    phase_ = Phase::Empty;
  }
  if (left) left(seat);
}

// ---- the game ----

void Table::startGame() {
  gameStarted_ = true;
  phase_ = Phase::Playing;
  for (int s = 0; s < 4; ++s) {
    Frame name = makeFrame(kSeatName, bitOf(s));
    putAccount(name, 16, seats_[size_t(s)].account);
    toAll(name);
  }
  for (int s = 0; s < 4; ++s) toAll(playerInfo(s, bitOf(s)));
  Frame start = makeFrame(kTableState, bitOf(dealer_), {0, 0, 0, 2});
  putLe(start, at::gameId, gameId_, 4);
  toAll(start);
  const int step = ++step_;
  scheduler_.after(options_.pauseMs, [this, step] {
    if (step == step_) startHand();
  });
}

// Runs from 1 to 255 and back to 1 (254 gives 255, 255 gives 1), so the number fits its byte and 0
// is never given to a prompt.
void Table::nextSeq() { seq_ = seq_ % 255 + 1; }

// Resets the prompts only. lastSeq, timedOutSeq and lastWinAsked stay, because receive() needs
// them to judge an answer that arrives after its prompt is gone.
void Table::clearPrompts() {
  for (Seat& s : seats_) s.prompt = Prompt{};
}

void Table::startHand() {
  phase_ = Phase::Playing;
  ++step_;
  // A scenario shapes the first hand only. The setup may name another dealer, which is why dealer_
  // is read back from it.
  const Scenario* scenario = handsPlayed_ == 0 && options_.scenario ? &*options_.scenario : nullptr;
  setup_ = makeHand(rng_, dealer_, scenario);
  dealer_ = setup_.dealer;
  for (Seat& s : seats_) {
    s.hand.clear();
    s.melds.clear();
  }
  clearPrompts();
  note(QStringLiteral("hand %1: dealer %2, dice %3 %4 %5 %6, indicator %7, wild %8")
           .arg(handsPlayed_ + 1)
           .arg(seatName(bitOf(dealer_)))
           .arg(setup_.dice[0])
           .arg(setup_.dice[1])
           .arg(setup_.dice[2])
           .arg(setup_.dice[3])
           .arg(tileName(setup_.indicator), tileName(setup_.wild)));
  tailDraws_ = 0;
  rows_ = {};
  turnsInHand_ = 0;
  discardsInHand_ = 0;
  toAll(handInfo(setup_));
  toAll(makeFrame(kAnimation, 0, {2, 0, 0, 0}));
  const auto& d = setup_.dice;
  toAll(makeFrame(kNewHand, bitOf(dealer_), {d[0], d[1], d[2], d[3]}));

  // Three passes of four from the dealer on; each client sees its own twelve.
  for (int pass = 0; pass < 3; ++pass)
    for (int k = 0; k < 4; ++k) {
      // Twelve tiles each come from the head of the wall here; the single draws below bring each
      // hand to 13 and the dealer's to 14.
      Tiles& hand = seats_[size_t((dealer_ + k) % 4)].hand;
      for (int i = 0; i < 4; ++i) {
        hand.push_back(setup_.wall.front());
        setup_.wall.pop_front();
      }
    }
  for (int s = 0; s < 4; ++s) {
    if (!seats_[size_t(s)].link && !(s == watchedSeat() && watchers_.any())) continue;
    Frame deal = makeFrame(kDeal, bitOf(s), {0, kDealtTiles, 0, 0});
    for (int i = 0; i < kDealtTiles; ++i)
      putBe16(deal, 16 + 2 * i, seats_[size_t(s)].hand[size_t(i)]);
    toClient(s, deal);
  }
  for (int k = 0; k < 4; ++k) draw((dealer_ + k) % 4, false);
  // The dealer's extra tile must be drawn last, so that drawnTile_ holds it when the dealer wins
  // on the first turn.
  draw(dealer_, false);
  turn(dealer_, true);
}

// Takes from the head of the wall, or from the tail after a kong. The wall must not be empty, so
// callers in play test it first. Only the drawing seat is told the tile; the other three get 0.
void Table::draw(int seat, bool replacement) {
  const int tile = replacement ? setup_.wall.back() : setup_.wall.front();
  replacement ? setup_.wall.pop_back() : setup_.wall.pop_front();
  tailDraws_ += replacement ? 1 : 0;
  seats_[size_t(seat)].hand.push_back(tile);
  drawnTile_ = tile;
  for (int s = 0; s < 4; ++s)
    toClient(s, makeFrame(kDraw, bitOf(seat), {0, 0, 0, s == seat ? tile : 0}));
}

// Counts the turn, then looks for a due drop before any prompt is open. A turn resumed after a
// drop goes straight to promptTurn() and is not counted twice.
void Table::turn(int seat, bool afterDraw) {
  ++turnsInHand_;
  if (dropDue(false)) return dropClient(seat, afterDraw);
  promptTurn(seat, afterDraw);
}

// Opens the seat's turn under a new step and sequence. All four seats get the prompt, but only the
// seat itself sees its offers. A client has the turn time plus a grace period to answer; a robot
// moves after robotMs.
void Table::promptTurn(int seat, bool afterDraw) {
  ++step_;
  clearPrompts();
  current_ = seat;
  discarder_ = -1;
  Seat& s = seats_[size_t(seat)];
  nextSeq();
  s.prompt.kind = PromptKind::Turn;
  s.prompt.seq = seq_;
  s.prompt.offers = turnOffers(s.hand, s.melds, setup_.wild, afterDraw);
  // After a claim no tile was drawn, so the tile of an earlier draw must not pass for this seat's.
  if (!afterDraw) drawnTile_ = 0;
  for (int other = 0; other < 4; ++other) {
    Frame f = makeFrame(kPrompt, bitOf(seat), {other == seat ? s.prompt.offers : 0, 0, 0, 0});
    f[at::seq] = static_cast<uint8_t>(seq_);
    f[100] = static_cast<uint8_t>(options_.turnSeconds);
    toClient(other, f);
  }
  const int step = step_;
  if (s.link) {
    s.lastSeq = seq_;
    s.lastWinAsked = false;
    scheduler_.after(options_.turnSeconds * 1000 + options_.graceMs,
                     [this, seat, step] { deadline(seat, step); });
  } else {
    scheduler_.after(options_.robotMs, [this, seat, step] { robotAct(seat, step); });
  }
}

// The tile leaves the hand and is counted in the row before the drop check, so a snapshot after a
// reconnect already takes it into account. The raised step voids the deadline of the turn that
// ends here.
void Table::discard(int seat, int tile) {
  ++step_;
  clearPrompts();
  removeTiles(seats_[size_t(seat)].hand, {tile});
  ++rows_[size_t(seat)];
  toAll(makeFrame(kDiscard, bitOf(seat), {0, 0, 0, tile}));
  discard_ = tile;
  discarder_ = seat;
  ++discardsInHand_;
  if (dropDue(true)) return dropClient(seat, false, true);
  decideClaims();
}

// Offers the discard to the seats that can use it. Their prompts differ in sequence but share one
// step, so one answer leaves the other seats' timers valid until resolveClaims() acts. With no
// offers the next seat draws after robotMs, or the hand ends if the wall is empty.
void Table::decideClaims() {
  bool any = false;
  const int step = step_;
  for (int s = 0; s < 4; ++s) {
    if (s == discarder_) continue;
    Seat& seat = seats_[size_t(s)];
    const int offers = claimOffers(seat.hand, discard_, setup_.wild, s == nextSeat(discarder_));
    if (!offers) continue;
    any = true;
    nextSeq();
    seat.prompt.kind = PromptKind::Claim;
    seat.prompt.seq = seq_;
    seat.prompt.offers = offers | kPass;
    if (seat.link) {
      Frame f = makeFrame(kPrompt, bitOf(s), {seat.prompt.offers, 0, 0, 0});
      f[at::seq] = static_cast<uint8_t>(seq_);
      f[100] = static_cast<uint8_t>(options_.turnSeconds);
      toClient(s, f);
      seat.lastSeq = seq_;
      seat.lastWinAsked = false;
      scheduler_.after(options_.turnSeconds * 1000 + options_.graceMs,
                       [this, s, step] { deadline(s, step); });
    } else {
      scheduler_.after(options_.robotMs, [this, s, step] { robotAct(s, step); });
    }
  }
  if (any) return;
  const int next = nextSeat(discarder_);
  if (setup_.wall.empty()) return endHand(-1, -1);
  scheduler_.after(options_.robotMs, [this, next, step] {
    if (step != step_) return;
    draw(next, false);
    turn(next, true);
  });
}

// Called after each claim answer, but acts only when the last open one is in, since a later answer
// may outrank an earlier one. With discarder 2, wins asked by seats 3 and 0 go to seat 3.
void Table::resolveClaims() {
  for (const Seat& s : seats_)
    if (s.prompt.kind == PromptKind::Claim && !s.prompt.answered) return;
  // A win first (the nearest seat after the discarder), then a pung or kong, then a chow.
  for (int k = 1; k < 4; ++k) {
    const int s = (discarder_ + k) % 4;
    const Prompt& p = seats_[size_t(s)].prompt;
    if (p.kind == PromptKind::Claim && p.answer.op == kWin) return win(s, discarder_, discard_);
  }
  // The operation is the outer loop, so a pung by a far seat beats a chow by a near one.
  for (int op : {kExposedKong, kPung, kChow})
    for (int k = 1; k < 4; ++k) {
      const int s = (discarder_ + k) % 4;
      const Prompt& p = seats_[size_t(s)].prompt;
      if (p.kind == PromptKind::Claim && p.answer.op == op) return claim(s, p.answer);
    }
  ++step_;
  clearPrompts();
  if (setup_.wall.empty()) return endHand(-1, -1);
  const int next = nextSeat(discarder_);
  draw(next, false);
  turn(next, true);
}

// Carries out the claim that prevailed. A chow or pung takes two tiles from the hand and leads to
// a turn without a draw; an exposed kong takes three, which leaves the hand one short, so it draws
// from the tail first.
void Table::claim(int seat, Decision d) {
  Seat& s = seats_[size_t(seat)];
  const int t = discard_;
  --rows_[size_t(discarder_)];  // the discard goes to the claimer's meld
  if (d.op == kChow) {
    removeTiles(s.hand, {d.low, d.high});
    s.melds.push_back({kChow, {d.low, d.high, t}});
    toAll(makeFrame(kOperate, bitOf(seat), {kChow, d.low, d.high, t}));
    return turn(seat, false);
  }
  removeTiles(s.hand, d.op == kPung ? Tiles{t, t} : Tiles{t, t, t});
  s.melds.push_back({d.op, {t, t, t}});
  toAll(makeFrame(kOperate, bitOf(seat), {d.op, t, t, t}));
  if (d.op == kPung) return turn(seat, false);
  if (setup_.wall.empty()) return endHand(-1, -1);
  draw(seat, true);
  turn(seat, true);
}

// Lays out a kong in the seat's own turn. A one-tile kong turns an earlier pung of the tile into a
// kong or, for a lone honour or without such a pung, becomes a meld of its own. A replacement tile
// follows, or the end of the hand if the wall is empty.
void Table::turnKong(int seat, int op, int tile) {
  Seat& s = seats_[size_t(seat)];
  if (op == kConcealedKong) {
    removeTiles(s.hand, {tile, tile, tile, tile});
    s.melds.push_back({kConcealedKong, {tile}});
  } else {
    removeTiles(s.hand, {tile});
    auto pung = std::find_if(s.melds.begin(), s.melds.end(),
                             [tile](const Meld& m) { return m.op == kPung && m.tiles[0] == tile; });
    if (pung != s.melds.end() && !isLoneHonour(tile))
      pung->op = kOneTileKong;
    else
      s.melds.push_back({kOneTileKong, {tile}});
  }
  ++step_;
  clearPrompts();
  toAll(makeFrame(kOperate, bitOf(seat), {op, tile, tile, tile}));
  if (setup_.wall.empty()) return endHand(-1, -1);
  draw(seat, true);
  turn(seat, true);
}

// A discarder of -1 means a self-drawn win, with the tile already in the hand. A discard is added
// here, and endHand() takes it out of the copy it reveals.
void Table::win(int seat, int discarder, int tile) {
  ++step_;
  clearPrompts();
  if (discarder >= 0) seats_[size_t(seat)].hand.push_back(tile);
  toAll(makeFrame(kOperate, bitOf(seat), {kWin, 0, 0, tile}));
  endHand(seat, discarder);
}

// Closes the hand; a winner of -1 means it was drawn. The reveal, the item result, the seats'
// results, the settlement and the extra frames go out in that order, then the table waits for the
// ready.
void Table::endHand(int winner, int discarder) {
  ++step_;
  clearPrompts();
  phase_ = Phase::HandOver;
  clientReady_ = false;
  ++handsPlayed_;
  note(winner < 0
           ? QStringLiteral("hand %1 drawn: the wall is empty").arg(handsPlayed_)
           : QStringLiteral("hand %1 won by %2 %3 with %4: %5")
                 .arg(handsPlayed_)
                 .arg(seatName(bitOf(winner)))
                 .arg(discarder < 0
                          ? QStringLiteral("self-drawn")
                          : QStringLiteral("on the discard of %1").arg(seatName(bitOf(discarder))))
                 .arg(tileName(winner == discarder ? 0 : (discarder < 0 ? drawnTile_ : discard_)))
                 .arg(tilesText(seats_[size_t(winner)].hand)));

  // The concealed tiles of every seat, four a frame (bytes 15, 13, 11, 9); a self-drawn
  // winner's winning tile last; the first frame with the next tiles of the wall's two ends.
  bool first = true;
  for (int s = 0; s < 4; ++s) {
    Tiles tiles = seats_[size_t(s)].hand;
    if (s == winner && discarder >= 0) removeTiles(tiles, {discard_});
    if (s == winner && discarder < 0) {
      removeTiles(tiles, {drawnTile_});
      tiles.push_back(drawnTile_);
    }
    // Thirteen tiles fill three frames and leave one tile for a fourth.
    for (size_t i = 0; i < tiles.size(); i += 4) {
      Frame f = makeFrame(kReveal, bitOf(s));
      for (size_t k = 0; k < 4 && i + k < tiles.size(); ++k)
        f[15 - 2 * k] = static_cast<uint8_t>(tiles[i + k]);
      if (first) {
        const auto& w = setup_.wall;
        for (size_t k = 0; k < 2 && k < w.size(); ++k)
          f[16 + k] = static_cast<uint8_t>(w[w.size() - 1 - k]);
        for (size_t k = 0; k < 3 && k < w.size(); ++k) f[18 + k] = static_cast<uint8_t>(w[k]);
        first = false;
      }
      toAll(f);
    }
  }

  // Who pays: on a discard the discarder twice the base and the others the base; self-drawn
  // every other seat twice the base.
  std::array<int64_t, 4> change{};
  if (winner >= 0) {
    for (int s = 0; s < 4; ++s) {
      if (s == winner) continue;
      // With a base of 100, a win on a discard costs the discarder 200 and the others 100 each,
      // 400 for the winner; self-drawn it is 200 from each, 600 in all.
      const int64_t pays = discarder < 0 || s == discarder ? 2 * options_.base : options_.base;
      change[size_t(s)] -= pays;
      change[size_t(winner)] += pays;
    }
  }
  // The item plug-in's results come before the hand's results, which end with its settlement.
  if (options_.itemPlugin)
    toClient(clientSeat_,
             makeFrame(kPropScore, 0, {winner >= 0 ? bitOf(winner) : 0, 2 * options_.base, 0, 0}));
  for (int s = 0; s < 4; ++s) {
    // The client moves a seat's gold by the settlement's change, never below 0.
    if (winner >= 0) {
      int64_t& gold = seats_[size_t(s)].gold;
      // A payer stops at 0 while the winner is still credited in full: 150 gold less 200 leaves 0.
      gold = std::max<int64_t>(0, gold + change[size_t(s)]);
    }
    Frame f = makeFrame(kResult, bitOf(s), {0, 1, 0, 0});
    putLe(f, 16, uint64_t(change[size_t(s)]), 8);
    // The subtotal (小计) is this hand's amount before the doublings, of which this table has
    // none: the change itself, never the sum of the hands.
    f[26] = 1;
    putLe(f, 27, uint64_t(change[size_t(s)]), 8);
    toAll(f);
  }
  if (winner >= 0) {
    const Seat& w = seats_[size_t(winner)];
    for (int s = 0; s < 4; ++s) {
      Frame f = makeFrame(kSettle, bitOf(s), {0, options_.base, 0, 1});
      putLe(f, 36, uint64_t(std::llabs(change[size_t(s)])), 8);
      f[44] = s == winner ? 1 : 2;
      putText(f, 45, 16, kLevel);  // the level after the hand, which the client shows
      if (s == winner) {
        int kongs = 0;
        for (const Meld& m : w.melds) kongs += m.op >= kExposedKong ? 1 : 0;
        const bool opened = std::any_of(w.melds.begin(), w.melds.end(), [](const Meld& m) {
          return m.op == kChow || m.op == kPung || m.op == kExposedKong;
        });
        f[16] = static_cast<uint8_t>(kongs);
        f[17] = opened ? 1 : 0;
        f[19] = static_cast<uint8_t>(discarder >= 0 ? bitOf(discarder) : 0);
        f[24] = 1;
        f[29] = 1;
        f[32] = 0x40;
      }
      toAll(f);
    }
  }
  if (afterHand) {
    std::array<QByteArray, 4> accounts;
    for (int s = 0; s < 4; ++s) accounts[size_t(s)] = seats_[size_t(s)].account;
    const std::vector<Frame> frames = afterHand(clientSeat_, winner, accounts);
    // Booked as well as sent, so that the gold in a later playerInfo() takes these frames into
    // account.
    for (const Frame& f : frames) bookGold(clientSeat_, f);
    sendBeside(clientSeat_, frames);
  }
  // A winning dealer keeps the deal; another winner or a drawn hand, where winner is -1, passes it
  // on.
  if (winner != dealer_) dealer_ = nextSeat(dealer_);

  const bool last = options_.hands > 0 && handsPlayed_ >= options_.hands;
  const int step = step_;
  // Without a client in this seat there is no ready to wait for. Otherwise the wait has no limit
  // when silenceMs is 0, except after the last hand, which goes on after readyWaitMs.
  if (!seats_[size_t(clientSeat_)].link) return afterReady();
  if (!last && options_.silenceMs > 0)
    scheduler_.after(options_.silenceMs, [this, step] {
      if (step != step_ || phase_ != Phase::HandOver) return;
      silenced(clientSeat_, QStringLiteral("no ready from the client %1 ms after hand %2")
                                .arg(options_.silenceMs)
                                .arg(handsPlayed_));
    });
  if (last)
    scheduler_.after(options_.readyWaitMs, [this, step] {
      if (step != step_ || phase_ != Phase::HandOver) return;
      note(QStringLiteral("no ready from the client after the last hand"));
      afterReady();
    });
}

void Table::afterReady() {
  const int step = ++step_;
  if (options_.hands > 0 && handsPlayed_ >= options_.hands) {
    // Set before the frames and the callback, so that a leave() they may bring about keeps the
    // table finished.
    phase_ = Phase::Finished;
    if (options_.dismiss) dismiss();
    if (finished) finished();
    return;
  }
  scheduler_.after(options_.pauseMs, [this, step] {
    if (step == step_ && seats_[size_t(clientSeat_)].link) startHand();
  });
}

// The robots leave, then each client's seat: every client hears every leave and ends with its
// own. A client's own leave goes with its first byte one up (byte 8 = 1), the other form the
// client reads, unless that byte cannot go up.
void Table::dismiss() {
  for (bool clients : {false, true}) {
    for (int s = 0; s < 4; ++s) {
      const QByteArray& account = seats_[size_t(s)].account;
      if ((seats_[size_t(s)].link != nullptr) != clients || account.isEmpty()) continue;
      Frame leave = makeFrame(kUserLeave);
      putAccount(leave, 16, account);
      // A first byte of 0x61 goes out as 0x62; 0xFF would wrap to 0 and is left alone.
      if (clients && leave[16] < 0xFF) {
        leave[8] = 1;
        ++leave[16];
      }
      toAll(leave);
    }
  }
  note(QStringLiteral("the table is dismissed: every seat's leave is sent"));
}

// ---- drops and restores ----

bool Table::dropDue(bool afterDiscard) const {
  // A requested drop waits for the next turn to begin. Those of a scenario name turns or discards
  // of the first hand, counted from 1: a 3 in drops falls due as the third turn begins.
  const Seat& client = seats_[size_t(clientSeat_)];
  if (!client.link || phase_ != Phase::Playing) return false;
  if (dropRequested_ && !afterDiscard) return true;
  const Scenario* scenario = handsPlayed_ == 0 && options_.scenario ? &*options_.scenario : nullptr;
  if (!scenario) return false;
  const std::vector<int>& at = afterDiscard ? scenario->discardDrops : scenario->drops;
  return std::count(at.begin(), at.end(), afterDiscard ? discardsInHand_ : turnsInHand_) > 0;
}

// Cuts the client off but keeps its seat: held_ remembers whose it is and its stamps, resume_ what
// play was about to do. The seat passed in is the one whose turn or discard it was, not
// necessarily the client's.
void Table::dropClient(int seat, bool afterDraw, bool claims) {
  Seat& client = seats_[size_t(clientSeat_)];
  held_ = HeldSeat{clientSeat_, client.account, gameId_, client.link->stamps()};
  resume_ = {seat, afterDraw, claims};
  dropRequested_ = false;
  ++step_;  // every pending robot move and deadline is void: the robots wait
  ClientLink* link = client.link;
  // Cleared before drop(), so that a leave() for this connection finds no link and does not end
  // the held game.
  client.link = nullptr;
  note(QStringLiteral("%1 %2 of %3: the client's connection is dropped; the robots wait for its "
                      "reconnect")
           .arg(claims ? QStringLiteral("discard") : QStringLiteral("turn"))
           .arg(claims ? discardsInHand_ : turnsInHand_)
           .arg(seatName(bitOf(seat))));
  link->drop();
  if (options_.silenceMs > 0) {
    // Tells this drop from a later one: after a reconnect and a second drop held_ is set again,
    // but restores_ has changed and the old timer does nothing.
    const int restores = restores_;
    scheduler_.after(options_.silenceMs, [this, restores] {
      if (held_ && restores == restores_)
        giveUpHeld(QStringLiteral("no reconnect %1 ms after the drop").arg(options_.silenceMs));
    });
  }
}

// Ends the wait and the game with it, so that join() takes logins again and starts a new game.
void Table::giveUpHeld(const QString& why) {
  if (!held_) return;
  held_.reset();
  ++silences_;
  ++step_;
  phase_ = Phase::Empty;
  gameStarted_ = false;
  note(QStringLiteral("%1: the held seat is given up; the table waits for a login").arg(why));
}

// Gives the held seat its new link and sends it the acknowledgement, the hand, the players and one
// snapshot per seat. Play resumes last, so the next prompt reaches a client that already knows the
// hand.
void Table::rejoin(ClientLink* link) {
  if (!held_) return;
  const int seat = held_->seat;
  held_.reset();
  seats_[size_t(seat)].link = link;
  ++restores_;
  toClient(seat, reconnectAck(true));
  toClient(seat, handInfo(setup_));
  for (int s = 0; s < 4; ++s) toClient(seat, playerInfo(s, bitOf(s)));
  for (int s = 0; s < 4; ++s) {
    const Seat& other = seats_[size_t(s)];
    QString cut;
    toClient(seat, snapshot({bitOf(s), other.melds, other.hand, rows_[size_t(s)]},
                            headCountFor(options_.restoreHeads, s, headDraws()), tailDraws_, &cut));
    if (!cut.isEmpty()) note(cut);
  }
  note(QStringLiteral("the client is back: %1 tiles from the head, %2 from the tail; play goes on "
                      "with the %3 of %4")
           .arg(headDraws())
           .arg(tailDraws_)
           .arg(resume_.claims ? QStringLiteral("claims on the discard") : QStringLiteral("turn"))
           .arg(seatName(bitOf(resume_.seat))));
  // The discard was made before the drop, so only its claims are still open; a turn gets a fresh
  // prompt with a new sequence.
  if (resume_.claims) return decideClaims();
  promptTurn(resume_.seat, resume_.afterDraw);
}

// ---- robots and deadlines ----

void Table::robotAct(int seat, int step) {
  if (step != step_) return;
  maybeRobotChat(seat);
  Seat& s = seats_[size_t(seat)];
  if (s.prompt.kind == PromptKind::Turn) {
    const Decision d = robotTurn(s.hand, s.melds, setup_.wild, s.prompt.offers);
    if (d.op == kWin) return win(seat, -1, drawnTile_);
    if (d.op == kOneTileKong || d.op == kConcealedKong) return turnKong(seat, d.op, d.tile);
    return discard(seat, d.tile);
  }
  if (s.prompt.kind == PromptKind::Claim) {
    s.prompt.answer = robotClaim(s.hand, discard_, setup_.wild, s.prompt.offers, rng_);
    s.prompt.answered = true;
    resolveClaims();
  }
}

// Plays for a client that let its prompt run out. With silentPrompts at 3 the server plays two
// missed prompts and closes the connection at the third in a row; 0 turns that off.
void Table::deadline(int seat, int step) {
  if (step != step_) return;
  Seat& s = seats_[size_t(seat)];
  ++timeOuts_;
  if (options_.silentPrompts > 0 && ++s.unanswered >= options_.silentPrompts)
    return silenced(seat, QStringLiteral("%1 answered none of its last %2 prompts")
                              .arg(seatName(bitOf(seat)))
                              .arg(s.unanswered));
  // Remembered so that an answer still on its way is logged as late and not reported as a fault.
  s.timedOutSeq = s.prompt.seq;
  note(QStringLiteral("%1 did not answer prompt %2 in time: the server plays for it")
           .arg(seatName(bitOf(seat)))
           .arg(s.prompt.seq));
  if (s.prompt.kind == PromptKind::Turn) {
    const int tile = leastUseful(s.hand, setup_.wild);
    // A tile of 0 means no discard was found; the first one-tile kong candidate is laid out
    // instead, so that list must not be empty.
    if (tile) return discard(seat, tile);
    return turnKong(seat, kOneTileKong, oneTileKongTiles(s.hand, s.melds).front());
  }
  if (s.prompt.kind == PromptKind::Claim) {
    s.prompt.answer = Decision{kPass};
    s.prompt.answered = true;
    resolveClaims();
  }
}

// The client's connection is closed; the table waits for its next login.
void Table::silenced(int seat, const QString& why) {
  ++silences_;
  Seat& s = seats_[size_t(seat)];
  s.unanswered = 0;
  note(QStringLiteral("%1: its connection is closed").arg(why));
  if (ClientLink* link = s.link) link->close(why);
  leave(seat);
}

// ---- the client's frames ----

void Table::fault(int seat, const QString& why) {
  if (protocolError) protocolError(seat, why);
}

void Table::relayChat(int seat, const Frame& f) {
  const QString why = checkChat(f, bitOf(seat));
  if (!why.isEmpty()) return fault(seat, why);
  toAll(relayedChat(f, bitOf(seat)));
}

void Table::maybeRobotChat(int seat) {
  // The roll is from 1 to 100, so at 0 percent no robot speaks and at 100 each one does.
  if (std::uniform_int_distribution<int>(1, 100)(chatRng_) > options_.robotChatPercent) return;
  const Seat& s = seats_[size_t(seat)];
  toAll(robotChat(bitOf(seat), s.nick, s.account, chatRng_));
}

// Relays chat, lets a ready start the game or the next hand, and matches discards and operations
// with the seat's open prompt. Other commands are ignored.
void Table::receive(int seat, const Frame& f) {
  const int cmd = command(f);
  if (cmd == kChat) return relayChat(seat, f);
  if (cmd == kTableState) {
    if (value(f, 3) != 1) return;  // the leave is the session's
    // Between hands the table waits for its first client's ready alone.
    if (seat != clientSeat_ && phase_ != Phase::Greeted) return;
    if (phase_ == Phase::Greeted) {
      clientReady_ = true;
      ++step_;
      return startGame();
    }
    if (phase_ != Phase::HandOver || clientReady_)
      return fault(seat, QStringLiteral("ready while no hand is over"));
    clientReady_ = true;
    for (int s = 0; s < 4; ++s) {
      Frame ready = makeFrame(kUserReady, 0, {0, 0, 0, 1});
      // Starts after the sender and ends with it: for seat 2 the order is 3, 0, 1, 2.
      putAccount(ready, 16, seats_[size_t((seat + 1 + s) % 4)].account);
      toAll(ready);
    }
    return afterReady();
  }
  if (cmd != kDiscard && cmd != kOperate) return;

  Seat& s = seats_[size_t(seat)];
  const int seq = seqByte(f);
  const bool open = s.prompt.kind != PromptKind::None && !s.prompt.answered;
  // Sorts out answers that fit no open prompt. A sequence other than the last one sent to this
  // client is a fault; the last one may still be a pass after a win request, a late answer or a
  // second one.
  if (!open || seq != s.prompt.seq) {
    const bool pass = cmd == kOperate && value(f, 0) == kPass;
    if (seq != s.lastSeq)
      return fault(
          seat, QStringLiteral("answer with sequence %1, but the last prompt to this client was %2")
                    .arg(seq)
                    .arg(s.lastSeq));
    // A pass after the win request of the same prompt is what the client does on its own.
    if (pass && s.lastWinAsked) return;
    if (s.timedOutSeq == seq) {
      ++late_;
      note(QStringLiteral("late answer to prompt %1: %2").arg(seq).arg(describe(f)));
      return;
    }
    return fault(seat, QStringLiteral("second answer to prompt %1").arg(seq));
  }
  s.unanswered = 0;
  if (s.prompt.kind == PromptKind::Turn) return answerTurn(seat, f);
  answerClaim(seat, f);
}

// A discard takes two frames with the same sequence: the pass, which declines the offers, then the
// tile. A win or kong comes in place of the pass. The checks return through fault() before the
// hand changes.
void Table::answerTurn(int seat, const Frame& f) {
  Seat& s = seats_[size_t(seat)];
  Prompt& p = s.prompt;
  const int op = value(f, 0);
  if (command(f) == kDiscard) {
    const int v = value(f, 3);
    // The low twelve bits are the tile, the four above them the tag.
    const int tile = v & 0xFFF;
    if ((v & 0xF000) != kTagDiscard)
      return fault(seat, QStringLiteral("discard without its tag: 0x%1").arg(v, 0, 16));
    if (value(f, 0) || value(f, 1) || value(f, 2))
      return fault(seat, QStringLiteral("discard with values 0..2 set"));
    if (!p.passed && !p.winAsked)
      return fault(seat, QStringLiteral("discard without the pass that answers the prompt"));
    if (countOf(s.hand, tile) == 0)
      return fault(
          seat, QStringLiteral("discard of %1, which the hand does not hold").arg(tileName(tile)));
    if (isLoneHonour(tile))
      return fault(
          seat,
          QStringLiteral("discard of %1, which is laid out, never discarded").arg(tileName(tile)));
    return discard(seat, tile);
  }
  if (op == kPass) {
    if (value(f, 1) || value(f, 2) || value(f, 3))
      return fault(seat, QStringLiteral("pass with tiles"));
    if (p.passed) return fault(seat, QStringLiteral("second pass for prompt %1").arg(p.seq));
    // The prompt stays open and its deadline runs on until the discard arrives.
    p.passed = true;
    return;
  }
  // The second test also refuses combined bits, which the mask alone would let through if one of
  // them was offered.
  if (!(op & p.offers) || (op != kWin && op != kConcealedKong && op != kOneTileKong))
    return fault(
        seat,
        QStringLiteral("%1 requested, but the turn offers %2").arg(opNames(op), opNames(p.offers)));
  if (p.passed) return fault(seat, QStringLiteral("%1 requested after the pass").arg(opNames(op)));
  if (op == kWin) {
    if (value(f, 1) || value(f, 2) || value(f, 3))
      return fault(seat, QStringLiteral("win request with tiles"));
    // Lets receive() ignore a pass that follows with the same sequence once the win has closed the
    // prompt.
    s.lastWinAsked = true;
    return win(seat, -1, drawnTile_);
  }
  const int tile = value(f, 3) & 0xFFF;
  if ((value(f, 3) & 0xF000) != kTagClaim)
    return fault(seat, QStringLiteral("kong tile without its tag"));
  if (op == kConcealedKong) {
    if (value(f, 1) != value(f, 3) || value(f, 2) != value(f, 3))
      return fault(seat, QStringLiteral("concealed kong with differing tiles"));
    const Tiles kongs = concealedKongTiles(s.hand);
    if (countOf(kongs, tile) == 0)
      return fault(seat,
                   QStringLiteral("concealed kong of %1 without four of it").arg(tileName(tile)));
  } else {
    if (value(f, 1) || value(f, 2))
      return fault(seat, QStringLiteral("one-tile kong with values 1 and 2 set"));
    const Tiles kongs = oneTileKongTiles(s.hand, s.melds);
    if (countOf(kongs, tile) == 0)
      return fault(
          seat, QStringLiteral("one-tile kong of %1, which is no candidate").arg(tileName(tile)));
  }
  turnKong(seat, op, tile);
}

// Checks a claim and stores it without touching the hand, because another seat's claim may outrank
// it; claim() or win() moves the tiles later.
void Table::answerClaim(int seat, const Frame& f) {
  Seat& s = seats_[size_t(seat)];
  Prompt& p = s.prompt;
  if (command(f) == kDiscard)
    return fault(seat, QStringLiteral("discard on another seat's discard"));
  const int op = value(f, 0);
  // Exactly one bit may be set: 6 & 5 is 4 and is refused, 4 & 3 is 0 and goes on. An op of 0
  // already fails the first test.
  if (!(op & p.offers) || (op & (op - 1)))
    return fault(seat, QStringLiteral("%1 requested, but the claim offers %2")
                           .arg(opNames(op), opNames(p.offers)));
  Decision d{op, discard_};
  const int t = discard_ | kTagClaim;
  switch (op) {
    case kPass:
      if (value(f, 1) || value(f, 2) || value(f, 3))
        return fault(seat, QStringLiteral("pass with tiles"));
      break;
    case kWin:
      if (value(f, 1) || value(f, 2) || value(f, 3))
        return fault(seat, QStringLiteral("win request with tiles"));
      s.lastWinAsked = true;
      break;
    case kPung:
    case kExposedKong:
      if (value(f, 1) != t || value(f, 2) != t || value(f, 3) != t)
        return fault(
            seat, QStringLiteral("%1 not of the discard %2").arg(opNames(op), tileName(discard_)));
      break;
    case kChow: {
      const int a = value(f, 1), b = value(f, 2);
      if ((a & 0xF000) != kTagClaim || (b & 0xF000) != kTagClaim || value(f, 3) != t)
        return fault(seat, QStringLiteral("chow tiles without their tag or not on the discard"));
      d.low = a & 0xFFF;
      d.high = b & 0xFFF;
      // Works on a copy, so that taking out the two tiles proves the hand holds them without
      // changing it.
      Tiles rest = s.hand;
      if (!isChow(d.low, d.high, discard_) || !removeTiles(rest, {d.low, d.high}))
        return fault(seat, QStringLiteral("chow of %1 %2 on %3 is no run of the hand")
                               .arg(tileName(d.low), tileName(d.high), tileName(discard_)));
      break;
    }
    default:
      break;
  }
  p.answer = d;
  p.answered = true;
  resolveClaims();
}

}  // namespace tablesim
