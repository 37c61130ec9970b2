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
  const std::optional<QByteArray> bytes = files_.readAll(file);
  if (!bytes) return;
  const std::optional<WaveSound> sound = ReadWaveFile(*bytes);
  if (!sound) return;
  if (!device_.load(sound->format, sound->samples)) return;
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
