/*
 * Wraps SDL's high-resolution counter and delay; Seconds divides the raw count by its frequency,
 * which is in counts per second.
 */
#include "platform/clock.h"

#include <SDL.h>

namespace platform {

uint64_t PerformanceCounter() { return SDL_GetPerformanceCounter(); }
uint64_t PerformanceFrequency() { return SDL_GetPerformanceFrequency(); }


double Seconds() {
  return static_cast<double>(SDL_GetPerformanceCounter()) /
         static_cast<double>(SDL_GetPerformanceFrequency());
}

void Sleep(uint32_t milliseconds) { SDL_Delay(milliseconds); }

}  // namespace platform
