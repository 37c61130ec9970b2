#pragma once
// The sound device on SDL2's audio subsystem (video is never initialised). The device plays
// 44100 Hz 16-bit stereo; a loaded sound is converted to that once, and SDL's audio thread
// copies it out with the volume applied.
#include <SDL2/SDL_audio.h>

#include <atomic>
#include <cstdint>
#include <vector>

#include "platform/audio_device.h"

namespace zq {

class SdlAudioDevice final : public AudioDevice {
 public:
  static constexpr int kRate = 44100;
  static constexpr int kChannels = 2;

  SdlAudioDevice() = default;
  ~SdlAudioDevice() override;
  SdlAudioDevice(const SdlAudioDevice&) = delete;
  SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

  bool open() override;
  bool isOpen() const override { return device_ != 0; }
  bool load(const PcmFormat& format, const QByteArray& samples) override;
  void release() override;
  void play(bool looping) override;
  void stop() override;
  void setAttenuation(int hundredthsOfDb) override;

  // Whether the buffer is sounding now (a sound played once ends by itself).
  bool isPlaying() const;
  // Closes the device; the buffer goes with it.
  void close();

  // Holds the audio thread while it lives, so that the changes made meanwhile take effect
  // together (for example a play and the volume set right after it).
  class Hold {
   public:
    explicit Hold(const SdlAudioDevice& d);
    ~Hold();
    Hold(const Hold&) = delete;
    Hold& operator=(const Hold&) = delete;

   private:
    SDL_AudioDeviceID device_;
  };

 private:
  static void fill(void* self, Uint8* stream, int len);
  void fillFrames(int16_t* out, int samples);

  SDL_AudioDeviceID device_ = 0;
  bool subsystemUp_ = false;
  // Shared with the audio thread; changed only while it is held.
  std::vector<int16_t> buffer_;  // interleaved stereo at kRate
  size_t position_ = 0;          // next sample to copy out
  bool playing_ = false;
  bool looping_ = false;
  float gain_ = 1.0f;
};

}  // namespace zq
