/*
 * Maps each Action to its settings word and default key, and converts between key codes and the
 * names written in settings. KeyFromName reads single letters and digits, F1 to F24 except F10,
 * and a table of named keys without regard to case; KeyName writes the reverse, using a key's
 * first name in the table. BindKey and BindableKey both go through KeyFromName, so only keys with
 * a readable name can be bound.
 */
#include "core/bindings.h"

#include <cctype>

#include "platform/messages.h"

namespace {

struct ActionInfo {
  const char* setting;
  int32_t key;
};

// In the order of Action.
constexpr ActionInfo kActions[kActionCount] = {
    {"KeyForward", 'W'},          {"KeyBackward", 'S'},  {"KeyLeft", 'A'},
    {"KeyRight", 'D'},            {"KeyFire", platform::VkSpace},
    {"KeyTurretToggle", 'Q'},     {"KeyNextShip", platform::VkOemPeriod},
    {"KeyPreviousShip", platform::VkOemComma},  {"KeyPause", 'P'},
    {"KeyNewGame", platform::VkF1 + 1},          {"KeyScreenshot", platform::VkF1 + 11},
    {"KeyQuickSave", platform::VkF1 + 4},        {"KeyQuickLoad", platform::VkF1 + 8},
};

// Evaluated at compile time; DefaultKeyBindings returns the same array.
constexpr KeyBindings DefaultBindings() {
  KeyBindings keys{};
  for (int i = 0; i < kActionCount; ++i) keys[i] = kActions[i].key;
  return keys;
}

struct KeyNameEntry {
  const char* name;
  int32_t key;
};

// The first name of a key is the one shown; the others are read too.
constexpr KeyNameEntry kNamedKeys[] = {
    {"Space", platform::VkSpace}, {"Enter", platform::VkReturn}, {"Return", platform::VkReturn},
    {"Tab", platform::VkTab}, {"Backspace", platform::VkBack}, {"Shift", platform::VkShift},
    {"Ctrl", platform::VkControl}, {"Control", platform::VkControl},
    {"Pause", platform::VkPause}, {"CapsLock", platform::VkCapital},
    {"PrintScreen", 0x2C}, {"ScrollLock", 0x91}, {"NumLock", 0x90},
    {"PageUp", platform::VkPrior}, {"PageDown", platform::VkNext}, {"End", platform::VkEnd},
    {"Home", platform::VkHome}, {"Left", platform::VkLeft}, {"Up", platform::VkUp},
    {"Right", platform::VkRight}, {"Down", platform::VkDown}, {"Insert", platform::VkInsert},
    {"Delete", platform::VkDelete},
    {",", platform::VkOemComma}, {"Comma", platform::VkOemComma},
    {".", platform::VkOemPeriod}, {"Period", platform::VkOemPeriod},
    {";", 0xBA}, {"Semicolon", 0xBA}, {"=", 0xBB}, {"Equals", 0xBB},
    {"-", 0xBD}, {"Minus", 0xBD}, {"/", 0xBF}, {"Slash", 0xBF},
    {"`", 0xC0}, {"Backquote", 0xC0}, {"[", 0xDB}, {"LeftBracket", 0xDB},
    {"\\", 0xDC}, {"Backslash", 0xDC}, {"]", 0xDD}, {"RightBracket", 0xDD},
    {"'", 0xDE}, {"Quote", 0xDE},
    {"Numpad0", platform::VkNumpad0}, {"Numpad1", platform::VkNumpad0 + 1},
    {"Numpad2", platform::VkNumpad0 + 2}, {"Numpad3", platform::VkNumpad0 + 3},
    {"Numpad4", platform::VkNumpad0 + 4}, {"Numpad5", platform::VkNumpad0 + 5},
    {"Numpad6", platform::VkNumpad0 + 6}, {"Numpad7", platform::VkNumpad0 + 7},
    {"Numpad8", platform::VkNumpad0 + 8}, {"Numpad9", platform::VkNumpad0 + 9},
};

bool SameName(const std::string& a, const char* b) {
  size_t i = 0;
  for (; i < a.size() && b[i]; ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  }
  // The whole of both names must match, ignoring case: "space" matches "Space", "Spac" does not.
  return i == a.size() && b[i] == '\0';
}

}  // namespace

const char* ActionSettingName(Action action) { return kActions[static_cast<int>(action)].setting; }
int32_t DefaultKey(Action action) { return kActions[static_cast<int>(action)].key; }

KeyBindings DefaultKeyBindings() { return DefaultBindings(); }

int32_t KeyFromName(const std::string& name) {
  if (name.size() == 1) {
    // A lone letter is uppercased, so "w" reads as 'W'; any other single character falls through
    // to the table.
    const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return c;
  }
  if (name.size() >= 2 && name.size() <= 3 && (name[0] == 'F' || name[0] == 'f')) {
    int n = 0;
    for (size_t i = 1; i < name.size(); ++i) {
      if (!std::isdigit(static_cast<unsigned char>(name[i]))) return 0;
      n = n * 10 + (name[i] - '0');
    }
    // F10 belongs to the system's menu handling and never reaches the game.
    if (n < 1 || n > 24 || n == 10 || name[1] == '0') return 0;
    return platform::VkF1 + n - 1;
  }
  for (const KeyNameEntry& k : kNamedKeys)
    if (SameName(name, k.name)) return k.key;
  return 0;
}

std::string KeyName(int32_t key) {
  if ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9'))
    return std::string(1, static_cast<char>(key));
  // F10 still gets the name "F10" here even though KeyFromName refuses it.
  if (key >= platform::VkF1 && key < platform::VkF1 + 24)
    return "F" + std::to_string(key - platform::VkF1 + 1);
  for (const KeyNameEntry& k : kNamedKeys)
    if (k.key == key) return k.name;
  // Unknown codes get "?", which no name reads back.
  return "?";
}

int ActionFromSetting(const std::string& word) {
  // An exact, case-sensitive match on the settings word; -1 when none matches.
  for (int i = 0; i < kActionCount; ++i)
    if (word == kActions[i].setting) return i;
  return -1;
}

void BindKey(KeyBindings& keyBindings, int action, const std::string& keyName) {
  if (action < 0 || action >= kActionCount) return;
  const int32_t key = KeyFromName(keyName);
  // An out-of-range action or an unreadable name leaves the binding unchanged.
  if (key != 0) keyBindings[action] = key;
}

// A round trip through the name: 'W' gives "W" and back, while F10 and unnamed keys read back as 0
// and are refused.
bool BindableKey(int32_t key) { return key != 0 && KeyFromName(KeyName(key)) == key; }
