#pragma once
// The table: four seats, one of them the client's, three robots; it seats the client, runs
// whole hands (deal, draws, discards, prompts, claims, kongs, the win or the drawn hand, the
// results and the settlement) and waits for the client's ready between hands. It checks what
// the client answers against what it offered and reports every fault.
#include <QByteArray>
#include <QString>
#include <array>
#include <functional>
#include <optional>
#include <random>
#include <vector>

#include "frame.h"
#include "restore.h"
#include "robot.h"
#include "rules.h"
#include "spectator.h"
#include "wall.h"

namespace tablesim {

// Runs a function later; the real one runs on the event loop, tests step their own.
class Scheduler {
 public:
  virtual ~Scheduler() = default;
  virtual void after(int ms, std::function<void()> fn) = 0;
};

// The way to one client: sends a frame and returns the stamp it carried.
class ClientLink {
 public:
  virtual ~ClientLink() = default;
  virtual int send(const Frame& f) = 0;
  // Closes the way without the client's leave: the table holds the seat for its reconnect.
  virtual void drop() {}
  // Closes the way for good, as the client's leave would; the table then waits for a login.
  virtual void close(const QString& why) { static_cast<void>(why); }
  virtual Stamps stamps() const { return {}; }
};

struct TableOptions {
  uint32_t seed = 1;
  int turnSeconds = 10;     // prompt seconds, and the login reply's turn time (10..15 there)
  int robotMs = 400;        // how long a robot thinks
  int graceMs = 15000;      // beyond the prompt's seconds before the server plays for the client
  int startMs = 3000;       // before the first hand, unless the client readies first
  int pauseMs = 1500;       // after the seating and between hands
  int readyWaitMs = 30000;  // for the client's ready after the last hand
  int hands = 0;            // 0: play on
  int base = 100;           // the base stake of a hand
  std::optional<Scenario> scenario;  // for the first hand
  int watchSeat = -1;                // the seat spectators follow; -1 the client's
  int clients = 1;                   // seats clients take, from the client's seat round
  int robotChatPercent = 0;          // chance of a robot's chat with each of its moves
  bool itemPlugin = false;           // the player infos allow the client's item plug-in
  bool vip = false;                  // the players are members with VIP levels (badges show)
  bool dismiss = false;              // after the last hand every seat's leave (21) is sent
  HeadCounts restoreHeads{};         // the head counts of a restore's snapshots, by seat
  // A client that falls silent: its connection is closed after this many of its prompts in a
  // row that the server answered for it, or when its ready has not come silenceMs after a
  // hand that is not the last; a held seat is given up when no reconnect has come silenceMs
  // after the drop (0: never).
  int silentPrompts = 0;
  int silenceMs = 0;
};

class Table {
 public:
  Table(TableOptions options, Scheduler& scheduler);

  // The client logged in as `account`: it is seated and greeted; the seat index, or -1 when
  // the client's seat is taken.
  int join(const QByteArray& account, ClientLink* link);
  void leave(int seat);
  // A spectator on `link` (spectator.cpp): greeted, told the table, then sent a copy of every
  // frame of the watched seat. False when there is nothing to watch.
  bool watch(ClientLink* link);
  void unwatch(ClientLink* link);
  int watchedSeat() const;

  // Drops the client's connection when the next turn begins (after that turn's draw, before
  // its prompt); the robots then wait for the client to come back.
  void requestDrop() { dropRequested_ = true; }
  // The seat held for a dropped client, or nothing.
  const HeldSeat* held() const { return held_ ? &*held_ : nullptr; }
  // The dropped client is back on `link` (its reconnect frame already checked): it gets the
  // acknowledgement, the hand info, the four player infos and the four snapshots, and the
  // hand plays on from the turn it was dropped at.
  void rejoin(ClientLink* link);
  // The held seat's client will not be back (its reconnect was refused, or none came): the
  // running hand is given up and the table waits for a login.
  void giveUpHeld(const QString& why);
  // A frame of the client at `seat`, already checked for command, seat bit and stamp.
  void receive(int seat, const Frame& f);
  // Frames beside the game, now, to every seated client's own connection.
  void sendToPlayers(const std::vector<Frame>& frames);
  // A frame beside the game for the client at `seat`: when it changes a seat's gold (91 its own,
  // 92 another's), that seat's gold changes here too, so that the player infos a restore sends
  // show what the client counted.
  void bookGold(int seat, const Frame& f);

  int handsPlayed() const { return handsPlayed_; }
  int clientSeat() const { return clientSeat_; }
  int lateAnswers() const { return late_; }
  int timeOuts() const { return timeOuts_; }
  int restores() const { return restores_; }
  int silences() const { return silences_; }  // clients closed or held seats given up

  std::function<void(int seat, const QString&)> protocolError;
  std::function<void(const QString&)> note;
  std::function<void()> finished;      // after the last hand of options.hands
  std::function<void(int seat)> left;  // a client's connection is gone
  // Frames of the features beside the game, for the player's own connection only: after its
  // greeting, and after each hand's results (the client's seat, the winner or -1, the seats'
  // accounts). Unset: none.
  std::function<std::vector<Frame>()> afterGreeting;
  std::function<std::vector<Frame>(int clientSeat, int winner,
                                   const std::array<QByteArray, 4>& accounts)>
      afterHand;
  // The answers to the player's requests beside the game (matches: 72, 79, 81); none: the
  // request is not served.
  std::function<std::vector<Frame>(const Frame& request)> answerRequest;

  // For tests: the seats' tiles.
  const Tiles& handOf(int seat) const { return seats_[size_t(seat)].hand; }
  const std::vector<Meld>& meldsOf(int seat) const { return seats_[size_t(seat)].melds; }
  int wild() const { return setup_.wild; }
  size_t wallLeft() const { return setup_.wall.size(); }
  int headDraws() const { return kWallTiles - int(setup_.wall.size()) - tailDraws_; }
  int tailDraws() const { return tailDraws_; }
  int discardsOf(int seat) const { return rows_[size_t(seat)]; }

 private:
  static constexpr int64_t kStartGold = 100000;
  enum class Phase { Empty, Greeted, Playing, HandOver, Finished };
  enum class PromptKind { None, Turn, Claim };
  struct Prompt {
    PromptKind kind = PromptKind::None;
    int seq = 0;
    int offers = 0;
    bool passed = false;    // a pass came (the own turn then waits for the discard)
    bool winAsked = false;  // a win request came: a later pass is not an answer
    bool answered = false;  // the claim is decided for this seat
    Decision answer;
  };
  struct Seat {
    QByteArray account;
    QByteArray nick;  // GBK
    QByteArray face;
    int sex = 1;
    QByteArray role;
    ClientLink* link = nullptr;
    Tiles hand;
    std::vector<Meld> melds;
    Prompt prompt;
    int lastSeq = -1;  // the last own prompt this client got, for its late answers
    bool lastWinAsked = false;
    int timedOutSeq = -1;       // the prompt the server answered for the client
    int unanswered = 0;         // its prompts in a row that the server answered for it
    int64_t gold = kStartGold;  // as the clients count it: hands, rewards, purchases
  };

  // Frames.
  void toAll(const Frame& f);
  void toClient(int seat, const Frame& f);
  void sendBeside(int seat, const std::vector<Frame>& frames);  // the player's link only
  Frame playerInfo(int seat, int seatByte) const;
  void greet(int seat);

  // The game.
  void startGame();
  void startHand();
  void turn(int seat, bool afterDraw);
  void promptTurn(int seat, bool afterDraw);
  // Whether the client is to be dropped now: as a turn begins, or right after a discard.
  bool dropDue(bool afterDiscard) const;
  // The client's connection closed; when it is back, the turn of `seat` is prompted again, or
  // with `claims` the claims on the discard on offer are decided.
  void dropClient(int seat, bool afterDraw, bool claims = false);
  void draw(int seat, bool replacement);
  void discard(int seat, int tile);
  void decideClaims();
  void resolveClaims();
  void claim(int seat, Decision d);
  void turnKong(int seat, int op, int tile);
  void win(int seat, int discarder, int tile);
  void endHand(int winner, int discarder);
  void afterReady();
  void dismiss();
  void nextSeq();
  void clearPrompts();

  // The client's answers.
  void answerTurn(int seat, const Frame& f);
  void answerClaim(int seat, const Frame& f);
  void robotAct(int seat, int step);
  void relayChat(int seat, const Frame& f);
  void maybeRobotChat(int seat);
  int seatForClient() const;
  void deadline(int seat, int step);
  void silenced(int seat, const QString& why);
  void fault(int seat, const QString& why);

  TableOptions options_;
  Scheduler& scheduler_;
  std::mt19937 rng_;
  std::mt19937 chatRng_;  // apart from the game's, so that chat never changes a seeded game
  std::array<Seat, 4> seats_;
  Watchers watchers_;
  int clientSeat_ = 2;
  Phase phase_ = Phase::Empty;
  HandSetup setup_;
  int dealer_ = 0;
  int current_ = 0;    // the seat whose turn it is
  int drawnTile_ = 0;  // the turn's drawn tile (a self-drawn win's winning tile)
  int discard_ = 0;    // the discard on offer
  int discarder_ = -1;
  int seq_ = 0;
  int step_ = 0;  // every change of the table's state; stale timers see it
  int handsPlayed_ = 0;
  bool gameStarted_ = false;
  bool clientReady_ = false;
  int late_ = 0;
  int timeOuts_ = 0;
  uint32_t gameId_ = 0;

  // The running hand as a restore describes it, and the drops.
  static constexpr int kWallTiles = 136;
  int tailDraws_ = 0;
  std::array<int, 4> rows_{};  // discards lying in each seat's rows (claimed ones left them)
  int turnsInHand_ = 0;
  int discardsInHand_ = 0;
  bool dropRequested_ = false;
  std::optional<HeldSeat> held_;
  struct Resume {
    int seat = 0;
    bool afterDraw = false;
    bool claims = false;
  } resume_;
  int restores_ = 0;
  int silences_ = 0;
};

}  // namespace tablesim
