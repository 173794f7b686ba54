#include "platform/platform.h"
namespace platform {
bool BuildBitmapFont(int, int, int, unsigned) { return false; }
}  // namespace platform
