// soundgen: synthesizes the effect sounds and the background music of the sound table into a
// music folder: 44100 Hz, 16-bit, mono wave files. Every sound is made from a fixed random seed,
// so each build writes the same files.
//
//   soundgen <music folder>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <random>
#include <vector>

#include "common/voice_file.h"
#include "common/wave_file.h"

namespace {

constexpr int kRate = 44100;
constexpr double kTau = 2 * std::numbers::pi;

using Track = std::vector<double>;  // samples in -1..1

Track silence(double seconds) { return Track(static_cast<size_t>(seconds * kRate), 0.0); }

// Adds `sound` into `track` from `at` seconds on, scaled by `gain`.
void mix(Track& track, const Track& sound, double at, double gain = 1.0) {
  const size_t start = static_cast<size_t>(at * kRate);
  if (track.size() < start + sound.size()) track.resize(start + sound.size(), 0.0);
  for (size_t i = 0; i < sound.size(); ++i) track[start + i] += sound[i] * gain;
}

// A damped sine: the ring of a hard small body.
Track ring(double freq, double seconds, double decay) {
  Track t = silence(seconds);
  for (size_t i = 0; i < t.size(); ++i) {
    const double s = static_cast<double>(i) / kRate;
    t[i] = std::sin(kTau * freq * s) * std::exp(-decay * s);
  }
  return t;
}

// A burst of noise with a fast decay: the contact of two hard surfaces.
Track tap(std::mt19937& rng, double seconds, double decay) {
  std::uniform_real_distribution<double> noise(-1.0, 1.0);
  Track t = silence(seconds);
  double low = 0;
  for (size_t i = 0; i < t.size(); ++i) {
    const double s = static_cast<double>(i) / kRate;
    low = 0.6 * low + 0.4 * noise(rng);  // takes the hiss off the top
    t[i] = low * std::exp(-decay * s);
  }
  return t;
}

// A plastic tile knocking on wood: a click and two short resonances.
Track tileClack(std::mt19937& rng, double pitch = 1.0) {
  Track t = tap(rng, 0.09, 90);
  mix(t, ring(2350 * pitch, 0.09, 70), 0, 0.45);
  mix(t, ring(1180 * pitch, 0.12, 45), 0, 0.35);
  mix(t, ring(420 * pitch, 0.12, 40), 0, 0.25);
  return t;
}

// A plucked note with a soft attack (the music).
Track pluck(double freq, double seconds) {
  Track t = silence(seconds);
  for (size_t i = 0; i < t.size(); ++i) {
    const double s = static_cast<double>(i) / kRate;
    const double env = std::min(1.0, s / 0.012) * std::exp(-3.2 * s);
    t[i] = env * (std::sin(kTau * freq * s) + 0.35 * std::sin(kTau * 2 * freq * s) +
                  0.12 * std::sin(kTau * 3 * freq * s));
  }
  return t;
}

// Scales the track so that its loudest sample reaches `peak`, fades its ends and writes it.
bool write(const QString& folder, const char* name, Track track, double peak, double fade = 0.004) {
  double top = 0;
  for (double v : track) top = std::max(top, std::abs(v));
  const double scale = top > 0 ? peak / top : 0;
  const size_t fadeLen = std::min(track.size() / 2, static_cast<size_t>(fade * kRate));
  std::vector<int16_t> pcm(track.size());
  for (size_t i = 0; i < track.size(); ++i) {
    double v = track[i] * scale;
    if (i < fadeLen) v *= static_cast<double>(i) / fadeLen;
    if (track.size() - i <= fadeLen) v *= static_cast<double>(track.size() - i - 1) / fadeLen;
    pcm[i] = static_cast<int16_t>(std::lround(std::clamp(v, -1.0, 1.0) * 32767));
  }
  QFile f(folder + QLatin1Char('/') + QLatin1String(name));
  const QByteArray bytes =
      zq::MakeWaveFile(kRate, 1, pcm.data(), static_cast<qsizetype>(pcm.size()));
  return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// dapai.wav: one tile put down hard.
Track discard(std::mt19937& rng) {
  Track t = silence(0.2);
  mix(t, tileClack(rng, 1.0), 0.0);
  mix(t, tileClack(rng, 1.02), 0.035, 0.25);  // a small bounce
  return t;
}

// qupai.wav: a batch of tiles taken from the wall and stood up.
Track takeTiles(std::mt19937& rng) {
  Track t = silence(0.3);
  const double at[] = {0.0, 0.045, 0.085, 0.12};
  for (int i = 0; i < 4; ++i) mix(t, tileClack(rng, 1.15 + 0.03 * i), at[i], 0.55 + 0.1 * (i == 3));
  return t;
}

// xipai.wav: tiles shuffled and pushed into walls: many clacks over a rustle.
Track shuffle(std::mt19937& rng) {
  Track t = silence(1.6);
  std::uniform_real_distribution<double> when(0.0, 1.45), pitch(0.8, 1.35), gain(0.25, 0.8);
  for (int i = 0; i < 70; ++i) mix(t, tileClack(rng, pitch(rng)), when(rng), gain(rng));
  Track rustle = tap(rng, 1.5, 0.4);
  mix(t, rustle, 0.0, 0.35);
  return t;
}

// zhise.wav: two dice thrown: bounces that come closer together and fade.
Track dice(std::mt19937& rng) {
  Track t = silence(0.9);
  std::uniform_real_distribution<double> jitter(-0.012, 0.012);
  for (int die = 0; die < 2; ++die) {
    double at = 0.01 + 0.025 * die, gap = 0.16, level = 1.0;
    for (int bounce = 0; bounce < 7; ++bounce) {
      Track hit = tap(rng, 0.05, 120);
      mix(hit, ring(1650 + 300 * die, 0.06, 80), 0, 0.6);
      mix(hit, ring(780 + 90 * die, 0.08, 60), 0, 0.4);
      mix(t, hit, at, level);
      at += gap + jitter(rng);
      gap *= 0.7;
      level *= 0.72;
    }
  }
  return t;
}

// tishi.wav: a short, soft two-tone beep for the last seconds of a turn.
Track warning() {
  Track t = silence(0.16);
  for (size_t i = 0; i < t.size(); ++i) {
    const double s = static_cast<double>(i) / kRate;
    const double env = std::min(1.0, s / 0.005) * std::exp(-14 * s);
    t[i] = env * (std::sin(kTau * 1320 * s) + 0.3 * std::sin(kTau * 2640 * s));
  }
  return t;
}

// majiang.wav: a calm pentatonic tune of 16 bars over a bass line; it loops without a seam
// because every note has died away before the end.
Track music() {
  // Degrees of the G major pentatonic scale, one beat each; 0 is a rest.
  const int melody[] = {5, 6, 8, 6, 5, 3, 2, 3, 5, 0, 3, 2, 1, 2, 3, 0,  //
                        5, 6, 8, 9, 8, 6, 5, 6, 8, 6, 5, 3, 2, 0, 0, 0,  //
                        3, 5, 6, 5, 3, 2, 1, 2, 3, 5, 3, 2, 1, 0, 0, 0,  //
                        8, 9, 8, 6, 5, 6, 5, 3, 2, 3, 5, 3, 2, 1, 0, 0};
  const int bass[] = {1, 1, 5, 5, 6, 6, 5, 5, 4, 4, 1, 1, 5, 5, 1, 1};  // one per two bars
  const double scale[] = {0, 196.0, 220.0, 246.94, 293.66, 329.63, 392.0, 440.0, 493.88, 587.33};
  const double beat = 0.42;
  const int beats = static_cast<int>(std::size(melody));
  Track t = silence(beats * beat + 0.05);
  for (int i = 0; i < beats; ++i)
    if (melody[i] != 0) mix(t, pluck(scale[melody[i]] * 2, 1.1), i * beat, 0.5);
  const double bassNotes[] = {0, 98.0, 110.0, 123.47, 130.81, 146.83, 164.81};
  for (int i = 0; i < 16 && i * 4 * beat < beats * beat; ++i) {
    mix(t, pluck(bassNotes[bass[i]], 1.6), i * 4 * beat, 0.45);
    mix(t, pluck(bassNotes[bass[i]] * 1.5, 1.2), (i * 4 + 2) * beat, 0.25);
  }
  // Notes ringing past the end are folded back onto the start, so the loop has no seam.
  const size_t length = static_cast<size_t>(beats * beat * kRate);
  for (size_t i = length; i < t.size(); ++i) t[i - length] += t[i];
  t.resize(length);
  return t;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: soundgen <music folder>\n");
    return 2;
  }
  const QString folder = QString::fromLocal8Bit(argv[1]);
  if (!QDir().mkpath(folder)) {
    std::fprintf(stderr, "soundgen: cannot make %s\n", argv[1]);
    return 1;
  }
  std::mt19937 rng(20240611);
  using namespace zq;
  const bool ok = write(folder, kSoundFileNames[Sound_Music], music(), 0.5, 0.0) &&
                  write(folder, kSoundFileNames[Sound_DaPai], discard(rng), 0.9) &&
                  write(folder, kSoundFileNames[Sound_QuPai], takeTiles(rng), 0.8) &&
                  write(folder, kSoundFileNames[Sound_XiPai], shuffle(rng), 0.8, 0.05) &&
                  write(folder, kSoundFileNames[Sound_ZhiSe], dice(rng), 0.85) &&
                  write(folder, kSoundFileNames[Sound_TiShi], warning(), 0.6);
  if (!ok) {
    std::fprintf(stderr, "soundgen: cannot write into %s\n", argv[1]);
    return 1;
  }
  return 0;
}
