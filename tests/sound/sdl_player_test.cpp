// The wave player over SDL2's disk driver: what the device writes is read back and compared,
// sample by sample, with the sound file scaled by the volume rule.
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "common/voice_file.h"
#include "common/wave_file.h"
#include "common/wave_player.h"
#include "platform/files.h"
#include "platform/sdl_audio_device.h"

namespace zq {
namespace {

std::vector<int16_t> samplesOf(const QByteArray& bytes) {
  std::vector<int16_t> out(static_cast<size_t>(bytes.size()) / 2);
  std::memcpy(out.data(), bytes.constData(), out.size() * 2);
  return out;
}

class SdlPlayerTest : public ::testing::Test {
 protected:
  SdlPlayerTest() {
    // The disk driver writes every sample the device plays into a file; 2 ms per buffer
    // plays about ten times faster than real time.
    qputenv("SDL_AUDIODRIVER", "disk");
    qputenv("SDL_DISKAUDIODELAY", "2");
    state.SoundOn = true;
    player.InitSoundPath();
  }
  ~SdlPlayerTest() override { qunsetenv("SDL_AUDIODRIVER"); }

  // Opens the device on a fresh output file.
  void openDevice(const QString& name) {
    output = dir.filePath(name);
    qputenv("SDL_DISKAUDIOFILE", QFile::encodeName(output));
    player.InitDSound();
    ASSERT_TRUE(device.isOpen());
  }
  // Waits (bounded) until the sound has played out, closes the device, returns what it wrote.
  std::vector<int16_t> finish(int maxMs = 10000) {
    QElapsedTimer t;
    t.start();
    while (device.isPlaying() && t.elapsed() < maxMs) QThread::msleep(5);
    EXPECT_FALSE(device.isPlaying()) << "still playing after " << maxMs << " ms";
    device.close();
    QFile f(output);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return samplesOf(f.readAll());
  }
  // The file's mono samples as the device's stereo samples.
  std::vector<int16_t> stereoOf(const QString& file) {
    const auto bytes = files.readAll(file);
    EXPECT_TRUE(bytes) << file.toStdString();
    if (!bytes) return {};
    auto sound = ReadWaveFile(*bytes);
    EXPECT_TRUE(sound);
    if (!sound) return {};
    EXPECT_EQ(sound->format.channels, 1);
    EXPECT_EQ(sound->format.rate, SdlAudioDevice::kRate);
    std::vector<int16_t> out;
    for (int16_t s : samplesOf(sound->samples)) out.insert(out.end(), {s, s});
    return out;
  }
  // Where `expected` starts in `written`: the sound begins after the silence written before the
  // play, within one device buffer of its first audible sample.
  static long startOf(const std::vector<int16_t>& written, const std::vector<int16_t>& expected,
                      double gain) {
    size_t firstLoud = 0;
    while (firstLoud < written.size() && written[firstLoud] == 0) ++firstLoud;
    for (long start = static_cast<long>(firstLoud) & ~1L; start >= 0; start -= 2) {
      if (start + static_cast<long>(expected.size()) > static_cast<long>(written.size())) continue;
      bool same = true;
      for (size_t i = 0; i < expected.size() && same; ++i)
        same = std::abs(written[start + i] - std::lround(expected[i] * gain)) <= 1;
      if (same) return start;
      if (static_cast<long>(firstLoud) - start > 8192) break;
    }
    return -1;
  }

  QTemporaryDir dir;
  QString output;
  DiskFiles files{QStringLiteral(ZQ_PROGRAM_DIR)};
  SdlAudioDevice device;
  SoundState state;
  WavePlayer player{state, files, device};
};

TEST_F(SdlPlayerTest, EachEffectIsWrittenScaledByTheVolume) {
  for (int id = Sound_DaPai; id <= Sound_TiShi; ++id) {
    const std::vector<int16_t> expected = stereoOf(state.SoundFile[id]);
    ASSERT_FALSE(expected.empty()) << kSoundFileNames[id];
    for (int v : {3000, 2000, 1000, 0}) {
      SCOPED_TRACE(QStringLiteral("%1 at volume %2").arg(kSoundFileNames[id]).arg(v).toStdString());
      openDevice(QStringLiteral("out-%1-%2.raw").arg(id).arg(v));
      {
        // The volume that follows the play takes effect from its first sample.
        SdlAudioDevice::Hold hold(device);
        player.PlaySoundbyFile(state.SoundFile[id], false);
        player.SetWavVolume(v);
      }
      const std::vector<int16_t> written = finish();
      const double gain = std::pow(10.0, (v - 3000) / 2000.0);  // (v - 3000) hundredths of a dB
      const long start = startOf(written, expected, gain);
      ASSERT_GE(start, 0) << "the scaled sound is not in what the device wrote";
      // Nothing but silence after it: a sound played once ends.
      for (size_t i = start + expected.size(); i < written.size(); ++i)
        ASSERT_EQ(written[i], 0) << "at " << i;
    }
  }
}

TEST_F(SdlPlayerTest, LoopedMusicRepeatsUntilAnEffectReplacesIt) {
  const QString click = state.SoundFile[Sound_DaPai];
  const std::vector<int16_t> sound = stereoOf(click);
  openDevice("loop.raw");
  {
    SdlAudioDevice::Hold hold(device);
    player.PlaySoundbyFile(click, true);  // a short sound stands in for the music
  }
  // Let it loop a few times, then the next effect replaces it.
  QElapsedTimer t;
  t.start();
  while (QFileInfo(output).size() < static_cast<qint64>(sound.size()) * 2 * 6 && t.elapsed() < 5000)
    QThread::msleep(5);
  player.StopWav();
  const std::vector<int16_t> written = finish();
  const long start = startOf(written, sound, 1.0);
  ASSERT_GE(start, 0);
  // The second and third passes repeat the first exactly.
  for (int pass = 1; pass < 3; ++pass)
    for (size_t i = 0; i < sound.size(); ++i)
      ASSERT_EQ(written[start + pass * sound.size() + i], written[start + i])
          << "pass " << pass << " at " << i;
}

TEST_F(SdlPlayerTest, WithoutASoundDeviceThePlayerStaysSilent) {
  qputenv("SDL_AUDIODRIVER", "no-such-driver");
  player.InitDSound();
  EXPECT_FALSE(device.isOpen());
  EXPECT_FALSE(state.SoundOn);
  player.PlaySoundbyFile(state.SoundFile[Sound_Music], true);
  player.SetWavVolume(3000);
  player.StopWav();
  EXPECT_FALSE(player.hasBuffer());
  EXPECT_FALSE(device.isPlaying());
}

// Every voice the client can give a seated player exists where the voice file rule looks.
TEST(GeneratedVoices, EverySetHasEveryCallDiscardAndPhrase) {
  DiskFiles files{QStringLiteral(ZQ_PROGRAM_DIR)};
  SoundState state;
  InitSoundPath(state, files.programFolder());
  struct Set {
    const char* dialect;
    const char* role;
    uint8_t sex, age;
  } sets[] = {{"27", "10", 0, 2}, {"27", "20", 0, 2}, {"27", "20", 1, 3}, {"27", "40", 1, 3},
              {"00", "10", 0, 2}, {"00", "20", 0, 2}, {"00", "20", 1, 3}, {"00", "40", 1, 3}};
  std::vector<QString> suffixes = {kVoiceChow,          kVoicePung,       kVoiceKong,
                                   kVoiceWin,           kVoiceWinWatched, PhraseVoiceSuffix(1),
                                   PhraseVoiceSuffix(8)};
  for (int suit : {0x10, 0x20, 0x40, 0x80})
    for (int face = 1; face <= (suit == 0x10 ? 7 : 9); ++face)
      suffixes.push_back(DiscardVoiceSuffix(suit | face));
  ASSERT_EQ(suffixes.size(), 7u + 34u);
  for (const Set& s : sets) {
    state.VoiceFolder = QString(s.dialect) == "00" ? MandarinVoiceFolder(files.programFolder())
                                                   : DialectVoiceFolder(files.programFolder());
    UserInfo u;
    u.udialect = s.dialect;
    u.urole = s.role;
    u.usex = s.sex;
    u.uage = s.age;
    for (const QString& suffix : suffixes) {
      const QString file = VoiceFile(state, u, suffix);
      auto bytes = files.readAll(file);
      ASSERT_TRUE(bytes) << file.toStdString();
      auto sound = ReadWaveFile(*bytes);
      ASSERT_TRUE(sound) << file.toStdString();
      // At least a tenth of a second of speech.
      EXPECT_GT(sound->samples.size(), 44100 / 10 * 2) << file.toStdString();
    }
  }
}

}  // namespace
}  // namespace zq
