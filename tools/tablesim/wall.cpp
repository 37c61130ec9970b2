/*
 * Turns scenario text into fixed parts of a hand, checks that they can be dealt, and builds the
 * wall with its dice, indicator and wild tile. Parsing stops at the first fault, so a caller gets
 * a whole scenario or none. The builder takes the fixed tiles out of a full set without looking at
 * the result, so it relies on the check having passed. What the scenario leaves open comes from
 * the caller's random generator.
 */
#include "wall.h"

#include <QStringList>
#include <algorithm>

#include "frame.h"

namespace tablesim {

// A malformed number, a code that is no tile and an unknown name all give zero, which callers test
// as failure.
int parseTile(const QString& word) {
  bool ok = false;
  if (word.startsWith(QLatin1String("0x"))) {
    const int code = word.mid(2).toInt(&ok, 16);
    return ok && isTile(code) ? code : 0;
  }
  for (int code : fullSet())
    if (tileName(code).compare(word, Qt::CaseInsensitive) == 0) return code;
  return 0;
}

namespace {

int parseSeat(const QString& word) {
  // The place in this list is the seat index, so the order must keep matching the seat bits 1, 2,
  // 4, 8.
  static const QString names[] = {QStringLiteral("N"), QStringLiteral("W"), QStringLiteral("S"),
                                  QStringLiteral("E")};
  for (int i = 0; i < 4; ++i)
    if (word.compare(names[i], Qt::CaseInsensitive) == 0) return i;
  return -1;
}

// Appends as it reads, so a repeated hand, draws or tail line adds to the earlier one. On a bad
// word the tiles before it are already in the output; parseScenario then gives up the whole
// scenario.
bool parseTiles(const QStringList& words, int from, Tiles* out, QString* bad) {
  for (int i = from; i < words.size(); ++i) {
    const int code = parseTile(words[i]);
    if (!code) {
      *bad = words[i];
      return false;
    }
    out->push_back(code);
  }
  return true;
}

}  // namespace

std::optional<Scenario> parseScenario(const QString& text, QString* error) {
  Scenario s;
  const QStringList lines = text.split(QLatin1Char('\n'));
  for (int n = 0; n < lines.size(); ++n) {
    const QString line = lines[n].section(QLatin1Char('#'), 0, 0).trimmed();
    if (line.isEmpty()) continue;
    const QStringList w = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const QString key = w[0].toLower();
    auto fail = [&](const QString& why) {
      *error = QStringLiteral("line %1: %2").arg(n + 1).arg(why);
      return std::nullopt;
    };
    QString bad;
    // The word count is part of the match: dice with three numbers falls through to the last
    // branch and is reported as unreadable.
    if ((key == QLatin1String("seat") || key == QLatin1String("dealer")) && w.size() == 2) {
      const int seat = parseSeat(w[1]);
      if (seat < 0) return fail(QStringLiteral("no seat \"%1\"").arg(w[1]));
      (key == QLatin1String("seat") ? s.clientSeat : s.dealer) = seat;
    } else if (key == QLatin1String("dice") && w.size() == 5) {
      std::array<int, 4> dice{};
      for (int k = 0; k < 4; ++k) {
        bool ok = false;
        dice[size_t(k)] = w[k + 1].toInt(&ok);
        if (!ok || dice[size_t(k)] < 1 || dice[size_t(k)] > 6)
          return fail(QStringLiteral("a die is 1 to 6"));
      }
      s.dice = dice;
    } else if (key == QLatin1String("indicator") && w.size() == 2) {
      const int code = parseTile(w[1]);
      if (!code) return fail(QStringLiteral("no tile \"%1\"").arg(w[1]));
      s.indicator = code;
    } else if (key == QLatin1String("hand") && w.size() >= 2) {
      const int seat = parseSeat(w[1]);
      if (seat < 0) return fail(QStringLiteral("no seat \"%1\"").arg(w[1]));
      if (!parseTiles(w, 2, &s.hands[size_t(seat)], &bad))
        return fail(QStringLiteral("no tile \"%1\"").arg(bad));
    } else if ((key == QLatin1String("drop") || key == QLatin1String("drop-discard")) &&
               w.size() >= 2) {
      const bool turns = key == QLatin1String("drop");
      for (int i = 1; i < w.size(); ++i) {
        bool ok = false;
        // This n hides the line counter, but fail captured the outer one, so the message still
        // names the right line.
        const int n = w[i].toInt(&ok);
        if (!ok || n < 1)
          return fail(turns ? QStringLiteral("a drop is at a turn from 1 on")
                            : QStringLiteral("a drop is after a discard from 1 on"));
        (turns ? s.drops : s.discardDrops).push_back(n);
      }
    } else if (key == QLatin1String("draws") || key == QLatin1String("tail")) {
      if (!parseTiles(w, 1, key == QLatin1String("draws") ? &s.draws : &s.tail, &bad))
        return fail(QStringLiteral("no tile \"%1\"").arg(bad));
    } else {
      return fail(QStringLiteral("cannot read \"%1\"").arg(line));
    }
  }
  return s;
}

// The dealer passed here must be the one the hand is dealt with, since only that seat may have 14
// tiles; makeHand lets the scenario's dealer override its argument.
bool scenarioFits(const Scenario& s, int dealer, QString* error) {
  Tiles used;
  for (int seat = 0; seat < 4; ++seat) {
    const size_t most = seat == dealer ? 14 : 13;
    if (s.hands[size_t(seat)].size() > most) {
      *error = QStringLiteral("the hand of %1 has more than %2 tiles")
                   .arg(seatName(bitOf(seat)))
                   .arg(most);
      return false;
    }
    used.insert(used.end(), s.hands[size_t(seat)].begin(), s.hands[size_t(seat)].end());
  }
  used.insert(used.end(), s.draws.begin(), s.draws.end());
  used.insert(used.end(), s.tail.begin(), s.tail.end());
  Tiles all = fullSet();
  for (int t : used) {
    // Hands, draws and tail share one full set, so three 1c in a hand and two in the draws fail on
    // the fifth.
    if (!removeTiles(all, {t})) {
      *error = QStringLiteral("the scenario uses %1 more than four times").arg(tileName(t));
      return false;
    }
  }
  return true;
}

HandSetup makeHand(std::mt19937& rng, int dealer, const Scenario* scenario) {
  HandSetup h;
  h.dealer = scenario && scenario->dealer ? *scenario->dealer : dealer;
  std::uniform_int_distribution<int> die(1, 6);
  // Rolled even when the scenario fixes the dice, so the shuffle below starts from the same
  // generator state either way.
  for (int& d : h.dice) d = die(rng);
  if (scenario && scenario->dice) h.dice = *scenario->dice;

  Tiles pool = fullSet();
  std::array<Tiles, 4> hands;
  Tiles draws, tail;
  if (scenario) {
    hands = scenario->hands;
    draws = scenario->draws;
    tail = scenario->tail;
    for (const Tiles& t : hands) removeTiles(pool, t);
    removeTiles(pool, draws);
    removeTiles(pool, tail);
  }
  std::shuffle(pool.begin(), pool.end(), rng);
  size_t next = 0;
  for (int seat = 0; seat < 4; ++seat) {
    const size_t size = seat == h.dealer ? 14 : 13;
    while (hands[size_t(seat)].size() < size) hands[size_t(seat)].push_back(pool[next++]);
  }
  // The wall in the order the tiles leave it: three passes of four from the dealer on, the
  // thirteenth of every seat from the dealer on, the dealer's fourteenth, the draws, the rest,
  // and the replacement tiles at the back, the first at the very end.
  for (int pass = 0; pass < 3; ++pass)
    for (int k = 0; k < 4; ++k) {
      const Tiles& hand = hands[size_t((h.dealer + k) % 4)];
      h.wall.insert(h.wall.end(), hand.begin() + 4 * pass, hand.begin() + 4 * pass + 4);
    }
  // The passes laid down 48 tiles; these four and the dealer's last make 53, so the fixed draws
  // start at index 53.
  for (int k = 0; k < 4; ++k) h.wall.push_back(hands[size_t((h.dealer + k) % 4)][12]);
  h.wall.push_back(hands[size_t(h.dealer)][13]);
  h.wall.insert(h.wall.end(), draws.begin(), draws.end());
  h.wall.insert(h.wall.end(), pool.begin() + long(next), pool.end());
  // Reversed because replacements leave from the back: a tail of Red then 3b ends the wall with
  // 3b, Red, and Red is drawn first.
  h.wall.insert(h.wall.end(), tail.rbegin(), tail.rend());

  if (scenario && scenario->indicator) {
    h.indicator = *scenario->indicator;
  } else {
    // The indicator is turned up at the back of the wall: the last suited tile there.
    auto it = std::find_if(h.wall.rbegin(), h.wall.rend(), [](int t) { return isSuited(t); });
    // The tile is read but not taken out, so the wall keeps its length. With a tail of Red then
    // 3b, Red is passed over and 3b becomes the indicator.
    h.indicator = *it;
  }
  h.wild = wildFor(h.indicator);
  return h;
}

}  // namespace tablesim
