#pragma once
// The sound device: one buffer of PCM samples that plays once or looped, stops, rewinds and
// has a volume. Loading a new sound replaces the one in the buffer.
#include <QByteArray>
#include <cstdint>

namespace zq {

// Layout of raw PCM samples: 8-bit unsigned or 16-bit signed little-endian, channels
// interleaved.
struct PcmFormat {
  int rate = 0;      // frames per second
  int channels = 0;  // 1 or 2
  int bits = 0;      // 8 or 16
};

class AudioDevice {
 public:
  virtual ~AudioDevice() = default;
  // Opens the default device. False when there is none; every later call then does nothing.
  virtual bool open() = 0;
  virtual bool isOpen() const = 0;
  // Puts a sound in the buffer in place of the one there (which stops), at full volume.
  // False when the device is not open or cannot take the samples.
  virtual bool load(const PcmFormat& format, const QByteArray& samples) = 0;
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
