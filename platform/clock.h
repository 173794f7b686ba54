// The high-resolution counter and a coarse sleep.
#pragma once

#include <cstdint>

namespace platform {

uint64_t PerformanceCounter();
uint64_t PerformanceFrequency();
// The high-resolution counter in seconds (from an arbitrary origin).
double Seconds();
// Gives the processor away for about this many milliseconds.
void Sleep(uint32_t milliseconds);

}  // namespace platform
