// Feeds arbitrary bytes to the settings reader as "IronVeil.ini".
#include <cstdint>
#include <cstdio>
#include <string>
#include <unistd.h>

#include "core/settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string path = "/tmp/ironveil-fuzz-settings-" + std::to_string(getpid()) + ".ini";
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return 0;
  std::fwrite(data, 1, size, f);
  std::fclose(f);
  ResetSettings();
  ReadSettingsFrom(path.c_str());
  return 0;
}
