// Feeds arbitrary bytes to the settings reader, from memory.
#include <cstdint>
#include <sstream>
#include <string>

#include "core/settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  Settings settings;
  ReadSettingsFrom(settings, in);
  return 0;
}
