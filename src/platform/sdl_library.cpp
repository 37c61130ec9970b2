/*
 * Looks up SDL2's audio functions at run time and hands them out as one table. The first
 * sdlAudio() call does the loading; later calls get the same table, or null again if the library
 * or a function was missing.
 */
#include "platform/sdl_library.h"

#include <dlfcn.h>

namespace zq {
namespace {

constexpr char kLibrary[] = "libSDL2-2.0.so.0";

template <typename F>
bool find(void* library, const char* name, F& f) {
  // F is deduced from the table's field, which gives dlsym's untyped address the right signature.
  f = reinterpret_cast<F>(dlsym(library, name));
  return f != nullptr;
}

bool load(SdlAudioApi& api) {
  // Never closed: SDL's threads may run until the program ends.
  void* library = dlopen(kLibrary, RTLD_NOW | RTLD_LOCAL);
  if (!library) return false;
  // Stops at the first missing name, leaving later fields null, so the table is usable only on
  // true.
  return find(library, "SDL_SetHint", api.SetHint) &&
         find(library, "SDL_InitSubSystem", api.InitSubSystem) &&
         find(library, "SDL_QuitSubSystem", api.QuitSubSystem) &&
         find(library, "SDL_OpenAudioDevice", api.OpenAudioDevice) &&
         find(library, "SDL_CloseAudioDevice", api.CloseAudioDevice) &&
         find(library, "SDL_PauseAudioDevice", api.PauseAudioDevice) &&
         find(library, "SDL_LockAudioDevice", api.LockAudioDevice) &&
         find(library, "SDL_UnlockAudioDevice", api.UnlockAudioDevice) &&
         find(library, "SDL_BuildAudioCVT", api.BuildAudioCVT) &&
         find(library, "SDL_ConvertAudio", api.ConvertAudio);
}

}  // namespace

const SdlAudioApi* sdlAudio() {
  static SdlAudioApi api{};
  static const bool loaded = load(api);
  return loaded ? &api : nullptr;
}

}  // namespace zq
