#pragma once
// The sound device: one buffer of PCM samples that plays once or looped, stops, rewinds and
// has a volume. Loading a new sound replaces the one in the buffer.
#include <QByteArray>
#include <cstdint>
#include <functional>
#include <optional>

namespace zq {

// Layout of raw PCM samples: 8-bit unsigned or 16-bit signed little-endian, channels
// interleaved.
struct PcmFormat {
  int rate = 0;      // frames per second
  int channels = 0;  // 1 or 2
  int bits = 0;      // 8 or 16
};

// A sound ready for the buffer: its layout and its samples.
struct PcmSound {
  PcmFormat format;
  QByteArray samples;  // whole frames only
};

// Gives the sound to load, or nothing when there is none (a file missing or not a sound).
using SoundReader = std::function<std::optional<PcmSound>()>;

class AudioDevice {
 public:
  virtual ~AudioDevice() = default;
  // Opens the default device. False when there is none; every later call then does nothing.
  virtual bool open() = 0;
  virtual bool isOpen() const = 0;
  // Puts a sound in the buffer in place of the one there (which stops), at full volume.
  // False when the device is not open or cannot take the samples.
  virtual bool load(const PcmFormat& format, const QByteArray& samples) = 0;
  // The same for the sound that `read` gives. A device may call `read` later, on a thread of
  // its own, so that a long sound costs its caller nothing: it then answers true while open,
  // and a sound that does not come leaves the buffer empty. Here it is read now.
  virtual bool loadFrom(const SoundReader& read) {
    if (!isOpen()) return false;
    const std::optional<PcmSound> sound = read();
    return sound && load(sound->format, sound->samples);
  }
  // Drops the buffer.
  virtual void release() = 0;
  virtual void play(bool looping) = 0;
  // Stops and rewinds to the first sample.
  virtual void stop() = 0;
  // Volume of the buffer in hundredths of a decibel: 0 full, negative quieter.
  virtual void setAttenuation(int hundredthsOfDb) = 0;
};

// The linear factor of an attenuation in hundredths of a decibel: 0 gives 1.0, -2000 gives 0.1.
double attenuationGain(int hundredthsOfDb);

}  // namespace zq
