#include "platform/sdl_audio_device.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/sdl_library.h"

namespace zq {

SdlAudioDevice::~SdlAudioDevice() { close(); }

bool SdlAudioDevice::open() {
  if (device_ != 0) return true;
  sdl_ = sdlAudio();
  if (!sdl_) return false;
  // The program has its own event loop and signal handling; SDL only plays sound.
  sdl_->SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (!subsystemUp_) {
    if (sdl_->InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    subsystemUp_ = true;
  }
  SDL_AudioSpec want{};
  want.freq = kRate;
  want.format = AUDIO_S16SYS;
  want.channels = kChannels;
  want.samples = 1024;
  want.callback = &SdlAudioDevice::fill;
  want.userdata = this;
  SDL_AudioSpec have{};
  // No changes allowed: SDL converts to the hardware's format behind the callback.
  device_ = sdl_->OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device_ == 0) {
    sdl_->QuitSubSystem(SDL_INIT_AUDIO);
    subsystemUp_ = false;
    return false;
  }
  sdl_->PauseAudioDevice(device_, 0);
  return true;
}

void SdlAudioDevice::joinConverter() {
  if (converter_.joinable()) converter_.join();
}

void SdlAudioDevice::close() {
  joinConverter();
  {
    const std::lock_guard<std::mutex> lock(convertedMutex_);
    converted_.reset();
  }
  if (device_ != 0) {
    sdl_->CloseAudioDevice(device_);
    device_ = 0;
  }
  if (subsystemUp_) {
    sdl_->QuitSubSystem(SDL_INIT_AUDIO);
    subsystemUp_ = false;
  }
  buffer_.clear();
  playing_ = false;
  converting_ = false;
}

namespace {

// How SDL converts samples of the format to the device's, and how many bytes of whole frames
// there are; nothing when the format or the samples are not a sound we play.
std::optional<SDL_AudioCVT> conversionFor(const SdlAudioApi& sdl, const PcmSound& sound,
                                          int& bytes) {
  const PcmFormat& format = sound.format;
  SDL_AudioFormat from = 0;
  if (format.bits == 8)
    from = AUDIO_U8;
  else if (format.bits == 16)
    from = AUDIO_S16LSB;
  else
    return std::nullopt;
  if (format.channels < 1 || format.channels > 2 || format.rate <= 0) return std::nullopt;
  const int frameBytes = format.channels * format.bits / 8;
  bytes = static_cast<int>(sound.samples.size() / frameBytes * frameBytes);
  if (bytes <= 0) return std::nullopt;
  SDL_AudioCVT cvt;
  if (sdl.BuildAudioCVT(&cvt, from, static_cast<Uint8>(format.channels), format.rate, AUDIO_S16SYS,
                        SdlAudioDevice::kChannels, SdlAudioDevice::kRate) < 0)
    return std::nullopt;
  return cvt;
}

// The samples converted as `cvt` says; empty when SDL cannot convert them.
std::vector<int16_t> convertSamples(const SdlAudioApi& sdl, SDL_AudioCVT cvt,
                                    const QByteArray& samples, int bytes) {
  // Sized for the conversion's widest step; only what it writes is read.
  std::vector<int16_t> work((static_cast<size_t>(bytes) * std::max(cvt.len_mult, 1) + 1) / 2);
  std::memcpy(work.data(), samples.constData(), static_cast<size_t>(bytes));
  cvt.buf = reinterpret_cast<Uint8*>(work.data());
  cvt.len = bytes;
  if (cvt.needed && sdl.ConvertAudio(&cvt) != 0) return {};
  const int outBytes = cvt.needed ? cvt.len_cvt : bytes;
  work.resize(static_cast<size_t>(outBytes) / sizeof(int16_t));
  return work;
}

}  // namespace

uint64_t SdlAudioDevice::startLoad() {
  // A conversion still running is finished first and dropped.
  joinConverter();
  std::vector<int16_t> old;
  Hold hold(*this);
  old.swap(buffer_);
  position_ = 0;
  playing_ = false;
  looping_ = false;
  gain_ = 1.0f;
  converting_ = true;
  return ++generation_;
}

bool SdlAudioDevice::load(const PcmFormat& format, const QByteArray& samples) {
  if (device_ == 0) return false;
  // Refused now rather than left silent: the caller learns that the sound is not one we play.
  const PcmSound sound{format, samples};
  int bytes = 0;
  if (!conversionFor(*sdl_, sound, bytes)) return false;
  return loadFrom([sound] { return std::optional<PcmSound>(sound); });
}

bool SdlAudioDevice::loadFrom(const SoundReader& read) {
  if (device_ == 0) return false;
  const uint64_t generation = startLoad();
  converter_ = std::thread([this, read, generation] {
    Converted done{generation, {}};
    int bytes = 0;
    if (const std::optional<PcmSound> sound = read())
      if (const std::optional<SDL_AudioCVT> cvt = conversionFor(*sdl_, *sound, bytes))
        done.samples = convertSamples(*sdl_, *cvt, sound->samples, bytes);
    const std::lock_guard<std::mutex> lock(convertedMutex_);
    converted_ = std::move(done);
  });
  return true;
}

void SdlAudioDevice::takeConverted() {
  std::unique_lock<std::mutex> lock(convertedMutex_, std::try_to_lock);
  if (!lock.owns_lock() || !converted_) return;
  if (converted_->generation == generation_) {
    buffer_ = std::move(converted_->samples);
    position_ = 0;
    converting_ = false;
  }
  converted_.reset();
}

void SdlAudioDevice::release() {
  if (device_ == 0) return;
  std::vector<int16_t> old;
  {
    Hold hold(*this);
    old.swap(buffer_);
    position_ = 0;
    playing_ = false;
    ++generation_;  // a conversion still running is for nothing now
    converting_ = false;
  }
}

void SdlAudioDevice::play(bool looping) {
  if (device_ == 0) return;
  Hold hold(*this);
  if (buffer_.empty() && !converting_) return;
  if (position_ >= buffer_.size()) position_ = 0;
  looping_ = looping;
  playing_ = true;
}

void SdlAudioDevice::stop() {
  if (device_ == 0) return;
  Hold hold(*this);
  playing_ = false;
  position_ = 0;
}

void SdlAudioDevice::setAttenuation(int hundredthsOfDb) {
  if (device_ == 0) return;
  Hold hold(*this);
  gain_ = static_cast<float>(attenuationGain(std::min(hundredthsOfDb, 0)));
}

bool SdlAudioDevice::isPlaying() const {
  if (device_ == 0) return false;
  Hold hold(*this);
  return playing_;
}

SdlAudioDevice::Hold::Hold(const SdlAudioDevice& d) : sdl_(d.sdl_), device_(d.device_) {
  if (device_ != 0) sdl_->LockAudioDevice(device_);
}

SdlAudioDevice::Hold::~Hold() {
  if (device_ != 0) sdl_->UnlockAudioDevice(device_);
}

// Runs on SDL's audio thread, with the device held.
void SdlAudioDevice::fill(void* self, Uint8* stream, int len) {
  static_cast<SdlAudioDevice*>(self)->fillFrames(reinterpret_cast<int16_t*>(stream),
                                                 len / static_cast<int>(sizeof(int16_t)));
}

void SdlAudioDevice::fillFrames(int16_t* out, int samples) {
  if (converting_) takeConverted();
  int written = 0;
  // Until its conversion is done, a sound played is silence.
  while (playing_ && !converting_ && written < samples) {
    if (position_ >= buffer_.size()) {
      if (!looping_ || buffer_.empty()) {
        playing_ = false;
        position_ = 0;
        break;
      }
      position_ = 0;
    }
    const size_t n = std::min<size_t>(buffer_.size() - position_, samples - written);
    for (size_t i = 0; i < n; ++i) {
      const float v = std::nearbyint(buffer_[position_ + i] * gain_);
      out[written + i] = static_cast<int16_t>(std::clamp(v, -32768.0f, 32767.0f));
    }
    position_ += n;
    written += static_cast<int>(n);
  }
  std::fill(out + written, out + samples, int16_t{0});
}

}  // namespace zq
