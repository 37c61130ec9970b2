#pragma once
// A hostile server on the wire: with a chance per frame, a frame the table sends goes out as a
// broken or hostile server would send it - a value out of range, a count past its table, a tile
// that is not in the hand, a seat bit that is no seat, a snapshot whose head count differs from
// its set's, or the frame cut short, sent twice, swapped with the next or not sent at all. Only
// the bytes on the wire change: the table and the robots never see it. The choices follow a
// seed, so a run repeats. A frame cut short leaves the stream misaligned from there on, as a
// real broken server would.
#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <vector>

#include "frame.h"
#include "rules.h"

class QCommandLineParser;

namespace tablesim {

enum class Mutation {
  Value,      // a value or a payload byte set out of range
  Count,      // a count set past its table
  Tile,       // a tile replaced by one the seat's hand does not hold
  Seat,       // the seat byte set to what is no seat bit
  Heads,      // a snapshot's head count moved off its set's
  Cut,        // only the frame's first bytes are sent
  Duplicate,  // the frame is sent twice
  Reorder,    // the frame goes after the next one
  Drop,       // the frame is not sent
};
constexpr int kMutations = 9;

QString mutationName(Mutation m);  // "value", "count", ...
// Reads a list of mutation names separated by commas; on a fault returns nothing and says why.
std::optional<std::vector<Mutation>> parseMutations(const QString& text, QString* error);

class Hostile {
 public:
  // The state of one connection: a frame held back to go after the next one.
  struct Stream {
    std::optional<QByteArray> held;
  };

  // `chance` per frame, 0..1; `kinds` the mutations to choose from (empty: all).
  Hostile(double chance, uint32_t seed, std::vector<Mutation> kinds = {});

  // The bytes to write for `f`, the frame numbered `number` among all sent, on a connection
  // whose seat holds `hand`. Each mutation is told to `note` as one line.
  QByteArray wire(Stream& stream, const Frame& f, int64_t number, const Tiles& hand);

  // The frame with one mutation of those that change its bytes (Value, Count, Tile, Seat,
  // Heads), or nothing when the kind does not apply to it; `detail` says what changed.
  std::optional<Frame> mutated(const Frame& f, Mutation kind, const Tiles& hand, QString* detail);

  // The kinds that apply to `f`, of those allowed.
  std::vector<Mutation> applicable(const Frame& f, const Stream& stream) const;

  int total() const { return total_; }
  int count(Mutation m) const { return counts_[size_t(m)]; }
  // "value 3, count 1, ..." (every kind, in order).
  QString summary() const;

  std::function<void(const QString&)> note;

 private:
  int pick(int low, int high);  // uniform in low..high

  double chance_;
  std::vector<Mutation> kinds_;
  std::mt19937 rng_;
  std::array<int, kMutations> counts_{};
  int total_ = 0;
};

// The command-line options of a hostile run: --hostile P and --hostile-kinds LIST.
void addHostileOptions(QCommandLineParser& args);
// The hostile wire the options ask for (nothing without --hostile or with P = 0); on a fault
// `error` says why.
std::optional<Hostile> hostileFromOptions(const QCommandLineParser& args, uint32_t seed,
                                          QString* error);

}  // namespace tablesim
