#pragma once
// The sound table and the voice file rule: where the effect sounds and the players' spoken calls
// lie beside the program folder.
#include <QString>

#include "common/game_data.h"
#include "common/sound_player.h"

namespace zq {

// Sound ids: the indexes of SoundFile that are used.
enum SoundID : int {
  Sound_Music = 1,  // majiang.wav, background music, looped
  Sound_DaPai = 2,  // dapai.wav, a discard and another seat's claim
  Sound_QuPai = 3,  // qupai.wav, each dealt batch and the seat-wind draw
  Sound_XiPai = 4,  // xipai.wav, building the wall
  Sound_ZhiSe = 5,  // zhise.wav, throwing the dice
  Sound_TiShi = 6,  // tishi.wav, each countdown second below 6
};

// The sound table: file name of each SoundID 1..6 inside the music folder.
inline constexpr const char* kSoundFileNames[7] = {
    "", "majiang.wav", "dapai.wav", "qupai.wav", "xipai.wav", "zhise.wav", "tishi.wav"};

// The shared folders beside the program folder, with a trailing "/".
QString MusicFolder(const QString& programFolder);
QString DialectVoiceFolder(const QString& programFolder);   // ../common/tovek/
QString MandarinVoiceFolder(const QString& programFolder);  // ../common/mj/

// An effect sound, once, at full volume; nothing while sound is off.
void PlayEffectSound(SoundPlayer& player, const SoundState& sound, SoundID id);

// Fills SoundFile(1..6) and sets VoiceFolder to the dialect voices.
void InitSoundPath(SoundState& sound, const QString& programFolder);

// Suffixes of the voice files.
inline constexpr const char* kVoiceChow = "01.wav";
inline constexpr const char* kVoicePung = "02.wav";
inline constexpr const char* kVoiceKong = "03.wav";
inline constexpr const char* kVoiceWin = "04.wav";
inline constexpr const char* kVoiceWinWatched = "09.wav";  // the spectator display's win
// Discard of a tile: suit digit (1 honours, 2 bamboo, 8 characters, 4 dots) and face, e.g.
// "85.wav" for characters 5. Empty when the code is not a tile.
QString DiscardVoiceSuffix(PaiCode code);
// Voice phrase n (1-based) of the chat: "0203.wav", "0212.wav". Empty when n < 1.
QString PhraseVoiceSuffix(int n);

// The voice file of a player: VoiceFolder "v" udialect urole usex uage suffix, e.g.
// v27201385.wav. The dialect and role codes come from the server for some players, so only
// digits may enter the name: any other character (or an empty suffix) gives an empty name,
// which plays nothing.
QString VoiceFile(const SoundState& sound, const UserInfo& player, const QString& suffix);

}  // namespace zq
