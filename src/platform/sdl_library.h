#pragma once
// SDL2's audio functions, from the library loaded when the sound device is first opened rather
// than with the program: SDL2 brings some thirty libraries of its own (sound servers, codecs,
// display protocols) that a start would otherwise wait for before its first line runs.
#include <SDL2/SDL.h>

namespace zq {

struct SdlAudioApi {
  decltype(&SDL_SetHint) SetHint;
  decltype(&SDL_InitSubSystem) InitSubSystem;
  decltype(&SDL_QuitSubSystem) QuitSubSystem;
  decltype(&SDL_OpenAudioDevice) OpenAudioDevice;
  decltype(&SDL_CloseAudioDevice) CloseAudioDevice;
  decltype(&SDL_PauseAudioDevice) PauseAudioDevice;
  decltype(&SDL_LockAudioDevice) LockAudioDevice;
  decltype(&SDL_UnlockAudioDevice) UnlockAudioDevice;
  decltype(&SDL_BuildAudioCVT) BuildAudioCVT;
  decltype(&SDL_ConvertAudio) ConvertAudio;
};

// The functions, loaded on the first call (from any thread); nullptr when the library or one
// of them is missing, and the program then has no sound.
const SdlAudioApi* sdlAudio();

}  // namespace zq
