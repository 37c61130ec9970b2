#pragma once
// The server's side of matches: a configuration of its own (matches starting near the current
// time, with fees, prizes and a room chip table) served over HTTP and named by message 80, the
// instance list, the player's sign-ups, the answers to sign-up, ranking and clock requests, and
// the life of an instance: start, scores, end, champion and the next instance.
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <vector>

#include "frame.h"

namespace tablesim {

class MatchServer {
 public:
  struct Instance {
    int32_t id = 0;
    QByteArray name;     // GBK
    uint32_t start = 0;  // seconds since 1970-01-01 00:00:00 of the wall clock, no time zone
    int32_t duration = 0;
    int16_t pool = 0;
    int16_t signedUp = 0;
    bool playerSigned = false;
    bool running = false;
  };

  // `count` matches (at least the first two), starting `firstStartIn` seconds after `now` and
  // half an hour apart.
  explicit MatchServer(uint32_t now, uint32_t firstStartIn = 120, int count = 2);
  static constexpr int kMostMatches = 17;  // what the instance list (82) holds

  // The configuration file as served (GBK XML) and its file name.
  QByteArray configXml() const;
  static QString fileName() { return QStringLiteral("zq-matches.xml"); }

  Frame configMessage(const QString& url) const;  // 80
  Frame instanceList() const;                     // 82
  Frame signList() const;                         // 74
  // The server's clock (81), which the server also sends unasked after the login.
  static Frame clock(uint32_t now);
  // The answer to a client request (72, 81); a frame with command 0 when there is none.
  Frame answer(const Frame& request, uint32_t now);
  // Every frame that answers a request: one for 72 and 81, the ranking's parts for 79.
  std::vector<Frame> answers(const Frame& request, uint32_t now);
  // The ranking of an instance (79) in parts of up to six places, the first part from place 1.
  // Each request finds every score a little higher, so a refresh shows new figures.
  std::vector<Frame> ranking(int index);
  static constexpr int kRankingPlaces = 23;
  static constexpr int kRankingPartPlaces = 6;
  Frame state(int index, uint8_t s);            // 75: 1 started, 2 ended, 3 ended without results
  Frame nextInstance(int index);                // 83, the same match an hour after its last start
  Frame jadePool(int index) const;              // 87
  Frame standing(int index, bool final) const;  // 77 or 78 for the player
  Frame champion(int index, uint32_t finishedStart) const;  // 89

  // The window of the client's automatic sign-up (90): the client signs the player up by
  // itself for an instance that starts within that many seconds.
  static Frame autoSign(uint32_t seconds);
  // Wide enough for the first match, which starts two minutes after the server, and no other.
  static constexpr uint32_t kAutoSignSeconds = 600;

  // For the play command: after the greeting, the configuration at `url`, the instance list,
  // the sign-ups (none: the server signs nobody up by itself) and the automatic sign-up
  // window, within which the client signs the player up for the first match and is told so;
  // after each hand one step of the first match's life: start (with the player when signed
  // up), the player's score, then end with the player's final standing, the champion and the
  // next instance, for which the player signs up again.
  std::vector<Frame> afterLogin(const QString& url);
  std::vector<Frame> afterHand();

  std::vector<Instance>& instances() { return instances_; }

 private:
  std::vector<Instance> instances_;
  int lifeStep_ = 0;
  int rankingRound_ = 0;
};

}  // namespace tablesim
