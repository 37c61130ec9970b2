// The wave file reader, the sound table and voice file rule, and the one-buffer player over a
// recording device.
#include <gtest/gtest.h>

#include <QtEndian>
#include <vector>

#include "common/voice_file.h"
#include "common/wave_file.h"
#include "common/wave_player.h"
#include "support/fakes.h"

namespace zq {
namespace {

// A wave file built field by field, so that each case can break one field.
struct WaveSpec {
  // Tag 1 marks uncompressed PCM; the refusal cases put 2 and 3 here.
  uint16_t tag = 1;
  uint16_t channels = 1;
  uint32_t rate = 22050;
  uint16_t bits = 16;
  int blockAlign = -1;  // -1: the right one
  // Forty bytes divide evenly by the frame sizes 1, 2 and 4 of the accepted cases, so a lost
  // sample shows as a wrong size and not as a dropped remainder.
  QByteArray data = QByteArray(40, '\x10');
  int dataLength = -1;  // -1: the right one
  bool extraChunkFirst = false;
  bool formatChunk = true;
};

void put16(QByteArray& b, uint16_t v) {
  char c[2];
  qToLittleEndian(v, c);
  b.append(c, 2);
}
void put32(QByteArray& b, uint32_t v) {
  char c[4];
  qToLittleEndian(v, c);
  b.append(c, 4);
}

// Builds the body first, because the RIFF length counts everything after itself, "WAVE" included.
// With the defaults the body is 4 + 24 + 8 + 40 = 76 bytes and the file 84, its samples starting
// at byte 44.
QByteArray waveBytes(const WaveSpec& s) {
  QByteArray body("WAVE");
  if (s.extraChunkFirst) {
    body.append("LIST");
    // The declared length 3 leaves out the pad byte, so a reader that steps by the length alone
    // would land on the pad and miss the next chunk's name.
    put32(body, 3);
    body.append("abc", 3);
    body.append('\0');  // pad byte of an odd chunk
  }
  if (s.formatChunk) {
    body.append("fmt ");
    put32(body, 16);
    put16(body, s.tag);
    put16(body, s.channels);
    put32(body, s.rate);
    put32(body, s.rate * s.channels * s.bits / 8);
    put16(body, static_cast<uint16_t>(s.blockAlign >= 0 ? s.blockAlign : s.channels * s.bits / 8));
    put16(body, s.bits);
  }
  body.append("data");
  put32(body, static_cast<uint32_t>(s.dataLength >= 0 ? s.dataLength : s.data.size()));
  body.append(s.data);
  QByteArray out("RIFF");
  put32(out, static_cast<uint32_t>(body.size()));
  return out + body;
}

// Frames x channels x bits / 8 comes to 40 in each row, for instance 10 x 2 x 16 / 8, so the
// reader has to keep all of the data.
TEST(WaveFile, ReadsPcmOfEightAndSixteenBitsMonoAndStereo) {
  struct Case {
    uint16_t channels, bits;
    int frames;  // of the 40 data bytes
  } cases[] = {{1, 8, 40}, {2, 8, 20}, {1, 16, 20}, {2, 16, 10}};
  for (auto c : cases) {
    WaveSpec s;
    s.channels = c.channels;
    s.bits = c.bits;
    auto sound = ReadWaveFile(waveBytes(s));
    ASSERT_TRUE(sound) << c.channels << "x" << c.bits;
    EXPECT_EQ(sound->format.channels, c.channels);
    EXPECT_EQ(sound->format.bits, c.bits);
    EXPECT_EQ(sound->format.rate, 22050);
    EXPECT_EQ(sound->samples.size(), c.frames * c.channels * c.bits / 8);
  }
}

TEST(WaveFile, SkipsOtherChunksAndKeepsTheFramesOfACutFile) {
  WaveSpec s;
  s.extraChunkFirst = true;
  auto sound = ReadWaveFile(waveBytes(s));
  ASSERT_TRUE(sound);
  EXPECT_EQ(sound->samples, s.data);

  // The data chunk claims more than the file holds, and the last frame is cut in half.
  WaveSpec cut;
  // Stereo at 16 bits makes 4-byte frames: of the 42 bytes present 40 form whole frames, the
  // claimed 4000 counts for nothing, and the last 2 bytes are dropped.
  cut.channels = 2;
  cut.data = QByteArray(42, '\x20');
  cut.dataLength = 4000;
  sound = ReadWaveFile(waveBytes(cut));
  ASSERT_TRUE(sound);
  EXPECT_EQ(sound->samples.size(), 40);
}

TEST(WaveFile, RefusesWhatIsNotPlainPcm) {
  struct Case {
    const char* what;
    WaveSpec shape;
  };
  std::vector<Case> cases;
  // A fresh WaveSpec goes into each call, so a case differs from an accepted file by its own
  // change alone and a refusal can be put down to it.
  auto add = [&](const char* what, auto change) {
    WaveSpec s;
    change(s);
    cases.push_back({what, s});
  };
  add("ADPCM", [](WaveSpec& s) { s.tag = 2; });
  add("float", [](WaveSpec& s) {
    s.tag = 3;
    s.bits = 32;
  });
  add("24-bit", [](WaveSpec& s) { s.bits = 24; });
  add("4 channels", [](WaveSpec& s) { s.channels = 4; });
  add("no channels", [](WaveSpec& s) { s.channels = 0; });
  add("rate 0", [](WaveSpec& s) { s.rate = 0; });
  add("wrong block align", [](WaveSpec& s) { s.blockAlign = 7; });
  add("no format chunk", [](WaveSpec& s) { s.formatChunk = false; });
  add("no samples", [](WaveSpec& s) { s.data.clear(); });
  // One byte is less than the 2-byte frame, so the chunk is present but holds no whole frame.
  add("half a frame", [](WaveSpec& s) { s.data = QByteArray(1, 'x'); });
  for (const auto& c : cases) EXPECT_FALSE(ReadWaveFile(waveBytes(c.shape))) << c.what;

  const QByteArray good = waveBytes({});
  EXPECT_FALSE(ReadWaveFile(QByteArray()));
  EXPECT_FALSE(ReadWaveFile(QByteArray("RIFF\0\0\0\0WAVX", 12)));
  // The headers take 12 + 24 + 8 = 44 bytes, so the longest piece tried, 44 bytes, has a complete
  // data header and still no sample.
  for (qsizetype n = 0; n < 45; ++n) EXPECT_FALSE(ReadWaveFile(good.left(n))) << n;
  // A chunk length that points far past the end stops the walk without reading there.
  QByteArray huge = good;
  // Offset 16 is the length field of the "fmt " chunk: RIFF, its length, WAVE and the chunk name
  // take 4 bytes each.
  qToLittleEndian<uint32_t>(0xFFFFFFF0u, huge.data() + 16);
  EXPECT_FALSE(ReadWaveFile(huge));
}

TEST(WaveFile, MadeFilesReadBack) {
  const int16_t samples[] = {0, 1000, -1000, 32767, -32768, 5};
  // The count 6 is of single samples, not frames: three stereo frames, 12 bytes. Byte 8 therefore
  // starts the fifth sample, -32768.
  auto sound = ReadWaveFile(MakeWaveFile(44100, 2, samples, 6));
  ASSERT_TRUE(sound);
  EXPECT_EQ(sound->format.rate, 44100);
  EXPECT_EQ(sound->format.channels, 2);
  ASSERT_EQ(sound->samples.size(), 12);
  EXPECT_EQ(qFromLittleEndian<int16_t>(sound->samples.constData() + 8), -32768);
}

TEST(SoundTable, PathsBesideTheProgramFolder) {
  SoundState s;
  InitSoundPath(s, "/games/zq/bin");
  EXPECT_EQ(s.SoundFile[1], "/games/zq/bin/../common/music/majiang.wav");
  EXPECT_EQ(s.SoundFile[6], "/games/zq/bin/../common/music/tishi.wav");
  EXPECT_TRUE(s.SoundFile[0].isEmpty());
  EXPECT_TRUE(s.SoundFile[7].isEmpty());
  EXPECT_EQ(s.VoiceFolder, "/games/zq/bin/../common/tovek/");
  EXPECT_EQ(MandarinVoiceFolder("/p"), "/p/../common/mj/");
}

TEST(VoiceFileRule, SuffixesOfDiscardsAndPhrases) {
  // The suffix is the code's two digits, except that a leading 4 and 8 change places: 0x45 gives
  // 85 and 0x81 gives 41. A code whose digits name no tile gives an empty suffix.
  struct Case {
    int code;
    const char* suffix;
  } discards[] = {{0x11, "11.wav"},
                  {0x17, "17.wav"},
                  {0x21, "21.wav"},
                  {0x29, "29.wav"},
                  {0x45, "85.wav"},
                  {0x81, "41.wav"},
                  {0x89, "49.wav"},
                  // not tiles
                  {0x18, ""},
                  {0x20, ""},
                  {0x31, ""},
                  {0x00, ""},
                  {0x4A, ""}};
  for (auto c : discards) EXPECT_EQ(DiscardVoiceSuffix(c.code), c.suffix) << c.code;
  // The phrase number is written in decimal after 02 and padded to two digits, so 9 gives 0209 and
  // 10 gives 0210, not 020A.
  EXPECT_EQ(PhraseVoiceSuffix(3), "0203.wav");
  EXPECT_EQ(PhraseVoiceSuffix(9), "0209.wav");
  EXPECT_EQ(PhraseVoiceSuffix(10), "0210.wav");
  EXPECT_EQ(PhraseVoiceSuffix(12), "0212.wav");
  EXPECT_EQ(PhraseVoiceSuffix(0), "");
}

TEST(VoiceFileRule, NamesTheFileFromTheVoiceCodes) {
  SoundState s;
  InitSoundPath(s, "/p");
  UserInfo u;
  u.udialect = "27";
  u.urole = "20";
  u.usex = 1;
  u.uage = 3;
  // Read from the left: v, dialect 27, role 20, sex 1, age 3, then the suffix 85.wav.
  EXPECT_EQ(VoiceFile(s, u, DiscardVoiceSuffix(0x45)), "/p/../common/tovek/v27201385.wav");
  EXPECT_EQ(VoiceFile(s, u, kVoiceChow), "/p/../common/tovek/v27201301.wav");

  s.VoiceFolder = MandarinVoiceFolder("/p");
  u.udialect = "00";
  EXPECT_EQ(VoiceFile(s, u, kVoiceWin), "/p/../common/mj/v00201304.wav");
}

TEST(VoiceFileRule, OnlyDigitsEnterTheName) {
  SoundState s;
  InitSoundPath(s, "/p");
  // Full-width digits are digits to Unicode, so a test with QChar::isDigit would let them through;
  // the rule takes ASCII digits only.
  const char* bad[] = {"../", "2/",  "a",   "2 7",
                       "..",  "\\x", "２７"};  // the last: full-width digits
  // Each text is tried once as dialect and once as role, with the other field valid, so neither
  // check can hide behind the other. A refusal is an empty name.
  for (const char* text : bad) {
    UserInfo u;
    u.udialect = QString::fromUtf8(text);
    u.urole = "20";
    EXPECT_EQ(VoiceFile(s, u, kVoicePung), "") << text;
    u.udialect = "27";
    u.urole = QString::fromUtf8(text);
    EXPECT_EQ(VoiceFile(s, u, kVoicePung), "") << text;
  }
  UserInfo u;
  u.udialect = "27";
  u.urole = "10";
  EXPECT_EQ(VoiceFile(s, u, ""), "");
  // Codes a server sends for a player of another sex value: digits pass as they are.
  u.urole = "12345678";
  // The two zeros after the role are sex and age, which this UserInfo was not given.
  EXPECT_EQ(VoiceFile(s, u, kVoiceKong),
            "/p/../common/tovek/v271234567800"
            "03.wav");
}

class WavePlayerTest : public ::testing::Test {
 protected:
  WavePlayerTest() {
    state.SoundOn = true;
    state.MusicOn = true;
    player.InitSoundPath();
    player.InitDSound();
  }
  // Writes a short sound under the music folder; returns its full path.
  QString writeSound(const QString& name, int channels = 1) {
    QDir().mkpath(MusicFolder(fake.files.programFolder()));
    const int16_t samples[] = {100, -100, 200, -200};
    const QString path = MusicFolder(fake.files.programFolder()) + name;
    fake.files.write(path, MakeWaveFile(22050, channels, samples, 4));
    return path;
  }

  // The order of these members counts: the player is built on the state and the fakes, so they
  // have to be made before it and outlive it.
  test::FakePlatform fake;
  SoundState state;
  WavePlayer player{state, fake.files, fake.audio};
};

TEST_F(WavePlayerTest, EachPlayReplacesTheSoundPlaying) {
  const QString music = writeSound("majiang.wav");
  const QString click = writeSound("dapai.wav", 2);
  player.PlaySoundbyFile(state.SoundFile[Sound_Music], true);
  ASSERT_EQ(fake.audio.loaded.size(), 1u);
  EXPECT_TRUE(fake.audio.playing);
  EXPECT_TRUE(fake.audio.looping);
  EXPECT_EQ(fake.audio.releases, 0);

  player.PlaySoundbyFile(click, false);
  EXPECT_EQ(fake.audio.releases, 1);  // the music is gone
  ASSERT_EQ(fake.audio.loaded.size(), 2u);
  EXPECT_EQ(fake.audio.loaded[1].format.channels, 2);
  EXPECT_FALSE(fake.audio.looping);

  // Switching the music on again starts it from its beginning in a new buffer.
  player.PlaySoundbyFile(music, true);
  EXPECT_EQ(fake.audio.loaded.size(), 3u);
  EXPECT_TRUE(fake.audio.looping);
  EXPECT_TRUE(state.SoundOn);
}

TEST_F(WavePlayerTest, MissingOrUnplayableFilesAreSkippedWithSoundLeftOn) {
  player.PlaySoundbyFile(writeSound("dapai.wav"), false);
  ASSERT_TRUE(player.hasBuffer());

  player.PlaySoundbyFile(fake.files.programFolder() + "/../common/tovek/v27201385.wav", false);
  EXPECT_FALSE(player.hasBuffer());  // the old sound was released all the same
  EXPECT_EQ(fake.audio.releases, 1);
  EXPECT_TRUE(state.SoundOn);

  const QString bad = MusicFolder(fake.files.programFolder()) + "bad.wav";
  fake.files.write(bad, "RIFF....WAVEjunk");
  player.PlaySoundbyFile(bad, false);
  player.PlaySoundbyFile("", false);  // a voice name refused by the rule
  // Only the first sound reached the device: a file that cannot be read as a wave and an empty
  // name end before the load.
  EXPECT_EQ(fake.audio.loaded.size(), 1u);
  EXPECT_TRUE(state.SoundOn);

  fake.audio.refuseLoads = true;
  player.PlaySoundbyFile(writeSound("qupai.wav"), false);
  EXPECT_FALSE(player.hasBuffer());
  EXPECT_TRUE(state.SoundOn);
}

TEST_F(WavePlayerTest, VolumeFromZeroTo3000AttenuatesBy30DbAtMost) {
  player.SetWavVolume(1000);  // no buffer yet: nothing
  EXPECT_EQ(fake.audio.attenuation, 0);
  player.PlaySoundbyFile(writeSound("dapai.wav"), false);
  // A volume v in range becomes v - 3000 hundredths of a decibel: 2500 gives -500. The rows 3001
  // and -1 are ignored and keep the -500 of the row before, so the order of the rows matters.
  struct Case {
    int v, attenuation;
  } cases[] = {{3000, 0}, {0, -3000}, {2500, -500}, {3001, -500}, {-1, -500}, {1, -2999}};
  for (auto c : cases) {
    player.SetWavVolume(c.v);
    EXPECT_EQ(fake.audio.attenuation, c.attenuation) << c.v;
  }
  // The gain is 10^(a / 2000), so -3000 gives 10^-1.5, about 0.0316, and -2000 a tenth.
  EXPECT_NEAR(attenuationGain(-3000), 0.0316228, 1e-6);
  EXPECT_NEAR(attenuationGain(-2000), 0.1, 1e-9);
  EXPECT_DOUBLE_EQ(attenuationGain(0), 1.0);
}

TEST_F(WavePlayerTest, StopRewindsOnlyASoundThatExists) {
  player.StopWav();
  EXPECT_EQ(fake.audio.stops, 0);
  player.PlaySoundbyFile(writeSound("dapai.wav"), false);
  player.StopWav();
  EXPECT_EQ(fake.audio.stops, 1);
  EXPECT_FALSE(fake.audio.playing);
}

TEST(WavePlayerDevice, NoDeviceSwitchesSoundOffAndStaysSilent) {
  test::FakePlatform fake;
  fake.audio.canOpen = false;
  SoundState state;
  state.SoundOn = true;
  WavePlayer player{state, fake.files, fake.audio};
  player.InitSoundPath();
  player.InitDSound();
  EXPECT_FALSE(state.SoundOn);
  // The music of the sound settings plays whatever SoundOn is: still nothing, no crash.
  player.PlaySoundbyFile(state.SoundFile[Sound_Music], true);
  player.SetWavVolume(3000);
  player.StopWav();
  EXPECT_TRUE(fake.audio.loaded.empty());
}

}  // namespace
}  // namespace zq
