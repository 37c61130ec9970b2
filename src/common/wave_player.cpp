#include "common/wave_player.h"

#include "common/voice_file.h"
#include "common/wave_file.h"
#include "platform/audio_device.h"
#include "platform/files.h"

namespace zq {

WavePlayer::WavePlayer(SoundState& state, Files& files, AudioDevice& device)
    : state_(state), files_(files), device_(device) {}

void WavePlayer::InitSoundPath() { zq::InitSoundPath(state_, files_.programFolder()); }

void WavePlayer::InitDSound() {
  if (!device_.open()) state_.SoundOn = false;
}

void WavePlayer::PlaySoundbyFile(const QString& file, bool looping) {
  if (hasBuffer_) {
    device_.stop();
    device_.release();
    hasBuffer_ = false;
  }
  if (file.isEmpty()) return;
  // The file is read where the device converts it: the real device does both on a thread of
  // its own, so that the music's megabytes cost the caller nothing.
  const Files& files = files_;
  const SoundReader read = [&files, file]() -> std::optional<PcmSound> {
    const std::optional<QByteArray> bytes = files.readAll(file);
    return bytes ? ReadWaveFile(*bytes) : std::nullopt;
  };
  if (!device_.loadFrom(read)) return;
  hasBuffer_ = true;
  device_.play(looping);
}

void WavePlayer::StopWav() {
  if (hasBuffer_) device_.stop();
}

void WavePlayer::SetWavVolume(int32_t v) {
  if (!hasBuffer_ || v < 0 || v > kFullVolume) return;
  device_.setAttenuation(v - kFullVolume);
}

}  // namespace zq
