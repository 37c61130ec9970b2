/*
 * Plays the server's half of matches as binary frames: each starts zeroed, gets a command byte and
 * then little-endian fields at fixed offsets. Client requests enter through answers(), which
 * builds rankings itself and hands the rest to answer(), while afterLogin() and afterHand()
 * produce frames the client did not ask for. The methods share the instance records, so a sign-up
 * taken in answer() shows up in signList() and decides what afterHand() sends. Methods that take
 * an index use it unchecked, so the caller must pass a valid one.
 */
#include "match_server.h"

#include <QCryptographicHash>
#include <algorithm>
#include <iterator>

namespace tablesim {

namespace {

Frame frameOf(int cmd) {
  Frame f{};
  f[at::cmd] = static_cast<uint8_t>(cmd);
  return f;
}

// Least significant byte first: 0x01020304 is stored as 04 03 02 01.
void put32(Frame& f, int pos, uint32_t v) {
  for (int i = 0; i < 4; ++i) f[std::size_t(pos + i)] = static_cast<uint8_t>(v >> (8 * i));
}
void put16(Frame& f, int pos, uint16_t v) {
  f[std::size_t(pos)] = static_cast<uint8_t>(v);
  f[std::size_t(pos) + 1] = static_cast<uint8_t>(v >> 8);
}
// Bytes into the frame from `pos`, cut before `end`; the frame is zeroed, so a NUL follows.
void putField(Frame& f, int pos, int end, const QByteArray& bytes) {
  // A text too long for its field loses its tail instead of running into the next field.
  for (int i = 0; i < bytes.size() && pos + i < end; ++i)
    f[std::size_t(pos + i)] = static_cast<uint8_t>(bytes[i]);
}
uint32_t get32(const Frame& f, int pos) {
  uint32_t v = 0;
  // Starts at the highest byte, so each round shifts the bytes read so far up by eight bits; this
  // undoes put32.
  for (int i = 3; i >= 0; --i) v = v << 8 | f[std::size_t(pos + i)];
  return v;
}

// GBK texts of the server.
const QByteArray kSignedOk = QByteArray::fromHex("b1a8c3fbb3c9b9a6");  // 报名成功
const QByteArray kMatchA = QByteArray::fromHex("bfeccbd9c8fc");        // 快速赛
const QByteArray kMatchB = QByteArray::fromHex("d2b9bce4c8fc");        // 夜间赛
// 每局积分累计，赛后按名次发奖
const QByteArray kMatchNote =
    QByteArray::fromHex("c3bfbed6bbfdb7d6c0dbbcc6a3acc8fcbaf3b0b4c3fbb4ceb7a2bdb1");
// 每局按输赢计分，积分相同时先达到者在前
const QByteArray kMatchRules = QByteArray::fromHex(
    "c3bfbed6b0b4cae4d3aebcc6b7d6a3acbbfdb7d6cfe0cdaccab1cfc8b4efb5bdd5dfd4dac7b0");
const QByteArray kChampionPrize = QByteArray::fromHex("31303030bdf0b1d2");  // 1000金币
const QByteArray kClientNick = QByteArray::fromHex("d0a1c3f7");             // 小明, as the table
// The players of a ranking besides the robots and the client, GBK.
const QByteArray kRankedNicks[] = {
    QByteArray::fromHex("c8b8caa5"),      // 雀圣
    QByteArray::fromHex("b2c6c9f1"),      // 财神
    QByteArray::fromHex("d0d2d4cbd0c7"),  // 幸运星
    QByteArray::fromHex("c7e5d2bbc9ab"),  // 清一色
    QByteArray::fromHex("b8dcc9cfbba8"),  // 杠上花
    QByteArray::fromHex("b6abb7e7bfcd"),  // 东风客
};
// Follows directly on the six named players and opens the second part of the ranking, which starts
// at place 7.
constexpr int kClientPlace = 7;

// The nickname at a ranking place: the client at its place, the named players, then robots.
QByteArray rankedNick(int place) {
  if (place == kClientPlace) return kClientNick;
  const int named = int(std::size(kRankedNicks));
  // Places after the client's shift down by one more, so no name is skipped: place 6 gives index
  // 5, the last named player, and place 8 gives index 6, which becomes robot1. Place 23 ends at
  // robot16.
  const int k = place < kClientPlace ? place - 1 : place - 2;
  return k < named ? kRankedNicks[k] : "robot" + QByteArray::number(k - named + 1);
}

}  // namespace

// Two matches exist even when `count` is smaller, and afterHand() relies on the first one being
// there.
MatchServer::MatchServer(uint32_t now, uint32_t firstStartIn, int count) {
  // The first match has everyone of its ranking signed up but the player.
  instances_.push_back(
      {101, kMatchA, now + firstStartIn, 600, 1200, kRankingPlaces - 1, false, false});
  instances_.push_back({102, kMatchB, now + firstStartIn + 1800, 1200, 400, 0, false, false});
  // Index k = 2 becomes id 103, the first name with a 3 appended, an hour after the first start.
  // The cap keeps the instance list inside its frame: 17 records of 14 bytes from byte 17 end at
  // byte 254.
  for (int k = 2; k < std::min(count, kMostMatches); ++k) {
    const QByteArray name = (k % 2 ? kMatchB : kMatchA) + QByteArray::number(k + 1);
    instances_.push_back({101 + k, name, now + firstStartIn + 1800 * uint32_t(k), 900,
                          int16_t(100 * k), int16_t(k), false, false});
  }
}

// Uses just the id and name of each instance, so the text, and with it the digest in
// configMessage(), stays the same while starts, pools and sign-ups change.
QByteArray MatchServer::configXml() const {
  QByteArray x =
      "<?xml version=\"1.0\" encoding=\"GB2312\"?>\r\n<matches>\r\n"
      "<room_chip n=\"2\"><roomchipnum1 id=\"1001\" num=\"20\"/>"
      "<roomchipnum2 id=\"other\" num=\"10\"/></room_chip>\r\n";
  x += "<matchinfo n=\"" + QByteArray::number(qsizetype(instances_.size())) + "\">\r\n";
  for (std::size_t k = 0; k < instances_.size(); ++k) {
    const Instance& in = instances_[k];
    // The element name carries the position, counted from 1 (m1, m2 and so on), and must agree
    // with the count in `matchinfo`. The name goes in as raw GBK bytes without XML escaping, so it
    // must not contain markup characters.
    x += "<m" + QByteArray::number(qsizetype(k + 1)) + " id=\"" + QByteArray::number(in.id) +
         "\" na=\"" + in.name +
         "\" rm=\"\" mtype=\"1\" ex=\"g:500;3:2\" ut=\"64\" utl=\"4\" des=\"" + kMatchNote +
         "\" rl=\"" + kMatchRules + "\" pz=\"1;g:1000;1:0.5|2-3;g:500;1:0.25|4-10;g:100\"/>\r\n";
  }
  x += "</matchinfo>\r\n</matches>\r\n";
  return x;
}

Frame MatchServer::configMessage(const QString& url) const {
  Frame f = frameOf(80);
  // The digest is taken over the same bytes that configXml() returns for serving. Its 32 hex
  // digits fill bytes 16 to 47 exactly, leaving no room for a NUL before the address.
  const QByteArray md5 = QCryptographicHash::hash(configXml(), QCryptographicHash::Md5).toHex();
  putField(f, 16, 48, md5);
  const QByteArray address = url.toLatin1();
  putField(f, 48, 256, address);
  // The gold floats behind the address: with 40 characters k is 88 and the number sits at 92 to
  // 95. The four bytes between stay zero and end the address. When an address leaves too little
  // room before the stamp, the number is left out.
  const int k = 48 + int(std::min<qsizetype>(address.size(), 208));
  if (k + 8 <= at::stamp) put32(f, k + 4, 10000);  // the room base gold
  return f;
}

Frame MatchServer::instanceList() const {
  Frame f = frameOf(82);
  f[16] = static_cast<uint8_t>(instances_.size());
  for (std::size_t i = 0; i < instances_.size(); ++i) {
    // Records are 14 bytes: id, start and duration with four bytes each, then the pool with two.
    const int o = 17 + 14 * int(i);
    put32(f, o, uint32_t(instances_[i].id));
    put32(f, o + 4, instances_[i].start);
    put32(f, o + 8, uint32_t(instances_[i].duration));
    put16(f, o + 12, uint16_t(instances_[i].pool));
  }
  return f;
}

Frame MatchServer::signList() const {
  Frame f = frameOf(74);
  int n = 0;
  for (const Instance& in : instances_) {
    if (!in.playerSigned) continue;
    // The counter moves only for matches the player signed up for, so the records lie without gaps
    // whatever was skipped. This is also why the count at byte 16 is written after the loop.
    const int o = 17 + 9 * n++;
    put32(f, o, uint32_t(in.id));
    put32(f, o + 4, in.start);
    f[std::size_t(o + 8)] = in.running ? 2 : 1;
  }
  f[16] = static_cast<uint8_t>(n);
  return f;
}

Frame MatchServer::clock(uint32_t now) {
  Frame f = frameOf(81);
  put32(f, 16, now);
  return f;
}

Frame MatchServer::answer(const Frame& request, uint32_t now) {
  const int cmd = request[at::cmd];
  // Comes before the id is read, because a clock request is answered without looking up a match.
  if (cmd == 81) return clock(now);
  const int32_t id = int32_t(get32(request, 16));
  for (std::size_t i = 0; i < instances_.size(); ++i) {
    Instance& in = instances_[i];
    if (in.id != id) continue;
    if (cmd == 72) {
      // A repeated sign-up gets the same confirmation but is counted once. For match 101 the first
      // request raises the count from 22 to 23, and a second leaves it there.
      if (!in.playerSigned) ++in.signedUp;
      in.playerSigned = true;
      Frame f = frameOf(72);
      put32(f, 16, uint32_t(id));
      put32(f, 20, in.start);
      f[24] = 1;
      put16(f, 25, uint16_t(in.signedUp));
      put32(f, 27, uint32_t(in.pool));
      putField(f, 31, 256, kSignedOk);
      return f;
    }
  }
  // Reached for an unknown id as well as for a command not handled above; answers() takes the zero
  // command as no reply.
  return Frame{};
}

std::vector<Frame> MatchServer::answers(const Frame& request, uint32_t now) {
  // The ranking needs several frames, which answer() cannot return, so it is handled here. An
  // unknown id gives an empty list.
  if (request[at::cmd] == 79) {
    const int32_t id = int32_t(get32(request, 16));
    for (std::size_t i = 0; i < instances_.size(); ++i)
      if (instances_[i].id == id) return ranking(int(i));
    return {};
  }
  const Frame f = answer(request, now);
  return f[at::cmd] ? std::vector<Frame>{f} : std::vector<Frame>{};
}

std::vector<Frame> MatchServer::ranking(int index) {
  const Instance& in = instances_[std::size_t(index)];
  // One counter serves every match, so asking for one ranking also raises the scores that the next
  // request for another will show.
  ++rankingRound_;
  std::vector<Frame> parts;
  for (int first = 1; first <= kRankingPlaces; first += kRankingPartPlaces) {
    // The last part is shorter: the parts start at places 1, 7, 13 and 19 and hold 6, 6, 6 and 5
    // entries.
    const int n = std::min(kRankingPartPlaces, kRankingPlaces - first + 1);
    Frame f = frameOf(79);
    put32(f, 16, uint32_t(in.id));
    put32(f, 20, in.start);
    put16(f, 24, uint16_t(first));
    put16(f, 26, uint16_t(n));
    for (int k = 0; k < n; ++k) {
      const int place = first + k;
      putField(f, 28 + 36 * k, 60 + 36 * k, rankedNick(place));
      // In the first round place 1 has 975, the client at place 7 has 795 and place 23 has 315, so
      // scores fall with the place and stay positive.
      put32(f, 60 + 36 * k, uint32_t(1000 - 30 * place + 5 * rankingRound_));
    }
    parts.push_back(f);
  }
  return parts;
}

Frame MatchServer::state(int index, uint8_t s) {
  Instance& in = instances_[std::size_t(index)];
  // Any other state clears the flag, which signList() turns into 2 for running or 1 for waiting.
  in.running = s == 1;
  Frame f = frameOf(75);
  put32(f, 16, uint32_t(in.id));
  put32(f, 20, in.start);
  f[24] = s;
  return f;
}

Frame MatchServer::nextInstance(int index) {
  Instance& in = instances_[std::size_t(index)];
  in.start += 3600;
  // The others stay signed up for the next instance; the player signs up again.
  if (in.playerSigned) --in.signedUp;
  in.playerSigned = false;
  Frame f = frameOf(83);
  put32(f, 16, uint32_t(in.id));
  put32(f, 20, in.start);
  put32(f, 24, uint32_t(in.duration));
  return f;
}

Frame MatchServer::jadePool(int index) const {
  const Instance& in = instances_[std::size_t(index)];
  Frame f = frameOf(87);
  put32(f, 16, uint32_t(in.id));
  put32(f, 20, in.start);
  put16(f, 24, uint16_t(in.signedUp));
  put32(f, 26, uint32_t(in.pool));
  return f;
}

Frame MatchServer::standing(int index, bool final) const {
  const Instance& in = instances_[std::size_t(index)];
  // Both standings share one layout, so the command alone tells an interim one from the final one.
  Frame f = frameOf(final ? 78 : 77);
  put32(f, 16, uint32_t(in.id));
  put32(f, 20, in.start);
  put32(f, 24, 2);
  put32(f, 28, 90);
  return f;
}

// Takes the start as an argument because nextInstance() may already have moved the instance's own
// start on.
Frame MatchServer::champion(int index, uint32_t finishedStart) const {
  const Instance& in = instances_[std::size_t(index)];
  Frame f = frameOf(89);
  put32(f, 16, uint32_t(in.id));
  put32(f, 20, finishedStart);
  putField(f, 24, 56, "robot1");
  putField(f, 56, 256, kChampionPrize);
  return f;
}

Frame MatchServer::autoSign(uint32_t seconds) {
  Frame f = frameOf(90);
  put32(f, 16, seconds);
  return f;
}

std::vector<Frame> MatchServer::afterLogin(const QString& url) {
  return {configMessage(url), instanceList(), signList(), autoSign(kAutoSignSeconds)};
}

std::vector<Frame> MatchServer::afterHand() {
  Instance& first = instances_[0];
  // Three hands make one cycle. The step advances even when nothing is sent, so a player who is
  // not signed up does not hold the match back.
  switch (lifeStep_++ % 3) {
    case 0:
      // Raised before jadePool() reads it, so the frame shows the new amount: 1300 on the first
      // hand.
      first.pool = static_cast<int16_t>(first.pool + 100);
      return {jadePool(0), state(0, 1)};
    case 1:
      if (!first.playerSigned) return {};
      return {standing(0, false)};
    default: {
      const uint32_t finished = first.start;
      std::vector<Frame> out;
      // Has to run before nextInstance(), which clears the sign-up and changes the start.
      if (first.playerSigned) out.push_back(standing(0, true));
      // Built ahead of nextInstance() so that the end and the champion carry the finished start,
      // although both are sent after the frame for the next one. With a start of 1000 they say
      // 1000 while the next instance says 4600.
      const Frame end = state(0, 2);
      const Frame champ = champion(0, finished);
      out.push_back(nextInstance(0));
      out.insert(out.end(), {end, champ});
      return out;
    }
  }
}

}  // namespace tablesim
