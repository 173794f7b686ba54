// Which key does what: one key per action, rebindable in the settings file
// ("KeyForward W"). Keys are virtual-key numbers, named as on the keyboard.
#pragma once
#include <array>
#include <cstdint>
#include <string>

enum class Action : int {
  Forward, Backward, Left, Right, Fire, TurretToggle,
  NextShip, PreviousShip, Pause, NewGame, Screenshot, QuickSave, QuickLoad,
};
constexpr int kActionCount = 13;

using KeyBindings = std::array<int32_t, kActionCount>;
KeyBindings DefaultKeyBindings();

// The virtual key bound to an action.
inline int32_t KeyFor(const KeyBindings& keyBindings, Action action) {
  return keyBindings[static_cast<int>(action)];
}

// The settings-file word of an action ("KeyForward") and its default key.
const char* ActionSettingName(Action action);
int32_t DefaultKey(Action action);

// "W", "space", "F2", "PageUp", "." ... (any letter case) to a virtual key;
// 0 for a name no key has, and for keys the game never sees as keys (Alt,
// F10) or that are taken for good (Escape quits).
int32_t KeyFromName(const std::string& name);
// The name the legend and the README use ("W", "Space", "Up"); "?" for a
// number no name maps to.
std::string KeyName(int32_t key);
// A key a binding may hold: one with a name, and not a system key or Escape.
bool BindableKey(int32_t key);

// For the settings reader: the action a settings word names, or -1.
int ActionFromSetting(const std::string& word);
// Binds the named key to the action; a name no key has changes nothing.
void BindKey(KeyBindings& keyBindings, int action, const std::string& keyName);
