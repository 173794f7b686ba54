// The determinism runs' hash: the game's whole state, every part in order
// (the last part holds the sounds the frame started).
#pragma once
#include <cstdint>

#include "sim/state_hash.h"

namespace determinism {

inline uint64_t WorldHash() {
  StateHasher h;
  for (int32_t p = 0; p < kStatePartCount; ++p) HashStatePart(static_cast<StatePart>(p), h);
  return h.value();
}

}  // namespace determinism
