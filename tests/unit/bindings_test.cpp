// Key bindings: the settings lines that rebind actions, the key names, and
// the keys the player's commands then listen to.
#include <gtest/gtest.h>
#include <map>
#include <string>

#include "app/reset.h"
#include "core/bindings.h"
#include "core/settings.h"
#include "platform/messages.h"
#include "test_support.h"
#include "tests/test_game.h"

namespace {

struct BindingCase {
  const char* name;
  std::string file;
  std::map<Action, int32_t> changed;  // every other action keeps its default
  // A setting after the bindings, to show the rest of the file is still read.
  bool windowed;
};

class BindingsFile : public ::testing::TestWithParam<BindingCase> {
 protected:
  void SetUp() override { ResetGameState(game); }
  void TearDown() override { ResetGameState(game); }
};

TEST_P(BindingsFile, BindsTheseKeys) {
  TempDir dir;
  dir.Write("IronVeil.ini", GetParam().file);
  ReadSettingsFrom(game.settings, dir.File("IronVeil.ini").c_str());
  for (int i = 0; i < kActionCount; ++i) {
    const Action a = static_cast<Action>(i);
    const auto it = GetParam().changed.find(a);
    const int32_t want = it == GetParam().changed.end() ? DefaultKey(a) : it->second;
    EXPECT_EQ(KeyFor(game.settings.keyBindings, a), want) << ActionSettingName(a);
  }
  EXPECT_EQ(game.settings.fullscreen, !GetParam().windowed);
}

using platform::VkF1;
INSTANTIATE_TEST_SUITE_P(
    Rules, BindingsFile,
    ::testing::Values(
        BindingCase{"Missing", "Fullscreen 0\n", {}, true},
        BindingCase{"Good",
                    "KeyForward Up\nKeyBackward down\nKeyLeft LEFT\nKeyRight Right\n"
                    "KeyFire Ctrl\nKeyTurretToggle e\nKeyNextShip ]\nKeyPreviousShip [\n"
                    "KeyPause F5\nKeyNewGame F9\nKeyScreenshot PrintScreen\nFullscreen 0\n",
                    {{Action::Forward, platform::VkUp},
                     {Action::Backward, platform::VkDown},
                     {Action::Left, platform::VkLeft},
                     {Action::Right, platform::VkRight},
                     {Action::Fire, platform::VkControl},
                     {Action::TurretToggle, 'E'},
                     {Action::NextShip, 0xDD},
                     {Action::PreviousShip, 0xDB},
                     {Action::Pause, VkF1 + 4},
                     {Action::NewGame, VkF1 + 8},
                     {Action::Screenshot, 0x2C}},
                    true},
        // Unknown key names, keys the game never gets (Alt, F10) and Escape
        // (it quits) leave the default; an unknown action is skipped alone.
        BindingCase{"Unknown",
                    "KeyForward Hyperspace\nKeyFire Alt\nKeyPause F10\nKeyNewGame F25\n"
                    "KeyLeft Escape\nKeyJump J\nKeyRight x\nFullscreen 0\n",
                    {{Action::Right, 'X'}},
                    true},
        BindingCase{"RepeatedLastWins", "KeyFire Space\nKeyFire Enter\nKeyFire Tab\n",
                    {{Action::Fire, platform::VkTab}},
                    false},
        BindingCase{"NameAtTheEnd", "Fullscreen 0\nKeyFire", {}, true},
        BindingCase{"InAComment", "// KeyFire Tab\nKeyPause 7\n", {{Action::Pause, '7'}}, false}),
    [](const auto& info) { return info.param.name; });

TEST(KeyNames, EveryNamedKeyReadsBackAsItself) {
  for (int32_t key = 1; key < 256; ++key) {
    const std::string name = KeyName(key);
    if (name == "?") continue;
    if (BindableKey(key)) EXPECT_EQ(KeyFromName(name), key) << name;
  }
  // The legend shows the defaults as it always did.
  EXPECT_EQ(KeyName(DefaultKey(Action::Forward)), "W");
  EXPECT_EQ(KeyName(DefaultKey(Action::Fire)), "Space");
  EXPECT_EQ(KeyName(DefaultKey(Action::NewGame)), "F2");
  EXPECT_EQ(KeyName(DefaultKey(Action::NextShip)), ".");
  EXPECT_FALSE(BindableKey(platform::VkEscape));
  EXPECT_FALSE(BindableKey(platform::VkF10));
  EXPECT_FALSE(BindableKey(0));
}

}  // namespace
