// Player infos: the decoder's field rules, the seating by view and the seat displays, the
// plug-in, the seating draw with its voices, and the spectator's seating.
#include <QFile>
#include <QRegularExpression>
#include <filesystem>
#include <set>

#include "common/tiles.h"
#include "common/voice_file.h"
#include "link/hand_fixture.h"
#include "link/player_info.h"
#include "platform/text_codec.h"

namespace zq {
namespace {

using test::handFrame;
using ::testing::_;
using ::testing::ElementsAre;

// Gives the GBK bytes without a closing 0: two for a Chinese character, one for an ASCII one. The
// length therefore shows directly how much of a frame field a text fills.
std::vector<uint8_t> gbkBytes(const QString& text) {
  const QByteArray b = gbk::encode(text);
  return {b.begin(), b.end()};
}

// Writes no terminator and does not clip to a field. The caller must keep at + bytes.size() inside
// the frame, and a text ends early only because the bytes behind it are already 0.
void putBytes(NetPacket& f, int at, const std::vector<uint8_t>& bytes) {
  for (size_t k = 0; k < bytes.size(); ++k) f[size_t(at) + k] = bytes[k];
}

// Lowest byte first: 0x00010002 becomes 02 00 01 00.
void putLe32(NetPacket& f, int at, uint32_t v) {
  for (int k = 0; k < 4; ++k) f[size_t(at + k)] = static_cast<uint8_t>(v >> (8 * k));
}

void putLe64u(NetPacket& f, int at, uint64_t v) {
  for (int k = 0; k < 8; ++k) f[size_t(at + k)] = static_cast<uint8_t>(v >> (8 * k));
}

// One player as the server describes it.
struct Player {
  QString name = QStringLiteral("player");
  QString account = QStringLiteral("acc");
  QString face = QStringLiteral("m2");
  int sex = 1;
  uint64_t gold = 100;
  QString level = QStringLiteral("新手");
  QString title = QStringLiteral("平民");
  int vip = 0;
  uint32_t wealth = 0;
  uint64_t idnum = 0;
  uint64_t member = 0;

  // Takes command and seat from handFrame and lays the fields over it at their fixed offsets.
  // Texts are not cut to their field: a nickname over 32 bytes would run from 16 into the avatar
  // at 48, which is written afterwards and would overwrite the surplus. Keep test texts within the
  // field widths.
  NetPacket frame(int seat) const {
    NetPacket f = handFrame(Cmd20_UserInfo, seat);
    putBytes(f, 16, gbkBytes(name));
    putBytes(f, 48, gbkBytes(face));
    f[64] = static_cast<uint8_t>(sex);
    putLe64u(f, 88, member);
    putLe64u(f, 96, gold);
    putBytes(f, 112, gbkBytes(level));
    putBytes(f, 168, gbkBytes(account));
    putBytes(f, 184, gbkBytes(title));
    f[209] = static_cast<uint8_t>(vip);
    // Dialect and role are the same for every player, so a role that differs from "20" after a
    // seating must have come from the voice draw.
    putBytes(f, 210, gbkBytes(QStringLiteral("27")));
    putBytes(f, 218, gbkBytes(QStringLiteral("20")));
    putLe64u(f, 226, idnum);
    putLe32(f, 234, wealth);
    return f;
  }
};

// The voice sets the voice generator speaks: "<folder>/v<dialect><role><sex><age>".
std::set<QString> generatedVoiceSets() {
  // The path is built from this source file's own location, so the script is found whatever the
  // working directory is, as long as the sources are still where they were compiled.
  const auto script =
      std::filesystem::path(__FILE__).parent_path() / "../../tools/voicegen/voicegen.sh";
  QFile file(QString::fromStdString(script.string()));
  std::set<QString> sets;
  // An unreadable script gives an empty set. The caller asserts that the set is not empty, so a
  // missing script is reported as such and not as four wrong voices.
  if (!file.open(QIODevice::ReadOnly)) return sets;
  // Matches a quoted entry that starts with six digits and a folder word. A line beginning "271002
  // tovek (after its quote) gives tovek/v271002: dialect 27, role 10, sex 0, age 2.
  const QRegularExpression line(QStringLiteral("^\\s*\"(\\d{6}) (\\w+) "));
  for (const QString& text : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
    const auto m = line.match(text);
    if (m.hasMatch()) sets.insert(m.captured(2) + QStringLiteral("/v") + m.captured(1));
  }
  return sets;
}

// A plug-in that records every argument of SetUserinfo.
class RecordingPlugin : public test::FakeItemPlugin {
 public:
  bool SetUserinfo(const QString& nickname, const QString& account, int16_t seatBit, int16_t st,
                   bool member, uint8_t sex, const QString& title, const QString& avatar) override {
    // An arg call fills the lowest placeholder numbers still open, so the chain must keep the
    // parameter order. The single string lets a test compare the whole call, and its place among
    // the other recorded calls, at once.
    calls.push_back(QStringLiteral("SetUserinfo %1|%2|%3|%4|%5|%6|%7|%8")
                        .arg(nickname, account)
                        .arg(seatBit)
                        .arg(st)
                        .arg(member ? 1 : 0)
                        .arg(sex)
                        .arg(title, avatar));
    // The test chooses the answer through acceptUser; false stands for a plug-in that refuses the
    // player.
    return acceptUser;
  }
};

class PlayerInfoTest : public test::HandFixture {
 protected:
  // Own seat South: West is view 1, North view 2, East view 3.
  MainFormModel& f = client.MainForm;
  // f and g are references into the client, not copies, so a test sees what dispatch changed and
  // can prepare state by writing through them.
  GameData& g = client.game;
  RecordingPlugin plugin;

  // Puts the plug-in into the state "allowed by the hall and loaded" without going through
  // InitProp. State 1 is loaded, 0 not loaded and -1 switched off, as the switch test below shows.
  void pluginLoaded() {
    client.items.Prop_GameDll = &plugin;
    client.items.Prop_GameDllState = 1;
    client.items.Prop_swicth = 1;
  }
};

// ---- decoder

TEST(PlayerInfoDecoder, TextFieldsFollowTheirRule) {
  using Field = QString UserInfo::*;
  // A row puts raw bytes at one frame offset and names the text member to read back. The member
  // pointer lets one loop check fields with different decoding rules.
  struct Case {
    const char* rule;
    int at;
    std::vector<uint8_t> bytes;
    Field field;
    QString expected;
  };
  // The nickname field is 32 bytes, 16 to 47. Thirty-one letters fill 16 to 46, so the 0xB0 added
  // next sits in byte 47 with no partner left in the field and must become one U+FFFD. With thirty
  // letters the pair D5 C5 takes bytes 46 and 47 and still decodes as one character.
  const std::vector<uint8_t> thirtyOne(31, 'a');
  std::vector<uint8_t> lastAlone = thirtyOne;
  lastAlone.push_back(0xB0);
  std::vector<uint8_t> lastPair(30, 'a');
  lastPair.insert(lastPair.end(), {0xD5, 0xC5});
  const QString a30(30, QLatin1Char('a'));
  const QString a31(31, QLatin1Char('a'));
  const QString twelve = QStringLiteral("一二三四五六七八九十百千");
  // Three text rules are told apart here. Nicknames read a byte of 0x80 or more together with the
  // next one, avatars read single bytes, and location and level step in pairs. In the level row
  // the pairs are V1, A0 and BC: the 0 after A is skipped and reading goes on, while a pair that
  // starts with 0 ends the text, as the location row shows.
  const Case cases[] = {
      {"nickname: GBK pairs and single bytes", 16, gbkBytes(QStringLiteral("张三ab")),
       &UserInfo::username, QStringLiteral("张三ab")},
      {"nickname: 0x80+ at position 31 is one character", 16, lastAlone, &UserInfo::username,
       a31 + QChar(0xFFFD)},
      {"nickname: 0x80+ at position 30 pairs with byte 47", 16, lastPair, &UserInfo::username,
       a30 + QStringLiteral("张")},
      {"nickname: a pair that is no GBK",
       16,
       {0x81, 0x7F, 'x'},
       &UserInfo::username,
       QString(QChar(0xFFFD)) + QLatin1Char('x')},
      {"nickname: a 0 ends it", 16, {'a', 'b', 0, 'c'}, &UserInfo::username, QStringLiteral("ab")},
      {"avatar: empty becomes m1", 48, {}, &UserInfo::uface, QStringLiteral("m1")},
      {"avatar: every byte one character",
       48,
       {0xB0, '1'},
       &UserInfo::uface,
       QString(QChar(0xFFFD)) + QLatin1Char('1')},
      {"location: pairs", 72, gbkBytes(QStringLiteral("北京")), &UserInfo::ulocation,
       QStringLiteral("北京")},
      {"location: a pair with first byte 0 ends it",
       72,
       {0, 'A', 0xB1, 0xB1},
       &UserInfo::ulocation,
       QString()},
      {"level: single-byte pairs, a 0 second byte is padding",
       112,
       {'V', '1', 'A', 0, 'B', 'C'},
       &UserInfo::ulevel,
       QStringLiteral("V1ABC")},
      {"title: the whole field, no terminator", 184, gbkBytes(twelve), &UserInfo::utitle, twelve},
      {"dialect", 210, {'2', '7'}, &UserInfo::udialect, QStringLiteral("27")},
      {"role: eight bytes",
       218,
       {'1', '2', '3', '4', '5', '6', '7', '8'},
       &UserInfo::urole,
       QStringLiteral("12345678")},
  };
  for (const Case& c : cases) {
    // A fresh zeroed frame per case keeps bytes of the previous case out and ends a short text
    // right after its own bytes.
    NetPacket frame{};
    putBytes(frame, c.at, c.bytes);
    UserInfo d;
    // The age is set before decoding and must survive it: GetUserinfo fills an existing record and
    // has no frame field for the age. AssignSeatVoices is what sets it.
    d.uage = 3;
    GetUserinfo(d, frame);
    EXPECT_EQ(d.*c.field, c.expected) << c.rule;
    EXPECT_EQ(d.uage, 3) << "not in the frame: " << c.rule;
  }
  // The account stays the bytes it was sent as: all sixteen of a full field.
  NetPacket frame{};
  // Sixteen bytes without a 0 fill the field from 168 to 183. Comparing bytes rather than text
  // shows that the account is neither decoded nor shortened by a terminator.
  putBytes(frame, 168, std::vector<uint8_t>(16, 0xD5));
  UserInfo d;
  GetUserinfo(d, frame);
  EXPECT_EQ(d.uid.bytes(), QByteArray(16, char(0xD5)));
}

TEST(PlayerInfoDecoder, TextsStopAtTheirFieldEnd) {
  NetPacket frame{};
  // No field holds a 0 here, so the field width is the one thing that can stop a text. A decoder
  // reading one byte too far would return a longer string, since the neighbouring byte is also an
  // x.
  for (int k = 16; k < 272; ++k) frame[size_t(k)] = 'x';
  UserInfo d;
  GetUserinfo(d, frame);
  EXPECT_EQ(d.username.size(), 32);
  EXPECT_EQ(d.uface.size(), 16);
  EXPECT_EQ(d.ulocation.size(), 8);
  EXPECT_EQ(d.ulevel.size(), 16);
  EXPECT_EQ(d.uid.bytes().size(), 16);
  EXPECT_EQ(d.utitle.size(), 24);
  EXPECT_EQ(d.udialect.size(), 8);
  EXPECT_EQ(d.urole.size(), 8);
}

TEST(PlayerInfoDecoder, NumbersAreLittleEndianUnsigned) {
  // Values are read back as double whatever their width in the frame, which lets one getter type
  // serve both the 8-byte and the 4-byte fields.
  struct Case {
    const char* field;
    int at;
    int width;  // 8 or 4
    uint64_t raw;
    std::function<double(const UserInfo&)> get;
    double expected;
  };
  // The uscore bytes are 01 02 03 04 05 06 00 00, so a wrong byte order would give a quite
  // different number. For ucoin, 2^64 - 1 has no exact double and rounds to 2^64, hence the
  // expected 18446744073709551616. Among the 4-byte counts 0x7FFFFFFF is kept, while 0x80000001
  // and 0xFFFFFFFF give 0.
  const Case cases[] = {
      {"uscore", 80, 8, 0x0000060504030201ULL, [](auto& d) { return d.uscore; }, 6618611909121.0},
      {"umember", 88, 8, 6, [](auto& d) { return d.umember; }, 6},
      {"ucoin: all 64 bits unsigned", 96, 8, ~0ULL, [](auto& d) { return d.ucoin; },
       18446744073709551616.0},
      {"uextra1", 104, 8, 0x0100, [](auto& d) { return d.uextra1; }, 256},
      {"uextra2", 128, 8, 2, [](auto& d) { return d.uextra2; }, 2},
      {"uextra3", 136, 8, 3, [](auto& d) { return d.uextra3; }, 3},
      {"uextra4", 144, 8, 0x00AB0000, [](auto& d) { return d.uextra4; }, 0x00AB0000},
      {"uidnum", 226, 8, 123456789012ULL, [](auto& d) { return d.uidnum; }, 123456789012.0},
      {"ulogin", 152, 4, 0x7FFFFFFF, [](auto& d) { return d.ulogin; }, 2147483647},
      {"uoffline", 156, 4, 0x01020304, [](auto& d) { return d.uoffline; }, 0x01020304},
      {"uwin: highest byte 0x80 counts as 0", 160, 4, 0x80000001, [](auto& d) { return d.uwin; },
       0},
      {"ulose: highest byte 0xFF counts as 0", 164, 4, 0xFFFFFFFF, [](auto& d) { return d.ulose; },
       0},
  };
  for (const Case& c : cases) {
    NetPacket frame{};
    if (c.width == 8)
      putLe64u(frame, c.at, c.raw);
    else
      putLe32(frame, c.at, static_cast<uint32_t>(c.raw));
    UserInfo d;
    // The preset 9 makes an expected 0 meaningful: the decoder has to write the 0 and cannot just
    // leave the member as it was.
    d.ulogin = d.uwin = d.ulose = 9;
    GetUserinfo(d, frame);
    EXPECT_EQ(c.get(d), c.expected) << c.field;
  }

  NetPacket frame{};
  frame[64] = 1;
  // 200 is above 127, so reading the byte as signed would give -56.
  frame[209] = 200;
  putLe32(frame, 234, 0x80000000);
  UserInfo d;
  GetUserinfo(d, frame);
  EXPECT_EQ(d.usex, 1);
  EXPECT_EQ(d.uvip, 200) << "byte 209 widened, unsigned";
  EXPECT_EQ(UserinfoWealth(frame), 0) << "no multiplier has its highest bit set";
  // 1 * 65536 + 2 = 65538, which shows that the upper half of the multiplier is read too.
  putLe32(frame, 234, 0x00010002);
  EXPECT_EQ(UserinfoWealth(frame), 65538);
}

TEST(PlayerInfoDecoder, AvatarCodes) {
  // m1 to m10 map to 0 to 9 and w1 to w10 to 10 to 19, so w9 is 10 + 9 - 1 = 18. A two-digit
  // number above 10 falls back to the first picture of its letter (m12 to 0, w12 to 10). Number 0,
  // a missing or non-numeric number and a code of more than three characters give 0, even after a
  // w. Another letter counts like m: x3 gives 2.
  const std::pair<const char*, int> cases[] = {
      {"m1", 0},   {"m2", 1},  {"m10", 9},  {"m07", 6}, {"w1", 10}, {"w9", 18},
      {"w10", 19}, {"m12", 0}, {"w12", 10}, {"m0", 0},  {"w0", 0},  {"m", 0},
      {"m123", 0}, {"mx", 0},  {"w1x", 0},  {"", 0},    {"x3", 2},
  };
  for (const auto& [code, index] : cases)
    EXPECT_EQ(AvatarIndex(QString::fromLatin1(code)), index) << code;
}

// ---- voices

// A random source that replays the given values and counts what is drawn.
struct Draws {
  std::vector<double> values;
  size_t taken = 0;
  // Past the end of the script it reports a failure but still returns 0.0, so the code under test
  // can finish and the other checks of the case still run.
  double operator()() {
    EXPECT_LT(taken, values.size()) << "drew more than scripted";
    return taken < values.size() ? values[taken++] : 0.0;
  }
};

TEST(SeatVoices, EachPlayerOfOneSexGetsASlotOfTheirOwn) {
  struct Case {
    const char* what;
    std::array<uint8_t, 4> sex;
    std::vector<double> draws;
    std::array<const char*, 4> roles;
    std::array<bool, 4> usedF, usedM;
  };
  // The expected slots fit the draw times three, cut to a whole number: 0.5 gives slot 1, 0.9
  // gives slot 2. Slot 3 is therefore reached only as a free slot. The women's slots hold roles
  // 10, 20, 10, 20 and the men's 20, 40, 20, 40. Four men: 0.99 takes slot 2, then 2 is taken
  // twice and slots 0 and 1 follow, then 0.0 finds slot 0 taken and gets slot 3.
  const Case cases[] = {
      {"a taken slot gives way to the lowest free one",
       {0, 0, 1, 1},
       {0.0, 0.1, 0.5, 0.9},
       {"10", "20", "40", "20"},
       {true, true, false, false},
       {false, true, true, false}},
      {"slots 0 and 2 share a role; another sex keeps the frame's codes",
       {0, 1, 0, 2},
       {0.0, 0.4, 0.7},
       {"10", "40", "10", "30"},
       {true, false, true, false},
       {false, true, false, false}},
      {"four women take slots 0 to 3",
       {0, 0, 0, 0},
       {0.2, 0.2, 0.2, 0.2},
       {"10", "20", "10", "20"},
       {true, true, true, true},
       {false, false, false, false}},
      {"four men: slot 2, then the free ones from the lowest",
       {1, 1, 1, 1},
       {0.99, 0.99, 0.99, 0.0},
       {"20", "20", "40", "40"},
       {false, false, false, false},
       {true, true, true, true}},
  };
  for (const Case& c : cases) {
    GameData g;
    // If these marks were not cleared first, no slot would be free for anyone.
    g.RoleUsedF.fill(true);  // left from an earlier seating
    g.RoleUsedM.fill(true);
    for (size_t i = 0; i < 4; ++i) {
      g.Detail[i].usex = c.sex[i];
      // Neither code is one the draw hands out, so it is visible whether a player's codes were
      // replaced (sex 0 or 1) or kept (sex 2).
      g.Detail[i].udialect = QStringLiteral("00");
      g.Detail[i].urole = QStringLiteral("30");
    }
    Draws draws{c.draws};
    // Passed by reference so that the count of draws ends up in this object; a copy would leave
    // taken at 0.
    AssignSeatVoices(g, std::ref(draws));
    // The exact count also proves that a player of another sex uses up no draw: the second case
    // has four players and three draws.
    EXPECT_EQ(draws.taken, c.draws.size()) << c.what;
    for (size_t i = 0; i < 4; ++i) {
      const UserInfo& d = g.Detail[i];
      EXPECT_EQ(d.urole, c.roles[i]) << c.what << " seat " << i;
      EXPECT_EQ(g.SavedRole[i], d.urole) << c.what << " seat " << i;
      EXPECT_EQ(d.udialect, d.usex <= 1 ? "27" : "00") << c.what << " seat " << i;
      // The age follows a different split from the voice codes: sex 2 keeps its dialect and role
      // but still gets age 3.
      EXPECT_EQ(d.uage, d.usex != 0 ? 3 : 2) << c.what << " seat " << i;
    }
    for (size_t k = 0; k < 4; ++k) {
      EXPECT_EQ(g.RoleUsedF[k], c.usedF[k]) << c.what << " slot " << k;
      EXPECT_EQ(g.RoleUsedM[k], c.usedM[k]) << c.what << " slot " << k;
    }
    // The arrays have six entries, yet four players can reach no slot above 3. The last two must
    // come out cleared as well.
    EXPECT_FALSE(g.RoleUsedF[4] || g.RoleUsedF[5] || g.RoleUsedM[4] || g.RoleUsedM[5]) << c.what;
  }
}

TEST_F(PlayerInfoTest, FourthInfoOfASeatingDrawsTheWindsAndGivesGeneratedVoices) {
  const std::set<QString> generated = generatedVoiceSets();
  ASSERT_FALSE(generated.empty()) << "the voice generator's sets were not found";
  g.NeedSeatDraw = true;
  g.SeatMsgCount = 0;
  // Preset to -1 so that the 0 expected after the fourth info must have been written by the
  // seating.
  g.AnNiuFlag[5] = g.AnNiuFlag[6] = -1;
  const std::pair<int, int> seats[] = {{15, 0}, {W, 0}, {N, 1}, {E, 1}};  // seat, sex
  // Must be verified before the next expectations are set: the first three infos may count, but
  // not draw.
  EXPECT_CALL(*handFlow, DrawSeatWind(2)).Times(0);
  for (size_t k = 0; k < 3; ++k) dispatch(Player{.sex = seats[k].second}.frame(seats[k].first));
  EXPECT_EQ(g.SeatMsgCount, 3);
  ::testing::Mock::VerifyAndClearExpectations(handFlow);

  EXPECT_CALL(*handFlow, DrawSeatWind(2));  // Log2 of South
  EXPECT_CALL(*handFlow, ShowZhiNan());
  dispatch(Player{.sex = seats[3].second}.frame(seats[3].first));
  EXPECT_FALSE(g.NeedSeatDraw);
  // The fourth info leaves the count at 5, not 4. With NeedSeatDraw off as well, later infos
  // neither draw nor count.
  EXPECT_EQ(g.SeatMsgCount, 5);
  EXPECT_EQ(g.AnNiuFlag[5], 0);
  EXPECT_EQ(g.AnNiuFlag[6], 0);
  EXPECT_EQ(std::count(g.RoleUsedF.begin(), g.RoleUsedF.end(), true), 2) << "one slot each";
  EXPECT_EQ(std::count(g.RoleUsedM.begin(), g.RoleUsedM.end(), true), 2) << "one slot each";
  client.sound.VoiceFolder = QStringLiteral("tovek/");
  for (size_t st = 0; st < 4; ++st) {
    const QString file = VoiceFile(client.sound, g.Detail[st], QLatin1String(kVoiceChow));
    // Cutting the name of the spoken word off the end leaves folder and set, for example
    // tovek/v271002, which is the form generatedVoiceSets builds. This ties the codes the client
    // hands out to the recordings the script produces.
    EXPECT_TRUE(generated.count(file.chopped(QString::fromLatin1(kVoiceChow).size())))
        << "seat " << st << ": " << file.toStdString();
    EXPECT_EQ(g.SavedRole[st], g.Detail[st].urole);
  }

  // Later infos change no voice.
  const auto roles = g.SavedRole;
  EXPECT_CALL(*handFlow, DrawSeatWind(_)).Times(0);
  // The info comes for a seat that already has a voice; a second draw here could change a player's
  // voice in the middle of play.
  dispatch(Player{.sex = 0}.frame(W));
  EXPECT_EQ(g.SavedRole, roles);
  EXPECT_EQ(g.SeatMsgCount, 5);
}

// ---- seating and display

TEST_F(PlayerInfoTest, EachSeatValueLandsInItsView) {
  // 15 addresses the own record and lands in view 0. The last pair has a bit set above the low
  // four; it is masked off, so the frame counts as West.
  const std::pair<int, int> cases[] = {{15, 0}, {W, 1}, {N, 2}, {E, 3}, {0x10 | W, 1}};
  for (const auto& [seat, view] : cases) {
    const size_t v = size_t(view);
    const Player p{.name = QStringLiteral("玩家%1").arg(seat),
                   .account = QStringLiteral("acc%1").arg(seat),
                   .face = QStringLiteral("w3"),
                   .gold = 12345,
                   .level = QStringLiteral("高手"),
                   .title = QStringLiteral("富豪")};
    // Face w3 is picture 10 + 3 - 1 = 12, the number that returns in the score list, the table
    // picture and PicIndex.
    EXPECT_CALL(*claims, SetScoreAvatarTag(view, 12));
    EXPECT_CALL(*claims, SetHeroSeat(view, 12, p.name));
    // Hidden beforehand, because a new picture must not make the player's image appear by itself.
    f.Tou[v].hide();
    const MsgInfo seen = dispatch(p.frame(seat));
    EXPECT_EQ(seen.Seat, seat & 15);
    EXPECT_EQ(g.custom[v].Name, AccountId::fromText(p.account)) << seat;
    EXPECT_EQ(g.Detail[v].username, p.name) << seat;
    EXPECT_EQ(g.Detail[v].uid, AccountId::fromText(p.account)) << seat;
    EXPECT_EQ(f.Nid[v].caption(), QStringLiteral("[富豪] ") + p.name) << seat;
    EXPECT_EQ(f.Cash[v].caption(), QStringLiteral("12345金币")) << seat;
    EXPECT_EQ(f.Level[v].caption(), QStringLiteral("高手")) << seat;
    EXPECT_EQ(test::entryOf(client.pics.TouPicID, f.Tou[v]), 12) << seat;
    EXPECT_FALSE(f.Tou[v].visible()) << "the picture changes, not the visibility";
    EXPECT_FALSE(f.OK[v].visible()) << seat;
    EXPECT_EQ(g.JuUser[v].name, p.name) << seat;
    EXPECT_EQ(g.JuUser[v].PicIndex, "12") << seat;
    ::testing::Mock::VerifyAndClearExpectations(claims);
  }
  // The count rises when a player comes with seat value 0 and takes a free view, not for infos
  // that name a seat.
  EXPECT_EQ(g.PlayerNum, 0) << "seated players are not counted";
}

TEST_F(PlayerInfoTest, OwnRecordFrameClearsTheStartPress) {
  // Both values are set to the opposite of what is expected, so the test proves that seat value 15
  // resets them.
  g.AnNiuFlag[2] = -1;
  g.IsGameOver = true;
  dispatch(Player{.name = QStringLiteral("self")}.frame(15));
  EXPECT_EQ(g.AnNiuFlag[2], 0);
  EXPECT_FALSE(g.IsGameOver);
  EXPECT_EQ(g.Detail[0].username, "self");
}

TEST_F(PlayerInfoTest, AvatarPictureByCode) {
  // Runs the avatar rule through the whole dispatch. The empty code first becomes m1 in the
  // decoder and so shows picture 0; m1234 is too long and also gives 0.
  const std::pair<const char*, int> cases[] = {{"", 0},    {"w1", 10}, {"m12", 0},  {"w12", 10},
                                               {"m10", 9}, {"w0", 0},  {"m1234", 0}};
  for (const auto& [code, index] : cases) {
    EXPECT_CALL(*claims, SetScoreAvatarTag(1, index));
    EXPECT_CALL(*claims, SetHeroSeat(1, index, _));
    dispatch(Player{.face = QString::fromLatin1(code)}.frame(W));
    EXPECT_EQ(test::entryOf(client.pics.TouPicID, f.Tou[1]), index) << code;
    EXPECT_EQ(g.JuUser[1].PicIndex, QString::number(index)) << code;
    ::testing::Mock::VerifyAndClearExpectations(claims);
  }
}

TEST_F(PlayerInfoTest, NicknameColourAndVipBadgeByVipLevel) {
  // Indexed by VIP level, 0 to 6. Level 7 lies outside the table and must leave the label's colour
  // alone.
  const QColor colours[] = {{128, 255, 255}, {112, 245, 137}, {2, 101, 237}, {255, 255, 0},
                            {235, 36, 36},   {181, 46, 238},  {255, 132, 0}};
  for (int vip = 0; vip <= 7; ++vip) {
    const QColor before(1, 2, 3);
    // A colour that is not in the table, so an unchanged label can be told from one that was
    // painted.
    f.Nid[3].setForeColor(before);
    // The tick restarts at every level, with or without a badge, while VipFrame and VipAnim are
    // checked against the badge below.
    g.VipTick[3] = 7;
    g.VipFrame[3] = 3;
    g.VipAnim = false;
    f.img_vip[3].hide();
    dispatch(Player{.vip = vip}.frame(E));
    EXPECT_EQ(f.Nid[3].foreColor(), vip <= 6 ? colours[vip] : before) << vip;
    EXPECT_EQ(g.VipTick[3], 0) << vip;
    const bool badge = vip >= 1 && vip <= 6;
    EXPECT_EQ(f.img_vip[3].visible(), badge) << vip;
    EXPECT_EQ(g.VipAnim, badge) << vip;
    if (!badge) continue;
    // Pictures of neighbouring levels lie four apart: level 3 starts at the base + 12.
    EXPECT_EQ(f.img_vip[3].picture(), kVipPictureBase + 4 * vip) << vip;
    EXPECT_EQ(f.img_vip[3].z(), f.order.top) << vip;
    EXPECT_EQ(g.VipFrame[3], 1) << vip;
  }
}

TEST_F(PlayerInfoTest, OwnSeatBitOnlyRefreshesThePluginAndTheWealthBadge) {
  pluginLoaded();
  // The stored record differs from the frame in name, avatar, title and sex. The SetUserinfo line
  // recorded below then shows which of the two the plug-in was given.
  UserInfo& own = g.Detail[0];
  own.username = QStringLiteral("self");
  own.ucoin = 50;
  own.uface = QStringLiteral("w2");
  own.utitle = QStringLiteral("t");
  own.usex = 0;
  for (size_t v = 0; v < 4; ++v) {
    f.Nid[v].setCaption(QStringLiteral("n%1").arg(v));
    f.Cash[v].setCaption(QStringLiteral("c%1").arg(v));
    f.Level[v].setCaption(QStringLiteral("l%1").arg(v));
    f.Tou[v].show();
  }
  const int tou0 = f.Tou[0].picture();
  EXPECT_CALL(*claims, SetScoreAvatarTag(_, _)).Times(0);
  // South is the own seat sent as a seat bit, unlike 15, which replaces the own record. Name and
  // avatar of this frame must not get through; its multiplier of 7 must.
  dispatch(
      Player{.name = QStringLiteral("other"), .face = QStringLiteral("m9"), .wealth = 7}.frame(S));
  EXPECT_EQ(own.username, "self");
  EXPECT_EQ(g.custom[0].Name, AccountId::fromText(u"me"));
  for (size_t v = 0; v < 4; ++v) {
    EXPECT_EQ(f.Nid[v].caption(), QStringLiteral("n%1").arg(v));
    EXPECT_EQ(f.Cash[v].caption(), QStringLiteral("c%1").arg(v));
    EXPECT_EQ(f.Level[v].caption(), QStringLiteral("l%1").arg(v));
  }
  EXPECT_EQ(f.Tou[0].picture(), tou0);
  EXPECT_FALSE(f.Tou[0].visible() || f.Tou[0].enabled()) << "the plug-in draws the player";
  // Views 1 to 3 are reported first, then the own player from the stored record: seat bit 4 for
  // South, view 0, no membership, sex 0.
  EXPECT_THAT(plugin.calls, ElementsAre("rec_state 2 1 1", "rec_state 2 1 2", "rec_state 2 1 3",
                                        "SetUserinfo self|me|4|0|0|0|t|w2"));
  EXPECT_EQ(g.MyWealth, 7);
  EXPECT_EQ(g.Wealth[0], 7);
  EXPECT_EQ(f.lbwealth.caption(), "7");
  EXPECT_TRUE(f.lbwealth.visible() && f.Imgwealth.visible());

  // A multiplier of 0 takes the badge away again, so the display follows the latest frame.
  dispatch(Player{.wealth = 0}.frame(S));
  EXPECT_EQ(g.MyWealth, 0);
  EXPECT_FALSE(f.lbwealth.visible() || f.Imgwealth.visible());
}

TEST_F(PlayerInfoTest, FramesThatCannotBePlacedLeaveTheOwnRecord) {
  struct Case {
    const char* what;
    int seat;
    bool seatsTaken;  // three players placed, every name label filled
    bool ownUnknown;  // the own seat bit not assigned yet
  };
  // 3, 5, 12 and 9 have two bits set and name no single seat. Value 0 asks for a free view, and
  // there is none. In the last case the seat bit is valid, but a view can be worked out only
  // relative to the own seat.
  const Case cases[] = {
      {"seat value 3", 3, false, false},
      {"seat value 5", 5, false, false},
      {"seat value 12", 12, false, false},
      {"seat value 0x9 after masking 0x19", 0x19, false, false},
      {"a new player with no free view", 0, true, false},
      {"a seat bit while the own seat is unknown", N, false, true},
  };
  for (const Case& c : cases) {
    // Restores the seats before every round; the case with the unknown own seat clears one of them
    // afterwards, so the order matters.
    seatOwnAt(2);
    if (c.ownUnknown) g.custom[0].Seat = 0;
    g.PlayerNum = c.seatsTaken ? 3 : 0;
    // An empty name label marks a view as free. View 0 is filled in every case, as the own player
    // sits there.
    for (size_t v = 0; v < 4; ++v)
      f.Nid[v].setCaption(c.seatsTaken || v == 0 ? QStringLiteral("x") : QString());
    g.Detail[0].username = QStringLiteral("self");
    g.custom[0].Name = AccountId::fromText(u"me");
    f.WebBrowser2.show();
    g.IsGameOver = true;
    EXPECT_CALL(*claims, SetScoreAvatarTag(_, _)).Times(0);
    dispatch(
        Player{.name = QStringLiteral("intruder"), .account = QStringLiteral("bad")}.frame(c.seat));
    EXPECT_EQ(g.Detail[0].username, "self") << c.what;
    EXPECT_EQ(g.custom[0].Name, AccountId::fromText(u"me")) << c.what;
    EXPECT_EQ(f.Nid[0].caption(), "x") << c.what;
    EXPECT_EQ(g.PlayerNum, c.seatsTaken ? 3 : 0) << c.what;
    // Starts at view 1 because the own record is compared with its old name above. The intruder
    // must not land in another view either.
    for (size_t v = 1; v < 4; ++v) EXPECT_NE(g.Detail[v].username, "intruder") << c.what;
    EXPECT_FALSE(f.WebBrowser2.visible()) << "the common steps still run: " << c.what;
    EXPECT_FALSE(g.IsGameOver) << c.what;
    ::testing::Mock::VerifyAndClearExpectations(claims);
  }
}

TEST_F(PlayerInfoTest, NewPlayersTakeTheFreeViewsAndTheThirdFillsTheTable) {
  link.hall.HallCaption = QStringLiteral("Hall");
  // Seat value 0 means that the server has not given a seat yet. The player takes the first view
  // with an empty name label, in the order 1, 2, 3, and is counted in PlayerNum.
  dispatch(Player{.name = QStringLiteral("a"), .account = QStringLiteral("A")}.frame(0));
  EXPECT_EQ(f.Nid[1].caption(), "[平民] a");
  EXPECT_EQ(g.custom[1].Name, AccountId::fromText(u"A"));
  EXPECT_EQ(g.PlayerNum, 1);

  // The left seat taken, the opposite one free: the next lands opposite, then right.
  dispatch(Player{.name = QStringLiteral("b"), .account = QStringLiteral("B")}.frame(0));
  EXPECT_EQ(f.Nid[2].caption(), "[平民] b");
  EXPECT_EQ(g.custom[2].Name, AccountId::fromText(u"B"));
  EXPECT_TRUE(fake.hall.sent.empty());

  EXPECT_CALL(*handFlow, ResetDesk());
  EXPECT_CALL(*handFlow, ClearDesk());
  EXPECT_CALL(*handFlow, ResetGameDataKeepNet());
  f.Sysmsg[0].addLine(QStringLiteral("old"));
  // The callback holds a reference to this local, so it must not be called after the test body has
  // ended.
  int windowShown = 0;
  f.ShowWindowNormal = [&] { ++windowShown; };
  dispatch(Player{.name = QStringLiteral("c"), .account = QStringLiteral("C")}.frame(0));
  EXPECT_EQ(windowShown, 1) << "the table comes forward in its normal state";
  EXPECT_EQ(f.Nid[3].caption(), "[平民] c");
  EXPECT_EQ(g.PlayerNum, 3);
  ASSERT_EQ(fake.hall.sent.size(), 1u) << "the hall steps back once the table is full";
  EXPECT_EQ(fake.hall.sent[0].wParam, SC_MINIMIZE);
  EXPECT_TRUE(g.DeskCleared);
  // The old line is gone and the start notice is the single line left: the box is emptied before
  // the notice is added.
  EXPECT_THAT(f.Sysmsg[0].lines(), ElementsAre("游戏将在15秒内开始"));
  ::testing::Mock::VerifyAndClearExpectations(handFlow);

  // Once cleared, later infos leave the table alone.
  EXPECT_CALL(*handFlow, ResetDesk()).Times(0);
  // This info names East and so redraws view 3. With DeskCleared already set, it must neither
  // reset the desk nor write the notice a second time.
  dispatch(Player{.name = QStringLiteral("c2")}.frame(E));
  EXPECT_EQ(f.Nid[3].caption(), "[平民] c2");
  EXPECT_EQ(f.Sysmsg[0].lines().size(), 1);
}

TEST_F(PlayerInfoTest, TableFilledDuringAGameLeavesTheHallAlone) {
  link.hall.HallCaption = QStringLiteral("Hall");
  // Starts with two players counted and two labels filled, so the next info completes the table as
  // in the test above. The difference is a running hand and a desk already marked as cleared; the
  // hall caption is set as before, so a missing caption cannot be why nothing is sent.
  g.HandStarted = 1;
  g.PlayerNum = 2;
  g.DeskCleared = true;
  f.Nid[1].setCaption(QStringLiteral("a"));
  f.Nid[2].setCaption(QStringLiteral("b"));
  dispatch(Player{}.frame(0));
  EXPECT_EQ(g.PlayerNum, 3);
  EXPECT_TRUE(fake.hall.sent.empty());
}

TEST_F(PlayerInfoTest, ReadyMarkersAndEveryoneReadyAgain) {
  // Byte 208 carries the ready state.
  dispatch(handFrame(Cmd20_UserInfo, W, {}, {{208, 1}}));
  EXPECT_TRUE(f.OK[1].visible());
  EXPECT_EQ(f.OK[1].z(), f.order.top);
  dispatch(handFrame(Cmd20_UserInfo, N, {}, {{208, 2}}));
  EXPECT_FALSE(f.OK[2].visible()) << "only 1 means ready";

  // After a hand, the third ready marker brings the start button back and clears the table.
  g.HandStarted = 1;
  // The desk must count as not cleared, or the three calls expected below would not be due.
  g.DeskCleared = false;
  g.AnNiuFlag[2] = 0;
  // Marker 1 is still visible from the first frame and marker 2 is shown by hand, so the info for
  // East brings the third. The own marker is not needed.
  f.OK[2].show();
  EXPECT_CALL(*handFlow, ResetDesk());
  EXPECT_CALL(*handFlow, ClearDesk());
  EXPECT_CALL(*handFlow, ResetGameDataKeepNet());
  dispatch(handFrame(Cmd20_UserInfo, E, {}, {{208, 1}}));
  EXPECT_EQ(test::entryOf(client.pics.AnNiuPicID, f.AnNiu[2]), 6);
  EXPECT_EQ(g.AnNiuFlag[2], -1);
  EXPECT_TRUE(g.DeskCleared);
}

TEST_F(PlayerInfoTest, RuleLabelsAndWealthBadge) {
  struct Case {
    const char* what;
    uint32_t wealth;
    int ruleA, ruleB;
    std::array<bool, 3> labels;  // lbfont(0..2) visible afterwards
    const char* shown;           // badge text, nullptr when hidden
    double fontSize, left, top;
  };
  // Label 1 stands for "no multiplier" and stays when a rule is on; rule A adds label 0 and rule B
  // label 2. A multiplier shows 0 and 2 and hides 1. Three digits need more room: the font drops
  // from 18 to 13 and the text moves 2 to the left and 3 down. The last row has its highest bit
  // set and counts as 0.
  const Case cases[] = {
      {"no multiplier, no rules", 0, 0, 0, {false, true, false}, nullptr, 0, 0, 0},
      {"rule A only", 0, 1, 0, {true, true, false}, nullptr, 0, 0, 0},
      {"rule B only", 0, 0, 1, {false, true, true}, nullptr, 0, 0, 0},
      {"multiplier below 100", 8, 0, 0, {true, false, true}, "8", 18, 58, 309},
      {"multiplier of three digits", 150, 0, 0, {true, false, true}, "150", 13, 56, 312},
      {"multiplier with the highest bit set",
       0x80000005,
       0,
       0,
       {false, true, false},
       nullptr,
       0,
       0,
       0},
  };
  for (const Case& c : cases) {
    // Every case starts from label 1 alone, so labels left visible by the previous case cannot
    // satisfy the check.
    for (Control& label : f.lbfont) label.hide();
    f.lbfont[1].show();
    g.Wealth.fill(0);
    // Moved away first, so that the expected 307 must have been set by this frame.
    f.Imgwealth.setTop(0);
    NetPacket rules = Player{.wealth = c.wealth}.frame(N);
    // Player.frame does not set the two rule bytes, so they are added to the finished frame.
    rules[238] = static_cast<uint8_t>(c.ruleA);
    rules[240] = static_cast<uint8_t>(c.ruleB);
    dispatch(rules);
    for (size_t k = 0; k < 3; ++k) EXPECT_EQ(f.lbfont[k].visible(), c.labels[k]) << c.what << k;
    EXPECT_EQ(f.lbwealth.visible(), c.shown != nullptr) << c.what;
    EXPECT_EQ(f.Imgwealth.visible(), c.shown != nullptr) << c.what;
    if (!c.shown) {
      EXPECT_EQ(g.MyWealth, 0) << c.what;
      continue;
    }
    // The frame came for North, which is view 2, so the multiplier is stored under that view.
    EXPECT_EQ(g.Wealth[2], int32_t(c.wealth)) << c.what;
    EXPECT_EQ(f.lbwealth.caption(), c.shown) << c.what;
    EXPECT_EQ(f.lbwealth.fontSize(), c.fontSize) << c.what;
    EXPECT_DOUBLE_EQ(f.lbwealth.Left(), c.left) << c.what;
    EXPECT_DOUBLE_EQ(f.lbwealth.Top(), c.top) << c.what;
    EXPECT_DOUBLE_EQ(f.Imgwealth.Top(), 307) << c.what;
  }
}

TEST_F(PlayerInfoTest, PluginSwitch) {
  struct Case {
    const char* what;
    int16_t swicth, state;
    int offByte;
    int16_t stateAfter;
    bool loads;
  };
  // In the first row the state stays 0 because InitProp is a mock and loads nothing; the call
  // itself is what is checked. The other rows must not call it, and both ways of switching off end
  // in -1.
  const Case cases[] = {
      {"allowed and not loaded: loads", 1, 0, 0, 0, true},
      {"already loaded", 1, 1, 0, 1, false},
      {"byte 255 switches it off", 1, 0, 1, -1, false},
      {"the hall does not allow it", 0, 1, 0, -1, false},
  };
  for (const Case& c : cases) {
    client.items.Prop_swicth = c.swicth;
    client.items.Prop_GameDllState = c.state;
    EXPECT_CALL(*items, InitProp()).Times(c.loads ? 1 : 0);
    dispatch(handFrame(Cmd20_UserInfo, 15, {}, {{255, c.offByte}}));
    EXPECT_EQ(client.items.Prop_GameDllState, c.stateAfter) << c.what;
    ::testing::Mock::VerifyAndClearExpectations(items);
  }
}

TEST_F(PlayerInfoTest, PluginRegistersEachPlayerWithGoldAndARefusalShutsItDown) {
  pluginLoaded();
  f.Tou[1].show();
  // The membership number 3 reaches the plug-in as plain true, recorded as 1. West is seat bit 2
  // and view 1.
  dispatch(Player{.name = QStringLiteral("w"),
                  .account = QStringLiteral("WA"),
                  .face = QStringLiteral("w4"),
                  .sex = 0,
                  .gold = 10,
                  .title = QStringLiteral("t"),
                  .member = 3}
               .frame(W));
  // After the player is accepted, the state of his own view is sent once more, which makes the
  // fifth call.
  EXPECT_THAT(plugin.calls, ElementsAre("rec_state 2 1 1", "rec_state 2 1 2", "rec_state 2 1 3",
                                        "SetUserinfo w|WA|2|1|1|0|t|w4", "rec_state 2 1 1"));
  EXPECT_FALSE(f.Tou[1].visible()) << "the plug-in draws the player";

  // Without gold the plug-in is not told; a seat bit still 0 goes as Pow2 of the view.
  plugin.calls.clear();
  dispatch(Player{.gold = 0}.frame(15));
  EXPECT_TRUE(plugin.calls.isEmpty());
  // One player counted and views 1 and 2 named: the newcomer gets view 3 and the count becomes 2,
  // so the steps for a full table do not run.
  g.PlayerNum = 1;
  f.Nid[1].setCaption(QStringLiteral("a"));
  f.Nid[2].setCaption(QStringLiteral("b"));
  // With no seat bit known for view 3, the plug-in is given 2^3 = 8 in its place.
  g.custom[3].Seat = 0;
  dispatch(
      Player{.name = QStringLiteral("s"), .account = QStringLiteral("SA"), .gold = 5}.frame(0));
  EXPECT_THAT(plugin.calls, ElementsAre("SetUserinfo s|SA|8|3|0|1|平民|m2", "rec_state 2 1 3"));
  // Puts back the seats after the 0 written above, so that North is found in view 2 again.
  seatOwnAt(2);

  plugin.calls.clear();
  plugin.acceptUser = false;
  f.Tou[2].show();
  EXPECT_CALL(*items, ExitProp(::testing::Eq<int16_t>(0)));
  dispatch(Player{.name = QStringLiteral("n"), .gold = 10}.frame(N));
  EXPECT_EQ(client.items.Prop_GameDllState, -1);
  EXPECT_FALSE(f.Tou[2].visible());
  // Three rec_state calls and the refused SetUserinfo. The rec_state that follows an accepted
  // player must not come.
  EXPECT_EQ(plugin.calls.size(), 4) << "nothing more for a plug-in shut down";
  EXPECT_EQ(f.Nid[2].caption(), "[平民] n") << "the table goes on without it";
}

TEST_F(PlayerInfoTest, SeatChangeDisplayEndsWithAPlayerInfo) {
  // Sets up a seat change in full progress. The next player info has to stop the timer as well as
  // hide the pictures, or the display would go on ticking over the new table.
  f.TimerShuffle->start(300);
  f.LblShuffle.show();
  f.ImgShuffle.show();
  f.WebBrowser2.show();
  g.Shuffling = true;
  dispatch(Player{}.frame(W));
  EXPECT_FALSE(f.TimerShuffle->isActive());
  EXPECT_FALSE(f.LblShuffle.visible() || f.ImgShuffle.visible() || f.WebBrowser2.visible());
  EXPECT_FALSE(g.Shuffling || g.ShuffleWait);

  // Only waiting to start: it ends too.
  g.ShuffleWait = true;
  // The waiting state is tested alone, with Shuffling off: either flag must be enough to end the
  // display.
  f.ImgShuffle.show();
  dispatch(Player{}.frame(W));
  EXPECT_FALSE(g.ShuffleWait);
  EXPECT_FALSE(f.ImgShuffle.visible());
}

// ---- spectator

TEST_F(PlayerInfoTest, SpectatorSeatsTheTableWithTheFourthInfo) {
  g.IsWatching = true;
  // A spectator has no seat of his own; 0 marks the views as not yet assigned.
  for (auto& seat : g.custom) seat.Seat = 0;
  // The id of the watched player. It matches the second player below, so West must end up in view
  // 0 although his info is not the first to come.
  g.Detail[0].uidnum = 77;
  g.ZhuangSeat = E;
  g.HandDice = {3, 4};
  const Player players[] = {
      {.name = QStringLiteral("北"),
       .account = QStringLiteral("n"),
       .face = QStringLiteral("m3"),
       .idnum = 11},
      {.name = QStringLiteral("西"),
       .account = QStringLiteral("w"),
       .face = QStringLiteral("w2"),
       .sex = 0,
       .idnum = 77},
      {.name = QStringLiteral("南"),
       .account = QStringLiteral("s"),
       .face = QStringLiteral("m5"),
       .idnum = 33},
      {.name = QStringLiteral("东"),
       .account = QStringLiteral("e"),
       .face = QStringLiteral("w12"),
       .sex = 0,
       .idnum = 44},
  };
  // West comes with an extra high bit, so the stored seat value shows whether it was masked.
  const int seats[] = {N, 0x20 | W, S, E};

  EXPECT_CALL(*claims, SetScoreSeat(_, _, _)).Times(0);
  // The first three infos are just kept in UserinfoBuf in the order they arrive. Views depend on
  // where the watched player sits, and he may be in any of the four.
  for (size_t k = 0; k < 3; ++k) dispatch(players[k].frame(seats[k]));
  for (size_t k = 0; k < 4; ++k) {
    EXPECT_EQ(client.link.UserinfoBuf[k][kFrameCmd], k < 3 ? Cmd20_UserInfo : 0) << k;
    EXPECT_TRUE(f.Nid[k].caption().isEmpty()) << "nothing shown before the fourth";
  }
  ::testing::Mock::VerifyAndClearExpectations(claims);

  // Watched: West. Seen from West: South right, East opposite, North left.
  const std::pair<size_t, int> seated[] = {{0, 1}, {1, 0}, {2, 3}, {3, 2}};  // player, view
  // Listed by player, not by view: m3 is 2, w2 is 10 + 1 = 11, m5 is 4, and w12 is out of range
  // and falls back to 10.
  const int avatar[] = {2, 11, 4, 10};
  for (const auto& [k, view] : seated) {
    EXPECT_CALL(*claims, SetScoreSeat(view, avatar[k], players[k].name));
    // East sits in view 2 and sent the fourth frame. He is set once with the whole table and once
    // more when that frame goes through the normal handling.
    EXPECT_CALL(*claims, SetHeroSeat(view, avatar[k], players[k].name)).Times(view == 2 ? 2 : 1);
  }
  EXPECT_CALL(*claims, SetScoreAvatarTag(2, 10));  // the fourth frame is handled once more
  EXPECT_CALL(*handFlow, ShowZhiNan());
  dispatch(players[3].frame(seats[3]));

  EXPECT_EQ(client.link.UserinfoBuf[1][kFrameSeat], W) << "the seat value kept masked";
  for (const auto& [k, view] : seated) {
    const size_t v = size_t(view);
    EXPECT_EQ(g.custom[v].Seat, seats[k] & 15) << view;
    EXPECT_EQ(g.custom[v].Name, AccountId::fromText(players[k].account)) << view;
    EXPECT_EQ(g.Detail[v].username, players[k].name) << view;
    EXPECT_EQ(f.Nid[v].caption(), QStringLiteral("[平民] ") + players[k].name) << view;
    EXPECT_EQ(f.Cash[v].caption(), QStringLiteral("100金币")) << view;
    EXPECT_EQ(test::entryOf(client.pics.TouPicID, f.Tou[v]), avatar[k]) << view;
  }
  EXPECT_EQ(g.Detail[0].uidnum, 77);
  EXPECT_EQ(g.custom[2].Zhuang, -1) << "East deals";
  EXPECT_EQ(g.WallHead, 14);  // side (2 + 13 - 3) mod 4 = 0, stack 3 + 4
  // Stack 7 at two tiles a stack puts the head at 14, and the tail lies two below it.
  EXPECT_EQ(g.WallTail, 12);
  ::testing::Mock::VerifyAndClearExpectations(claims);

  // A fifth info is handled like a player's; the store stays as it is.
  const NetPacket stored = client.link.UserinfoBuf[0];
  // North is view 1 as seen from West. The new name reaches the label, but the stored first frame
  // must stay equal to the copy taken before.
  dispatch(Player{.name = QStringLiteral("新北")}.frame(N));
  EXPECT_EQ(f.Nid[1].caption(), "[平民] 新北");
  EXPECT_EQ(client.link.UserinfoBuf[0], stored);
}

TEST_F(PlayerInfoTest, SpectatorWithoutTheWatchedPlayerSeatsNobody) {
  g.IsWatching = true;
  for (auto& seat : g.custom) seat.Seat = 0;
  g.Detail[0].uidnum = 5;
  g.Detail[0].username = QStringLiteral("watched");
  // The ids are the seat values, each a single bit, so none equals the watched id 5. Even with
  // four infos collected, no seat can be derived and the watched player's record must stay.
  for (int seat : {N, W, S, E}) dispatch(Player{.idnum = uint64_t(seat)}.frame(seat));
  for (const SeatInfo& s : g.custom) EXPECT_EQ(s.Seat, 0);
  EXPECT_EQ(g.Detail[0].username, "watched");
}

}  // namespace
}  // namespace zq
