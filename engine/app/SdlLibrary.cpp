#include "engine/app/SdlLibrary.h"

#include "engine/app/SharedLibrary.h"

namespace ink {

const SdlApi& sdl() {
  static const SdlApi api = [] {
    SdlApi a;
#ifdef __ANDROID__
    // The app's Java side loads SDL before any native code runs: bind to it directly.
#define INK_SDL_BIND(name) a.name = &::name;
    INK_SDL_FUNCTIONS(INK_SDL_BIND)
#undef INK_SDL_BIND
    a.ok = true;
#else
    SharedLibrary lib("libSDL2-2.0.so.0", "no window, renderer or sound device can be opened");
    a.ok = lib.loaded();
#define INK_SDL_BIND(name) a.ok = a.ok && lib.bind(a.name, #name);
    INK_SDL_FUNCTIONS(INK_SDL_BIND)
#undef INK_SDL_BIND
#endif
    return a;
  }();
  return api;
}

}  // namespace ink
