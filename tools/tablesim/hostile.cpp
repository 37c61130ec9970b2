/*
 * Turns a frame into the bytes a broken server would put on the wire. wire() draws against the
 * chance, asks applicable() for the kinds that suit the frame and picks one; kinds that change
 * bytes go through mutated(), while the others shorten, repeat, hold or drop the whole frame. One
 * generator feeds all the choices, so adding or reordering a draw changes what a seed gives from
 * there on. A held frame belongs to its connection's Stream, the counters to the Hostile object.
 */
#include "hostile.h"

#include <QCommandLineParser>
#include <QStringList>
#include <algorithm>

#include "restore.h"
#include "wall.h"

namespace tablesim {

namespace {

// Indexed by the value of Mutation, and parseMutations() turns a position here back into a
// Mutation: the order must match the enum, and kMutations the length.
const char* const kNames[kMutations] = {"value", "count",     "tile",    "seat", "heads",
                                        "cut",   "duplicate", "reorder", "drop"};

// A field of a frame: its first byte, its width (1 or 2 bytes) and its byte order.
struct Field {
  int at = 0;
  int bytes = 1;
  bool bigEndian = true;
  int limit = 0;  // for a count: the most the server ever puts there
};

// Two-byte fields are joined in the field's own order: the bytes 0x12 0x34 give 0x1234 big-endian
// and 0x3412 otherwise.
int read(const Frame& f, const Field& k) {
  if (k.bytes == 1) return f[size_t(k.at)];
  const int a = f[size_t(k.at)], b = f[size_t(k.at + 1)];
  return k.bigEndian ? a << 8 | b : b << 8 | a;
}

void write(Frame& f, const Field& k, int v) {
  if (k.bytes == 1) {
    f[size_t(k.at)] = static_cast<uint8_t>(v);
    return;
  }
  const auto high = static_cast<uint8_t>(v >> 8), low = static_cast<uint8_t>(v);
  f[size_t(k.at)] = k.bigEndian ? high : low;
  f[size_t(k.at + 1)] = k.bigEndian ? low : high;
}

Field value(int k) { return {at::values + 2 * k, 2, true}; }

// The counts of the frames the server sends, each with the most it puts there: the dealt
// tiles, a snapshot's discards in the rows and its head count, a chat's emoticon or phrase
// number, the match lists' and rankings' entries, the owned goods, the prize ranking's lines.
std::vector<Field> countFields(int cmd) {
  // A limit set too low would let the Count mutation send numbers that are still in range. A
  // command not listed here never gets that mutation.
  switch (cmd) {
    case kDeal:
      return {{at::values + 2, 2, true, kDealtTiles}};
    case kSnapshot:
      return {{at::seq, 1, true, 24}, {at::values + 2, 2, true, 136}};
    case kChat:
      return {{at::values + 6, 2, true, 18}};
    case 74:
      return {{16, 1, true, 17}};
    case 79:
      return {{24, 2, false, 23}, {26, 2, false, 6}};
    case 82:
      return {{16, 1, true, 17}};
    case 85:
      return {{16, 1, true, 40}};
    case 94:
      return {{18, 1, true, 4}};
    default:
      return {};
  }
}

// The fields that hold a tile (non-zero ones only): the deal's, a discard's and a draw's, an
// operation's, the reveal's hand and wall ends, a snapshot's, the hand info's wild tile and
// indicator.
std::vector<Field> tileFields(const Frame& f) {
  std::vector<Field> out;
  // A zero field is left out, so a later choice falls only on places that carry something.
  const auto add = [&](Field k) {
    if (read(f, k) != 0) out.push_back(k);
  };
  switch (command(f)) {
    case kDeal:
      for (int i = 0; i < kDealtTiles; ++i) add({at::payload + 2 * i, 2, true});
      break;
    case kDiscard:
    case kDraw:
      add(value(3));
      break;
    case kOperate:
      for (int k = 1; k < 4; ++k) add(value(k));
      break;
    case kReveal:
      for (int at : {9, 11, 13, 15, 16, 17, 18, 19, 20}) add({at, 1, true});
      break;
    case kSnapshot:
      // A cell has two bytes, the 24 cells filling 16..63: the second is taken as a tile only when
      // the high four bits of the first are not all zero.
      for (int i = 0; i < 24; ++i)
        if (f[size_t(at::payload + 2 * i)] >> 4) add({at::payload + 2 * i + 1, 1, true});
      break;
    case kHandInfo:
      add(value(2));
      add(value(3));
      break;
    default:
      break;
  }
  return out;
}

// The single-byte fields in use: the prompt's sequence byte and every non-zero payload byte.
std::vector<Field> byteFields(const Frame& f) {
  // The sequence byte goes in even when it is zero, so the list is never empty and the Value
  // mutation can draw from it unchecked. The loop ends before the stamp bytes, which stay out.
  std::vector<Field> out{{at::seq, 1, true}};
  for (int at = at::payload; at < at::stamp; ++at)
    if (f[size_t(at)] != 0) out.push_back({at, 1, true});
  return out;
}

QString hex(int v) { return QStringLiteral("0x%1").arg(v, 0, 16); }

}  // namespace

QString mutationName(Mutation m) { return QLatin1String(kNames[int(m)]); }

// One unknown word refuses the whole list. A name given twice stays twice and so weighs double in
// the draw: "value,value,cut" makes value twice as likely as cut.
std::optional<std::vector<Mutation>> parseMutations(const QString& text, QString* error) {
  std::vector<Mutation> out;
  for (const QString& word : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
    const auto* name = std::find(std::begin(kNames), std::end(kNames), word.trimmed());
    if (name == std::end(kNames)) {
      if (error)
        *error =
            QStringLiteral("\"%1\" is no mutation; they are: %2")
                .arg(word.trimmed(),
                     QStringList(std::begin(kNames), std::end(kNames)).join(QStringLiteral(", ")));
      return std::nullopt;
    }
    out.push_back(Mutation(name - std::begin(kNames)));
  }
  if (out.empty()) {
    if (error) *error = QStringLiteral("no mutation named");
    return std::nullopt;
  }
  return out;
}

// The seed is altered so that this generator does not run through the same sequence as another
// mt19937 started from the plain seed. The chance is held to 0..1, and an empty list becomes all
// nine kinds.
Hostile::Hostile(double chance, uint32_t seed, std::vector<Mutation> kinds)
    : chance_(std::clamp(chance, 0.0, 1.0)), kinds_(std::move(kinds)), rng_(seed ^ 0x5EEDu) {
  if (kinds_.empty())
    for (int k = 0; k < kMutations; ++k) kinds_.push_back(Mutation(k));
}

// Both ends can come up, and low must not exceed high, so a list must hold something before an
// index into it is drawn.
int Hostile::pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng_); }

std::vector<Mutation> Hostile::applicable(const Frame& f, const Stream& stream) const {
  std::vector<Mutation> out;
  for (Mutation m : kinds_) {
    // Reorder needs a free slot, as a second held frame would overwrite the first and lose it.
    // Value, Seat, Cut, Duplicate and Drop have no condition: a chat frame can get those and
    // Count, but not Tile or Heads.
    const bool fits = m == Mutation::Count     ? !countFields(command(f)).empty()
                      : m == Mutation::Tile    ? !tileFields(f).empty()
                      : m == Mutation::Heads   ? command(f) == kSnapshot
                      : m == Mutation::Reorder ? !stream.held
                                               : true;
    if (fits) out.push_back(m);
  }
  return out;
}

std::optional<Frame> Hostile::mutated(const Frame& f, Mutation kind, const Tiles& hand,
                                      QString* detail) {
  Frame g = f;
  QString what;
  switch (kind) {
    case Mutation::Value: {
      // Half the time one of the four values, else a byte in use.
      const std::vector<Field> bytes = byteFields(f);
      const bool wide = pick(0, 1) == 0;
      const Field k = wide ? value(pick(0, 3)) : bytes[size_t(pick(0, int(bytes.size()) - 1))];
      static const int wideValues[] = {0xFFFF, 0xFFFE, 0x8000, 0x8001, 0x7FFF,
                                       0x1000, 0x0100, 0x00FF, 0x0089};
      static const int byteValues[] = {0xFF, 0xFE, 0x80, 0x7F, 0x40, 0x25};
      const int old = read(f, k);
      int v = old;
      // Draws until the value differs, so the log never tells of a change that changed nothing.
      // One try in four takes any number of the field's width, the others an entry of the table.
      while (v == old) {
        if (pick(0, 3) == 0)
          v = pick(0, k.bytes == 2 ? 0xFFFF : 0xFF);
        else
          v = wide ? wideValues[pick(0, int(std::size(wideValues)) - 1)]
                   : byteValues[pick(0, int(std::size(byteValues)) - 1)];
      }
      write(g, k, v);
      what = QStringLiteral("byte %1: %2 -> %3").arg(k.at).arg(hex(old), hex(v));
      break;
    }
    case Mutation::Count: {
      const std::vector<Field> fields = countFields(command(f));
      if (fields.empty()) return std::nullopt;
      const Field k = fields[size_t(pick(0, int(fields.size()) - 1))];
      const int most = k.bytes == 2 ? 0xFFFF : 0xFF;
      // Just past the table, far past it, or the field's largest.
      const int choice = pick(0, 2);
      // For a chat, whose limit is 18: 19, any of 19..65535, or 65535. The one-byte limits are all
      // below 255, so limit + 1 still fits.
      const int v = choice == 0 ? k.limit + 1 : choice == 1 ? pick(k.limit + 1, most) : most;
      const int old = read(f, k);
      write(g, k, v);
      what = QStringLiteral("count at byte %1: %2 -> %3 (at most %4 is sent)")
                 .arg(k.at)
                 .arg(old)
                 .arg(v)
                 .arg(k.limit);
      break;
    }
    case Mutation::Tile: {
      const std::vector<Field> fields = tileFields(f);
      if (fields.empty()) return std::nullopt;
      const Field k = fields[size_t(pick(0, int(fields.size()) - 1))];
      // The code is the low byte; the high byte is kept when the new tile is written: 0x4012
      // changed to code 0x25 becomes 0x4025.
      const int old = read(f, k) & 0xFF;
      Tiles absent;
      // Candidates are codes with no copy in the hand, other than the present one. A code goes in
      // once, so all have equal chances however many copies the set has.
      for (int code : fullSet())
        if (countOf(hand, code) == 0 && code != old &&
            std::find(absent.begin(), absent.end(), code) == absent.end())
          absent.push_back(code);
      if (absent.empty()) return std::nullopt;
      const int t = absent[size_t(pick(0, int(absent.size()) - 1))];
      // An operation names its tile up to three times: every one is replaced.
      const std::vector<Field> same = command(f) == kOperate ? fields : std::vector<Field>{k};
      for (const Field& s : same)
        if ((read(f, s) & 0xFF) == old) write(g, s, (read(f, s) & ~0xFF) | t);
      what = QStringLiteral("tile at byte %1: %2 -> %3, which the hand does not hold")
                 .arg(k.at)
                 .arg(tileName(old), tileName(t));
      break;
    }
    case Mutation::Seat: {
      // The four single bits 1, 2, 4 and 8 are left out; what remains is zero, several bits at
      // once or a bit beyond those four.
      static const int noSeats[] = {0, 3, 5, 6, 7, 9, 12, 15, 16, 0x80, 0xFF};
      const int old = f[at::seat];
      int v = old;
      while (v == old) v = noSeats[pick(0, int(std::size(noSeats)) - 1)];
      g[at::seat] = static_cast<uint8_t>(v);
      what = QStringLiteral("seat byte %1 -> %2").arg(old).arg(v);
      break;
    }
    case Mutation::Heads: {
      if (command(f) != kSnapshot) return std::nullopt;
      // The head count moves by an offset or becomes a count of its own, as --restore-heads
      // makes a whole set: this snapshot alone then disagrees with the other three.
      const int seat = std::max(0, seatOfBit(seatBit(f)));
      const int old = value(f, 1) & 0xFFFF;
      int v = old;
      // An offset of 0 or an equal count changes nothing, so it tries again, at most 16 times;
      // after that the step below forces a change: 53 becomes 52, and 0 becomes 1.
      for (int tries = 0; v == old && tries < 16; ++tries) {
        HeadCounts counts{};
        counts[size_t(seat)] =
            pick(0, 1) ? HeadCount{pick(-12, 12), true} : HeadCount{pick(0, 136), false};
        v = headCountFor(counts, seat, old);
      }
      if (v == old) v = old > 0 ? old - 1 : old + 1;
      setValue(g, 1, v);
      what = QStringLiteral("head count %1 -> %2").arg(old).arg(v);
      break;
    }
    default:
      return std::nullopt;
  }
  if (detail) *detail = what;
  return g;
}

QByteArray Hostile::wire(Stream& stream, const Frame& f, int64_t number, const Tiles& hand) {
  const QByteArray whole(reinterpret_cast<const char*>(f.data()), kFrameSize);
  QByteArray out = whole;
  // With chance 0 the generator is not touched. The draw is below 1, so chance 1 always passes.
  if (chance_ > 0 && std::uniform_real_distribution<double>(0, 1)(rng_) < chance_) {
    const std::vector<Mutation> kinds = applicable(f, stream);
    if (!kinds.empty()) {
      const Mutation kind = kinds[size_t(pick(0, int(kinds.size()) - 1))];
      QString detail;
      switch (kind) {
        case Mutation::Cut: {
          // 1..271: at least one byte goes out and at least one is missing.
          const int n = pick(1, kFrameSize - 1);
          out = whole.left(n);
          detail = QStringLiteral("%1 of %2 bytes sent; the stream is misaligned from here")
                       .arg(n)
                       .arg(kFrameSize);
          break;
        }
        case Mutation::Duplicate:
          out = whole + whole;
          detail = QStringLiteral("sent twice");
          break;
        case Mutation::Reorder:
          out.clear();
          detail = QStringLiteral("held back to go after the next frame");
          break;
        case Mutation::Drop:
          out.clear();
          detail = QStringLiteral("not sent");
          break;
        default:
          if (const auto g = mutated(f, kind, hand, &detail))
            out = QByteArray(reinterpret_cast<const char*>(g->data()), kFrameSize);
          break;
      }
      ++counts_[size_t(kind)];
      ++total_;
      if (note)
        note(QStringLiteral("HOSTILE %1 cmd %2 frame %3: %4")
                 .arg(mutationName(kind))
                 .arg(command(f))
                 .arg(number)
                 .arg(detail));
      // Returns before the block below, which would otherwise send the frame just stored. The
      // empty result means nothing is written now; the frame leaves with the next call for this
      // stream.
      if (kind == Mutation::Reorder) {
        stream.held = whole;
        return {};
      }
    }
  }
  // The held frame follows whatever became of this one: alone after a drop, right behind the stump
  // of a cut, and third after a duplicate, 816 bytes in all.
  if (stream.held) {
    out += *stream.held;
    stream.held.reset();
  }
  return out;
}

QString Hostile::summary() const {
  QStringList parts;
  for (int k = 0; k < kMutations; ++k)
    parts << QStringLiteral("%1 %2").arg(QLatin1String(kNames[k])).arg(counts_[size_t(k)]);
  return parts.join(QStringLiteral(", "));
}

void addHostileOptions(QCommandLineParser& args) {
  args.addOptions({
      {QStringLiteral("hostile"),
       QStringLiteral("with this chance per frame (0..1) send the frame as a broken or hostile "
                      "server would: a value out of range, a count past its table, a tile not "
                      "in the hand, a seat bit that is no seat, a snapshot's head count off its "
                      "set's, or the frame cut short, sent twice, swapped with the next or "
                      "dropped; each mutation is logged (HOSTILE) and follows --seed"),
       QStringLiteral("p")},
      {QStringLiteral("hostile-kinds"),
       QStringLiteral("with --hostile: only these mutations, separated by commas (value, count, "
                      "tile, seat, heads, cut, duplicate, reorder, drop)"),
       QStringLiteral("list")},
  });
}

std::optional<Hostile> hostileFromOptions(const QCommandLineParser& args, uint32_t seed,
                                          QString* error) {
  // Without --hostile the list of kinds is not even read. Nothing returned with no error text
  // means that no hostile wire is wanted.
  if (!args.isSet(QStringLiteral("hostile"))) return std::nullopt;
  bool ok = false;
  const double chance = args.value(QStringLiteral("hostile")).toDouble(&ok);
  if (!ok || !(chance >= 0 && chance <= 1)) {
    if (error) *error = QStringLiteral("--hostile takes a chance from 0 to 1");
    return std::nullopt;
  }
  std::vector<Mutation> kinds;
  if (args.isSet(QStringLiteral("hostile-kinds"))) {
    const auto named = parseMutations(args.value(QStringLiteral("hostile-kinds")), error);
    if (!named) return std::nullopt;
    kinds = *named;
  }
  // Comes after the list is parsed, so a wrong name is reported even with chance 0.
  if (chance == 0) return std::nullopt;
  return Hostile(chance, seed, kinds);
}

}  // namespace tablesim
