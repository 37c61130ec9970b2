#pragma once
// The one-buffer wave player: every play replaces the sound in the buffer (the looped music
// included), a file that is missing or not a sound we play is skipped, and a failure of the
// device switches SoundOn off.
#include "common/sound_player.h"

namespace zq {

class AudioDevice;
class Files;

class WavePlayer final : public SoundPlayer {
 public:
  WavePlayer(SoundState& state, Files& files, AudioDevice& device);

  void InitSoundPath() override;
  void InitDSound() override;
  void PlaySoundbyFile(const QString& file, bool looping) override;
  void StopWav() override;
  void SetWavVolume(int32_t v) override;
  void StopMusic() override {}  // nothing ever loads a music segment

  // A sound is in the buffer (DSBuffer exists).
  bool hasBuffer() const { return hasBuffer_; }

 private:
  SoundState& state_;
  Files& files_;
  AudioDevice& device_;
  bool hasBuffer_ = false;
};

}  // namespace zq
