#pragma once
// Reading wave files: RIFF/WAVE with uncompressed PCM, 8 or 16 bits, mono or stereo. Anything
// else (compressed formats, other sample sizes, more channels, damaged chunks) is refused.
#include <QByteArray>
#include <optional>

#include "platform/audio_device.h"

namespace zq {

using WaveSound = PcmSound;

// Files larger than this are not read as sounds.
inline constexpr qsizetype kMaxWaveFileBytes = 64 * 1024 * 1024;

// The sound of a wave file's bytes, or nothing when the file is not one we play. A data chunk
// cut short by the end of the file keeps the frames that are there.
std::optional<WaveSound> ReadWaveFile(const QByteArray& bytes);

// A 16-bit PCM wave file of these interleaved samples (for the tools that make the sounds and
// for tests).
QByteArray MakeWaveFile(int rate, int channels, const int16_t* samples, qsizetype count);

}  // namespace zq
