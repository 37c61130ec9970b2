// The device converts each loaded sound on a thread of its own: what it writes is still the
// sound played last, whole, however quickly loads, plays and releases follow each other.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

#include "common/voice_file.h"
#include "common/wave_file.h"
#include "platform/files.h"
#include "platform/sdl_audio_device.h"

namespace zq {
namespace {

class ConvertingDeviceTest : public ::testing::Test {
 protected:
  ConvertingDeviceTest() {
    qputenv("SDL_AUDIODRIVER", "disk");
    qputenv("SDL_DISKAUDIODELAY", "2");
    output = dir.filePath(QStringLiteral("out.raw"));
    qputenv("SDL_DISKAUDIOFILE", QFile::encodeName(output));
    SoundState state;
    InitSoundPath(state, files.programFolder());
    music = read(state.SoundFile[Sound_Music]);
    click = read(state.SoundFile[Sound_DaPai]);
  }
  ~ConvertingDeviceTest() override { qunsetenv("SDL_AUDIODRIVER"); }

  WaveSound read(const QString& file) {
    const auto bytes = files.readAll(file);
    EXPECT_TRUE(bytes) << file.toStdString();
    const auto sound = bytes ? ReadWaveFile(*bytes) : std::nullopt;
    EXPECT_TRUE(sound) << file.toStdString();
    return sound.value_or(WaveSound{});
  }
  // What the device wrote, not counting silence, once it has stopped playing.
  std::vector<int16_t> audible() {
    QElapsedTimer t;
    t.start();
    while (device.isPlaying() && t.elapsed() < 10000) QThread::msleep(5);
    EXPECT_FALSE(device.isPlaying());
    device.close();
    QFile f(output);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    std::vector<int16_t> all(static_cast<size_t>(bytes.size()) / 2);
    std::memcpy(all.data(), bytes.constData(), all.size() * 2);
    size_t first = 0, last = all.size();
    while (first < last && all[first] == 0) ++first;
    while (last > first && all[last - 1] == 0) --last;
    return {all.begin() + long(first), all.begin() + long(last)};
  }
  static std::vector<int16_t> stereo(const WaveSound& s) {
    std::vector<int16_t> mono(static_cast<size_t>(s.samples.size()) / 2), out;
    std::memcpy(mono.data(), s.samples.constData(), mono.size() * 2);
    for (int16_t v : mono) out.insert(out.end(), {v, v});
    while (!out.empty() && out.back() == 0) out.pop_back();
    return out;
  }

  QTemporaryDir dir;
  QString output;
  DiskFiles files{QStringLiteral(ZQ_PROGRAM_DIR)};
  WaveSound music, click;
  SdlAudioDevice device;
};

// The music replaced by an effect before its conversion can be done: only the effect sounds.
TEST_F(ConvertingDeviceTest, ASoundLoadedOverAConversionStillRunningIsTheOneHeard) {
  ASSERT_TRUE(device.open());
  {
    // Held, the audio thread cannot start the music between the two loads; the second load
    // does not wait on the held thread.
    SdlAudioDevice::Hold hold(device);
    ASSERT_TRUE(device.load(music.format, music.samples));
    device.play(true);
    ASSERT_TRUE(device.load(click.format, click.samples));
    device.play(false);
  }
  std::vector<int16_t> expected = stereo(click);
  while (!expected.empty() && expected.front() == 0) expected.erase(expected.begin());
  const std::vector<int16_t> heard = audible();
  ASSERT_EQ(heard.size(), expected.size());
  // Within one step of the file: the volume is applied in floating point.
  for (size_t i = 0; i < heard.size(); ++i) ASSERT_NEAR(heard[i], expected[i], 1) << "at " << i;
}

TEST_F(ConvertingDeviceTest, AReleasedOrStoppedSoundNeverStartsWhenItsConversionEnds) {
  ASSERT_TRUE(device.open());
  ASSERT_TRUE(device.load(music.format, music.samples));
  device.play(true);
  EXPECT_TRUE(device.isPlaying()) << "playing from the moment it is asked, sounding when ready";
  device.release();
  EXPECT_FALSE(device.isPlaying());
  device.play(true);  // nothing in the buffer any more
  EXPECT_FALSE(device.isPlaying());

  ASSERT_TRUE(device.load(music.format, music.samples));
  device.play(true);
  device.stop();
  QThread::msleep(200);  // long enough for the conversion to be done
  EXPECT_FALSE(device.isPlaying());
  EXPECT_TRUE(audible().empty());
}

// A sound given by a reader is read on the converter's thread, not the caller's, and is heard
// as a loaded one; a reader that gives nothing leaves silence behind the sound it replaced.
TEST_F(ConvertingDeviceTest, AReaderRunsOnTheConvertersThreadAndAMissingSoundIsSilence) {
  ASSERT_TRUE(device.open());
  const std::thread::id caller = std::this_thread::get_id();
  std::thread::id reader;
  ASSERT_TRUE(device.loadFrom([&]() -> std::optional<PcmSound> {
    reader = std::this_thread::get_id();
    return click;
  }));
  device.play(false);
  std::vector<int16_t> expected = stereo(click);
  while (!expected.empty() && expected.front() == 0) expected.erase(expected.begin());
  const std::vector<int16_t> heard = audible();
  EXPECT_NE(reader, caller);
  EXPECT_NE(reader, std::thread::id());
  ASSERT_EQ(heard.size(), expected.size());
  for (size_t i = 0; i < heard.size(); ++i) ASSERT_NEAR(heard[i], expected[i], 1) << "at " << i;

  ASSERT_TRUE(device.open());
  {
    SdlAudioDevice::Hold hold(device);  // the music cannot start before it is replaced
    ASSERT_TRUE(device.load(music.format, music.samples));
    device.play(true);
    ASSERT_TRUE(device.loadFrom([] { return std::optional<PcmSound>(); }));
    device.play(true);
  }
  EXPECT_TRUE(audible().empty()) << "the music gave way and nothing came in its place";
}

}  // namespace
}  // namespace zq
