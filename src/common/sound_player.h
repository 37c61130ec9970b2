#pragma once
// The one-buffer wave player and its switches. Every play replaces the sound playing.
#include <QString>
#include <array>
#include <cstdint>

namespace zq {

struct SoundState {
  std::array<QString, 101> SoundFile{};  // effect files by sound id; 1..6 are used
  QString VoiceFolder;                   // folder of the voice files
  bool MusicOn = false;
  bool VosFlag1 = false;
  bool SoundOn = false;  // effects and voices on; cleared by a failure of the sound device
};

// SetWavVolume's full volume.
inline constexpr int32_t kFullVolume = 3000;

class SoundPlayer {
 public:
  virtual ~SoundPlayer() = default;
  virtual void InitSoundPath() = 0;
  virtual void InitDSound() = 0;
  virtual void PlaySoundbyFile(const QString& file, bool looping) = 0;
  virtual void StopWav() = 0;
  // 0 (30 dB quieter) to 3000 (full); other values change nothing.
  virtual void SetWavVolume(int32_t v) = 0;
  virtual void StopMusic() = 0;
};

// Stands in until the wave player is built: silent.
class NullSoundPlayer final : public SoundPlayer {
 public:
  void InitSoundPath() override {}
  void InitDSound() override {}
  void PlaySoundbyFile(const QString&, bool) override {}
  void StopWav() override {}
  void SetWavVolume(int32_t) override {}
  void StopMusic() override {}
};

}  // namespace zq
