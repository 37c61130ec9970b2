#pragma once
// The sound device on SDL2's audio subsystem (video is never initialised), the library loaded
// when the device first opens. The device plays 44100 Hz 16-bit stereo; a loaded sound is
// converted to that once, on a thread of its own so that a long sound (the music) costs its
// caller nothing, and SDL's audio thread copies it out with the volume applied. A sound played
// before its conversion is done starts when it is.
#include <SDL2/SDL_audio.h>

#include <QByteArray>
#include <cstdint>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "platform/audio_device.h"

namespace zq {

struct SdlAudioApi;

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
  // Reads the sound on the converter's thread.
  bool loadFrom(const SoundReader& read) override;
  void release() override;
  void play(bool looping) override;
  void stop() override;
  void setAttenuation(int hundredthsOfDb) override;

  // Whether the buffer is sounding now (a sound played once ends by itself).
  bool isPlaying() const;
  // Closes the device; the buffer goes with it.
  void close();

  // Holds the audio thread while it lives, so that the changes made meanwhile take effect
  // together (for example a play and the volume set right after it). Nothing waits for a
  // conversion while the thread is held.
  class Hold {
   public:
    explicit Hold(const SdlAudioDevice& d);
    ~Hold();
    Hold(const Hold&) = delete;
    Hold& operator=(const Hold&) = delete;

   private:
    const SdlAudioApi* sdl_;
    SDL_AudioDeviceID device_;
  };

 private:
  struct Converted {
    uint64_t generation;
    std::vector<int16_t> samples;
  };

  static void fill(void* self, Uint8* stream, int len);
  void fillFrames(int16_t* out, int samples);
  // The sound before the one being loaded is silent from now on; the number of the new load.
  uint64_t startLoad();
  // The converter's result into the buffer, when it is the sound loaded last. Audio thread.
  void takeConverted();
  // Waits for the converter thread, if one ran.
  void joinConverter();

  const SdlAudioApi* sdl_ = nullptr;  // set by the first open
  SDL_AudioDeviceID device_ = 0;
  bool subsystemUp_ = false;
  // Shared with the audio thread; changed only while it is held.
  std::vector<int16_t> buffer_;  // interleaved stereo at kRate
  size_t position_ = 0;          // next sample to copy out
  bool playing_ = false;
  bool looping_ = false;
  float gain_ = 1.0f;
  uint64_t generation_ = 0;  // counts the loads; a conversion for an older one is dropped
  bool converting_ = false;  // the sound loaded last is not in the buffer yet

  std::thread converter_;
  std::mutex convertedMutex_;  // guards converted_ only, never held while waiting for more
  std::optional<Converted> converted_;
};

}  // namespace zq
