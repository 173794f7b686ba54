// The determinism runs' hash: the game's whole state, every part in order,
// plus the sounds started during the frame.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "app/state_hash.h"

namespace determinism {

inline uint64_t WorldHash(const std::vector<std::string>& soundsThisFrame) {
  StateHasher h;
  for (int32_t p = 0; p < kStatePartCount; ++p) HashStatePart(static_cast<StatePart>(p), h);
  h.Int(static_cast<int64_t>(soundsThisFrame.size()));
  for (const std::string& s : soundsThisFrame) h.Text(s);
  return h.value();
}

}  // namespace determinism
