#include "platform/platform.h"

namespace platform {
uintptr_t PackWheelParam(int delta, unsigned buttonState) {
  return (static_cast<uintptr_t>(static_cast<uint16_t>(delta)) << 16) | (buttonState & 0xFFFFu);
}
intptr_t PackSizeParam(int width, int height) {
  return static_cast<intptr_t>((static_cast<uint32_t>(height & 0xFFFF) << 16) |
                               static_cast<uint32_t>(width & 0xFFFF));
}
int VirtualKeyFromSdlKey(int32_t) { return 0; }
bool PeekMessage(Message*) { return false; }
void PostQuitMessage(int) {}
void PostMessage(const Message&) {}
void InstallTerminationHandler() {}
bool ShowMessageBox(const char*, const char*, BoxButtons, BoxIcon) { return true; }
void SetMessageBoxHook(MessageBoxHook) {}
namespace {
std::vector<std::string> played;
}
void PlaySound(const char* path) { played.emplace_back(path ? path : ""); }
const std::vector<std::string>& PlayedSounds() { return played; }
void ClearPlayedSounds() { played.clear(); }
bool BuildBitmapFont(int, int, int, unsigned) { return false; }
}  // namespace platform
