#include "platform/platform.h"
namespace platform {
namespace {
std::vector<std::string> played;
}
void PlaySound(const char* path) { played.emplace_back(path ? path : ""); }
const std::vector<std::string>& PlayedSounds() { return played; }
void ClearPlayedSounds() { played.clear(); }
}  // namespace platform
