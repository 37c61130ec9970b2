// The hostile wire: each mutation changes what it names and nothing else, the choices follow the
// seed, a kind that fits no part of a frame leaves it alone, and through a real connection only
// the bytes on the wire change while the table plays on as before.
#include "hostile.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTcpSocket>

#include "session.h"
#include "table.h"
#include "table_fakes.h"

namespace tablesim {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::SizeIs;

QByteArray bytesOf(const Frame& f) {
  return QByteArray(reinterpret_cast<const char*>(f.data()), kFrameSize);
}

// Missing bytes stay zero and bytes past one frame are ignored, so this also reads the first frame
// of a longer stream.
Frame frameOf(const QByteArray& b) {
  Frame f{};
  std::copy_n(b.constData(), std::min<qsizetype>(b.size(), kFrameSize), f.begin());
  return f;
}

// The byte offsets where two frames differ.
std::vector<int> differing(const Frame& a, const Frame& b) {
  // The offsets come out in ascending order; the checks below rely on front() being the lowest and
  // back() the highest.
  std::vector<int> out;
  for (int i = 0; i < kFrameSize; ++i)
    if (a[size_t(i)] != b[size_t(i)]) out.push_back(i);
  return out;
}

// The frames of a real hand as the table sends them to its client, stamped.
std::vector<Frame> handFrames() {
  // Seed and hand count are fixed, so each call plays the same hand. The clock and the client are
  // declared before the table that uses them and so outlive it.
  TableOptions o;
  o.seed = 3;
  o.hands = 1;
  StepScheduler clock;
  ScriptedClient client;
  Table table(o, clock);
  table.note = [](const QString&) {};
  table.protocolError = [](int, const QString&) {};
  table.join("me", &client);
  // Play stops once 400 frames are in or the scheduler has nothing left to run. One step may send
  // several frames, so the result can be a little longer than 400.
  while (client.frames.size() < 400 && clock.step()) {
  }
  return client.frames;
}

// Thirteen tiles, given to each wire() call as the client's hand. A tile mutation has to pick a
// code that is not among them, and the three 0x41 are what the pung below is made of.
const Tiles kHand = {0x11, 0x11, 0x23, 0x24, 0x25, 0x41, 0x41, 0x41, 0x87, 0x88, 0x89, 0x15, 0x16};

Frame snapshotFrame() {
  return snapshot({4, {{kPung, {0x33, 0x33, 0x33}}}, {0x11, 0x24, 0x25, 0x88}, 5}, 60, 2);
}

TEST(HostileTest, TheSameSeedMutatesTheSameFramesAndEveryMutationIsLogged) {
  const std::vector<Frame> frames = handFrames();
  ASSERT_GT(frames.size(), 150u);
  // Each run starts with a new Hostile and a new Stream, so nothing but the seed can make two runs
  // differ. Frame numbers start at 1.
  const auto run = [&frames](uint32_t seed, std::vector<std::string>* notes) {
    Hostile hostile(0.2, seed);
    hostile.note = [notes](const QString& line) { notes->push_back(line.toStdString()); };
    Hostile::Stream stream;
    QByteArray wire;
    for (size_t i = 0; i < frames.size(); ++i)
      wire += hostile.wire(stream, frames[i], i + 1, kHand);
    // Holds the counter and the log together: a mutation that is counted but not noted, or noted
    // but not counted, fails here.
    EXPECT_EQ(hostile.total(), int(notes->size()));
    return wire;
  };
  std::vector<std::string> first, again, other;
  const QByteArray a = run(7, &first), b = run(7, &again), c = run(8, &other);
  EXPECT_EQ(a, b);
  EXPECT_EQ(first, again);
  EXPECT_NE(a, c);
  // About one frame in five, each named with its kind, command and number.
  EXPECT_GT(first.size(), frames.size() / 10);
  // The bounds are wide because the choices are random: for 400 frames at chance 0.2 about 80 are
  // expected, and 41 to 119 pass.
  EXPECT_LT(first.size(), frames.size() * 3 / 10);
  for (const std::string& line : first)
    EXPECT_THAT(line, ::testing::MatchesRegex("HOSTILE [a-z]+ cmd [0-9]+ frame [0-9]+: .+"));
}

TEST(HostileTest, AtChanceZeroEveryFrameGoesOutWhole) {
  Hostile hostile(0, 1);
  Hostile::Stream stream;
  for (const Frame& f : handFrames()) EXPECT_EQ(hostile.wire(stream, f, 1, kHand), bytesOf(f));
  EXPECT_EQ(hostile.total(), 0);
}

// One kind at a time on a frame it fits, over many seeds so that every branch of its choices
// comes up: the frame keeps every byte but those the kind names.
TEST(HostileTest, EachByteMutationChangesOnlyWhatItNames) {
  // Dealt tiles are 16-bit big-endian numbers from offset 16, so tile i has its code in the low
  // byte at 17 + 2 * i. The first tile, 0x11, is a zero at 16 and 0x11 at 17.
  const Frame deal = [] {
    Frame f = makeFrame(kDeal, 4, {0, kDealtTiles, 0, 0});
    for (int i = 0; i < kDealtTiles; ++i) putBe16(f, 16 + 2 * i, kHand[size_t(i)]);
    return f;
  }();
  const Frame ownDiscard = makeFrame(kDiscard, 4, {0, 0, 0, 0x24});
  // The tile stands in values 1, 2 and 3 alike; a mutation that changed just one of them would no
  // longer name a pung.
  const Frame ownPung = makeFrame(kOperate, 4, {kPung, 0x41, 0x41, 0x41});
  const Frame draw = makeFrame(kDraw, 4, {0, 0, 0, 0x25});
  const Frame chat = makeFrame(kChat, 2, {3, 0, 0, 7});
  struct Case {
    const char* name;
    Mutation kind;
    Frame frame;
    std::function<void(const Frame& before, const Frame& after)> check;
  };
  // The new code must still be a real tile, yet one the hand does not hold: right in form and
  // wrong in content.
  const auto tileAbsent = [](int code) {
    EXPECT_TRUE(isTile(code)) << std::hex << code;
    EXPECT_EQ(countOf(kHand, code), 0) << std::hex << code;
  };
  const Case cases[] = {
      {"a value of a draw", Mutation::Value, draw,
       [](const Frame& a, const Frame& b) {
         // The four values are 16-bit numbers from offset 8, so halving an offset tells which
         // value it belongs to: 8 and 9 both give 4, while 9 and 10 give 4 and 5 and would mean
         // two values were touched.
         const std::vector<int> d = differing(a, b);
         ASSERT_FALSE(d.empty());
         ASSERT_LE(d.size(), 2u);
         // One of the four values, or the sequence byte (the draw's payload is empty).
         EXPECT_TRUE(d.front() == at::seq ||
                     (d.front() >= 8 && d.back() <= 15 && d.front() / 2 == d.back() / 2))
             << d.front();
       }},
      {"the deal's count", Mutation::Count, deal,
       [](const Frame& a, const Frame& b) {
         // The count is value 1, at bytes 10 and 11. Depending on the number chosen, the high
         // byte, the low byte or both change, hence a subset and not an exact list.
         EXPECT_GT(value(b, 1), kDealtTiles);
         EXPECT_THAT(differing(a, b), ::testing::IsSubsetOf({10, 11}));
       }},
      {"a snapshot's count", Mutation::Count, snapshotFrame(),
       [](const Frame& a, const Frame& b) {
         // A snapshot has two counts to spoil, the sequence byte and value 1; it is enough that
         // one of them goes past its limit.
         EXPECT_TRUE(seqByte(b) > 24 || value(b, 1) > 136);
         EXPECT_THAT(differing(a, b), ::testing::IsSubsetOf({at::seq, 10, 11}));
       }},
      {"a chat's emoticon number", Mutation::Count, chat,
       [](const Frame& a, const Frame& b) {
         // The number must land above 18, the highest one this check treats as in range.
         EXPECT_GT(value(b, 3), 18);
         EXPECT_THAT(differing(a, b), ::testing::IsSubsetOf({14, 15}));
       }},
      {"a tile of the deal", Mutation::Tile, deal,
       [&](const Frame& a, const Frame& b) {
         // An ASSERT inside a check leaves only that lambda; it keeps d[0] from being read when
         // nothing changed, and the loop over seeds goes on.
         const std::vector<int> d = differing(a, b);
         ASSERT_THAT(d, SizeIs(1));
         EXPECT_EQ(d[0] % 2, 1) << "the low byte of a dealt tile";
         tileAbsent(b[size_t(d[0])]);
       }},
      {"the own discard", Mutation::Tile, ownDiscard,
       [&](const Frame& a, const Frame& b) {
         EXPECT_THAT(differing(a, b), ElementsAre(15));
         tileAbsent(value(b, 3));
       }},
      {"the own pung, all three tiles", Mutation::Tile, ownPung,
       [&](const Frame& a, const Frame& b) {
         // 11, 13 and 15 are the low bytes of values 1 to 3. All three have to change, and to the
         // same tile.
         EXPECT_THAT(differing(a, b), ElementsAre(11, 13, 15));
         EXPECT_EQ(value(b, 1), value(b, 3));
         EXPECT_EQ(value(b, 2), value(b, 3));
         tileAbsent(value(b, 3));
       }},
      {"a snapshot's tile", Mutation::Tile, snapshotFrame(),
       [&](const Frame& a, const Frame& b) {
         const std::vector<int> d = differing(a, b);
         ASSERT_THAT(d, SizeIs(1));
         EXPECT_EQ(d[0] % 2, 1) << "a tile byte, never a kind byte";
         tileAbsent(b[size_t(d[0])]);
       }},
      {"the seat byte", Mutation::Seat, draw,
       [](const Frame& a, const Frame& b) {
         // The byte may become zero or several bits at once, but not a single seat bit, so it
         // names no one seat.
         EXPECT_THAT(differing(a, b), ElementsAre(at::seat));
         EXPECT_THAT(seatBit(b), ::testing::Not(::testing::AnyOf(1, 2, 4, 8)));
       }},
      {"a snapshot's head count", Mutation::Heads, snapshotFrame(),
       [](const Frame& a, const Frame& b) {
         // Unlike the Count kind, this one stays within 136: the number still looks possible and
         // merely disagrees with the true one.
         EXPECT_THAT(differing(a, b), ::testing::IsSubsetOf({10, 11}));
         EXPECT_NE(value(b, 1), value(a, 1));
         EXPECT_LE(value(b, 1), 136);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Chance 1 and a single allowed kind force the mutation, so the seed decides only its details.
    // A new Hostile for each seed keeps the expected count at exactly 1.
    for (uint32_t seed = 1; seed <= 40; ++seed) {
      Hostile hostile(1, seed, {c.kind});
      Hostile::Stream stream;
      const QByteArray out = hostile.wire(stream, c.frame, 9, kHand);
      ASSERT_EQ(out.size(), kFrameSize);
      c.check(c.frame, frameOf(out));
      EXPECT_EQ(hostile.count(c.kind), 1);
    }
  }
}

TEST(HostileTest, CutDuplicateDropAndReorderChangeTheStream) {
  const Frame a = makeFrame(kDraw, 4, {0, 0, 0, 0x25});
  const Frame b = makeFrame(kPrompt, 4, {kPass, 0, 0, 0});
  for (uint32_t seed = 1; seed <= 20; ++seed) {
    Hostile::Stream stream;
    // A cut frame is a true prefix: at least one byte goes out, and at least one is missing.
    Hostile cut(1, seed, {Mutation::Cut});
    const QByteArray part = cut.wire(stream, a, 1, kHand);
    EXPECT_GE(part.size(), 1);
    EXPECT_LT(part.size(), kFrameSize);
    EXPECT_TRUE(bytesOf(a).startsWith(part));
  }
  // One stream serves the next three mutators. This works because duplicating and dropping hold
  // nothing back, which the check on stream.held confirms before the reorder begins.
  Hostile::Stream stream;
  Hostile twice(1, 1, {Mutation::Duplicate});
  EXPECT_EQ(twice.wire(stream, a, 1, kHand), bytesOf(a) + bytesOf(a));
  Hostile drop(1, 1, {Mutation::Drop});
  EXPECT_TRUE(drop.wire(stream, a, 1, kHand).isEmpty());
  EXPECT_FALSE(stream.held);

  // The held frame goes after the next one; while one is held, no second is held back.
  std::vector<std::string> notes;
  Hostile swap(1, 1, {Mutation::Reorder});
  swap.note = [&notes](const QString& line) { notes.push_back(line.toStdString()); };
  EXPECT_TRUE(swap.wire(stream, a, 41, kHand).isEmpty());
  // Chance is 1 here too, yet frame 42 goes out unchanged, because the stream already holds frame
  // 41. Only when that one is released can frame 43 be held, which makes two notes for three
  // frames.
  EXPECT_EQ(swap.wire(stream, b, 42, kHand), bytesOf(b) + bytesOf(a));
  EXPECT_EQ(swap.wire(stream, a, 43, kHand), QByteArray()) << "the next one is held again";
  ASSERT_THAT(notes, SizeIs(2));
  // The note carries the number of the frame held back, 41, not of the one that overtook it.
  EXPECT_THAT(notes[0], HasSubstr("HOSTILE reorder cmd 5 frame 41"));
  EXPECT_EQ(swap.count(Mutation::Reorder), 2);
}

TEST(HostileTest, AKindThatFitsNoPartOfTheFrameLeavesItWhole) {
  const Frame draw = makeFrame(kDraw, 4, {0, 0, 0, 0});  // another seat's draw: no tile
  // The draw has no count, no tile and no head count to spoil. Even at chance 1 it passes whole,
  // and a mutation that found nothing to change is not counted.
  for (Mutation kind : {Mutation::Count, Mutation::Tile, Mutation::Heads}) {
    Hostile hostile(1, 1, {kind});
    Hostile::Stream stream;
    EXPECT_EQ(hostile.wire(stream, draw, 1, kHand), bytesOf(draw))
        << mutationName(kind).toStdString();
    EXPECT_EQ(hostile.total(), 0);
  }
}

TEST(HostileTest, OptionsNameTheChanceAndTheKinds) {
  // QCommandLineParser expects the program name as the first word, so it is put in front. Parsing
  // succeeds for bad values as well; judging the chance is left to hostileFromOptions.
  const auto parse = [](QStringList words, QString* error) {
    QCommandLineParser args;
    addHostileOptions(args);
    words.prepend(QStringLiteral("tablesim"));
    EXPECT_TRUE(args.parse(words));
    return hostileFromOptions(args, 1, error);
  };
  QString error;
  // Leaving the option out is no mistake: there is no mutator, and the error text stays empty.
  EXPECT_FALSE(parse({}, &error));
  EXPECT_THAT(error.toStdString(), IsEmpty());
  EXPECT_FALSE(parse({QStringLiteral("--hostile"), QStringLiteral("0")}, &error))
      << "no mutation at chance 0";
  EXPECT_TRUE(parse({QStringLiteral("--hostile"), QStringLiteral("0.02")}, &error));
  for (const char* bad : {"2", "-0.1", "often"}) {
    // Cleared each time, so that a message left from the previous bad value cannot satisfy the
    // check.
    error.clear();
    EXPECT_FALSE(parse({QStringLiteral("--hostile"), QLatin1String(bad)}, &error));
    EXPECT_THAT(error.toStdString(), HasSubstr("chance from 0 to 1")) << bad;
  }
  // The blank after the comma is accepted, and the kinds keep the order in which they were
  // written.
  const auto kinds = parseMutations(QStringLiteral("cut, heads"), &error);
  ASSERT_TRUE(kinds);
  EXPECT_THAT(*kinds, ::testing::ElementsAre(Mutation::Cut, Mutation::Heads));
  EXPECT_FALSE(parseMutations(QStringLiteral("cut,shuffle"), &error));
  EXPECT_THAT(error.toStdString(), HasSubstr("\"shuffle\" is no mutation"));
  // Both options together: at chance 1 with only the seat kind allowed, the very first frame must
  // come out with another seat byte.
  auto one = parse({QStringLiteral("--hostile"), QStringLiteral("1"),
                    QStringLiteral("--hostile-kinds"), QStringLiteral("seat")},
                   &error);
  ASSERT_TRUE(one);
  Hostile::Stream stream;
  const Frame draw = makeFrame(kDraw, 4, {0, 0, 0, 0x25});
  EXPECT_NE(frameOf(one->wire(stream, draw, 1, kHand))[at::seat], 4);
  EXPECT_EQ(one->count(Mutation::Seat), 1);
}

// Through a real connection: every frame goes out twice and is counted once, and the table
// seats and greets the client as it would without the hostile wire.
TEST(HostileTest, OnlyTheBytesOnTheWireChange) {
  TableOptions o;
  StepScheduler clock;
  Table table(o, clock);
  table.note = [](const QString&) {};
  Counters counters;
  // Chance 1 with duplication alone makes the result exact: the eight greeting frames become
  // sixteen on the wire.
  Hostile hostile(1, 1, {Mutation::Duplicate});
  Server server(table, counters, {}, &hostile);
  ASSERT_TRUE(server.listen(0));
  QTcpSocket socket;
  socket.connectToHost(QStringLiteral("127.0.0.1"), server.port());
  Frame login = makeFrame(kLogin, 0, {0, 0, 0, 0x100});
  putText(login, 16, 16, "me");
  QByteArray got;
  QElapsedTimer waited;
  waited.start();
  bool sent = false;
  // The login can be written only once the connection is up, and the loop ends as soon as sixteen
  // frames are in. If fewer come, it runs its five seconds and the size check below fails.
  while (got.size() < 16 * kFrameSize && waited.elapsed() < 5000) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    if (!sent && socket.state() == QAbstractSocket::ConnectedState) {
      socket.write(bytesOf(login));
      sent = true;
    }
    got += socket.readAll();
  }
  ASSERT_EQ(got.size(), 16 * kFrameSize) << "the greeting's eight frames, each twice";
  EXPECT_EQ(counters.framesSent, 8);
  EXPECT_EQ(hostile.count(Mutation::Duplicate), 8);
  // Copies are neighbours in the stream, so frames 0 and 1, 2 and 3, and so on must be equal byte
  // for byte.
  for (int i = 0; i < 16; i += 2)
    EXPECT_EQ(got.mid(i * kFrameSize, kFrameSize), got.mid((i + 1) * kFrameSize, kFrameSize));
  EXPECT_EQ(command(frameOf(got)), kLogin);
  EXPECT_EQ(table.clientSeat(), 2);
  // Frame 14 of the stream is the first copy of the eighth greeting frame. Were copies stamped on
  // their own, it would carry 15.
  EXPECT_EQ(stamp(frameOf(got.mid(14 * kFrameSize))), 8) << "the stamps count frames, not copies";
}

}  // namespace
}  // namespace tablesim
