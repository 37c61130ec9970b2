/*
 * Builds the paths of effect sounds and spoken calls, and plays the effects. InitSoundPath must
 * fill the SoundState first, since PlayEffectSound takes its file and VoiceFile its folder from
 * there. The suffix functions return an empty text for input they cannot name, and VoiceFile
 * passes that on as an empty name.
 */
#include "common/voice_file.h"

#include <algorithm>

#include "common/tiles.h"

namespace zq {
namespace {

bool allDigits(const QString& s) {
  // An empty text passes too, so an empty dialect or role code just adds nothing to the file name.
  // Digits of other scripts fail.
  return std::all_of(s.begin(), s.end(),
                     [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
}

}  // namespace

QString MusicFolder(const QString& programFolder) {
  return programFolder + QStringLiteral("/../common/music/");
}
QString DialectVoiceFolder(const QString& programFolder) {
  return programFolder + QStringLiteral("/../common/tovek/");
}
QString MandarinVoiceFolder(const QString& programFolder) {
  return programFolder + QStringLiteral("/../common/mj/");
}

void PlayEffectSound(SoundPlayer& player, const SoundState& sound, SoundID id) {
  if (!sound.SoundOn) return;
  player.PlaySoundbyFile(sound.SoundFile[id], false);
  player.SetWavVolume(kFullVolume);
}

void InitSoundPath(SoundState& sound, const QString& programFolder) {
  // Entry 0 is not a sound id, so the loop starts at 1 and leaves it alone.
  for (int id = Sound_Music; id <= Sound_TiShi; ++id)
    sound.SoundFile[id] = MusicFolder(programFolder) + QLatin1String(kSoundFileNames[id]);
  sound.VoiceFolder = DialectVoiceFolder(programFolder);
}

QString DiscardVoiceSuffix(PaiCode code) {
  const int face = PM(code);
  int digit = 0;
  switch (HS(code)) {
    case 1:
      digit = 1;
      break;
    case 2:
      digit = 2;
      break;
    case 4:
      digit = 8;
      break;  // characters and dots exchange their suit digits
    case 8:
      digit = 4;
      break;
    default:
      return {};
  }
  // Honours have digit 1 and stop at face 7. Dots 5 (0x85) gives "45.wav", while honour face 8
  // gives an empty text.
  if (face < 1 || face > (digit == 1 ? 7 : 9)) return {};
  return QString::number(digit) + QString::number(face) + QStringLiteral(".wav");
}

QString PhraseVoiceSuffix(int n) {
  if (n < 1) return {};
  // The number is padded to two digits only: 3 gives "0203.wav" and 100 gives "02100.wav".
  return (n < 10 ? QStringLiteral("020") : QStringLiteral("02")) + QString::number(n) +
         QStringLiteral(".wav");
}

QString VoiceFile(const SoundState& sound, const UserInfo& player, const QString& suffix) {
  // Only the two text codes need the digit test; usex and uage go through QString::number.
  if (suffix.isEmpty() || !allDigits(player.udialect) || !allDigits(player.urole)) return {};
  return sound.VoiceFolder + QLatin1Char('v') + player.udialect + player.urole +
         QString::number(player.usex) + QString::number(player.uage) + suffix;
}

}  // namespace zq
