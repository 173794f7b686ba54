#include "platform/platform.h"
namespace platform {
bool ShowMessageBox(const char*, const char*, BoxButtons, BoxIcon) { return true; }
void SetMessageBoxHook(MessageBoxHook) {}
}  // namespace platform
