// Modal message boxes (OK, Yes/No) with a seam that lets tests answer them.
#pragma once

#include <functional>
#include <string>

namespace platform {

enum class BoxIcon { Exclamation, Stop, Information };
enum class BoxButtons { Ok, YesNo };
// Shows a modal box (the pointer is shown while it is up). For YesNo, true
// means Yes: Return answers Yes, Escape No. For Ok, the result is true.
// When no box can be shown at all, the default button (Yes) is the answer.
bool ShowMessageBox(const char* text, const char* caption, BoxButtons buttons, BoxIcon icon);
// Test seam: while set, boxes are not shown; the hook answers them.
using MessageBoxHook = std::function<bool(const std::string& text, const std::string& caption,
                                          BoxButtons buttons, BoxIcon icon)>;
void SetMessageBoxHook(MessageBoxHook hook);

}  // namespace platform
