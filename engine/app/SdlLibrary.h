#pragma once
#include <SDL.h>

namespace ink {

// Every SDL function the engine calls. SDL is opened when one is first needed rather than at start:
// it brings some fifty libraries (X11, Wayland, PulseAudio, ...), and tools that never open a window,
// a renderer or a sound device, such as the level tool's simulate, would load them all for nothing.
#define INK_SDL_FUNCTIONS(X)                                                                                     \
  X(SDL_AllocRW) X(SDL_BuildAudioCVT) X(SDL_ConvertAudio) X(SDL_ConvertSurfaceFormat)                            \
  X(SDL_CreateRGBSurfaceWithFormat) X(SDL_CreateRGBSurfaceWithFormatFrom) X(SDL_CreateRenderer)                  \
  X(SDL_CreateSoftwareRenderer) X(SDL_CreateTexture) X(SDL_CreateWindow) X(SDL_Delay) X(SDL_DestroyRenderer)     \
  X(SDL_DestroyTexture) X(SDL_DestroyWindow) X(SDL_FreeRW) X(SDL_FreeSurface) X(SDL_GetCurrentDisplayMode)       \
  X(SDL_GetCurrentVideoDriver) X(SDL_GetError) X(SDL_GetPerformanceCounter) X(SDL_GetPerformanceFrequency)       \
  X(SDL_GetRendererInfo) X(SDL_GetRendererOutputSize) X(SDL_GetTicks) X(SDL_GetWindowDisplayIndex)               \
  X(SDL_GetWindowFlags) X(SDL_GetWindowSize) X(SDL_InitSubSystem) X(SDL_LockSurface) X(SDL_PollEvent)            \
  X(SDL_QuitSubSystem) X(SDL_RenderClear) X(SDL_RenderCopy) X(SDL_RenderFlush) X(SDL_RenderGeometry)             \
  X(SDL_RenderPresent) X(SDL_RenderReadPixels) X(SDL_RenderSetClipRect) X(SDL_RenderSetScale)                    \
  X(SDL_SetHint) X(SDL_SetRenderDrawBlendMode) X(SDL_SetRenderDrawColor) X(SDL_SetRenderTarget)                  \
  X(SDL_SetTextureAlphaMod) X(SDL_SetTextureBlendMode) X(SDL_SetTextureColorMod) X(SDL_SetTextureScaleMode)      \
  X(SDL_UnlockSurface) X(SDL_UpdateTexture)

struct SdlApi {
#define INK_SDL_MEMBER(name) decltype(&::name) name = nullptr;
  INK_SDL_FUNCTIONS(INK_SDL_MEMBER)
#undef INK_SDL_MEMBER
  /// False (logged once) when SDL cannot be opened or lacks a function: nothing of it may be called then.
  bool ok = false;
};

/// SDL's functions, bound at the first call of this.
const SdlApi& sdl();

}  // namespace ink
