// The test seam of the message boxes: it sees exactly what was asked and
// answers Yes/No questions; OK boxes always come back true.
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "platform/message_box.h"

namespace {

// One record per call the hook receives, holding its four arguments; text and caption are kept as
// strings, so a null pointer passed to ShowMessageBox shows up here as an empty string.
struct SeenBox {
  std::string text;
  std::string caption;
  platform::BoxButtons buttons;
  platform::BoxIcon icon;
};

// Each test gets a fresh hook and an empty record list, and the hook is removed afterwards so no
// later test sees it.
class PlatformMessageBox : public ::testing::Test {
 protected:
  void SetUp() override {
    // The hook returns whatever answer holds at call time, so a test sets answer before the call
    // whose result it checks.
    platform::SetMessageBoxHook([this](const std::string& text, const std::string& caption,
                                       platform::BoxButtons buttons, platform::BoxIcon icon) {
      seen.push_back({text, caption, buttons, icon});
      return answer;
    });
  }
  // The lambda captures this, so it must be cleared before the fixture is destroyed or a later box
  // would reach a dead object.
  void TearDown() override { platform::SetMessageBoxHook(nullptr); }

  std::vector<SeenBox> seen;
  bool answer = false;
};

TEST_F(PlatformMessageBox, HookSeesTextCaptionButtonsAndIcon) {
  answer = true;
  EXPECT_TRUE(platform::ShowMessageBox("Line one\nLine two", "Pane GL",
                                       platform::BoxButtons::YesNo,
                                       platform::BoxIcon::Exclamation));
  answer = false;
  EXPECT_FALSE(platform::ShowMessageBox("Program Will Now Close.", "ERROR",
                                        platform::BoxButtons::YesNo, platform::BoxIcon::Stop));
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].text, "Line one\nLine two");
  EXPECT_EQ(seen[0].caption, "Pane GL");
  EXPECT_EQ(seen[0].buttons, platform::BoxButtons::YesNo);
  EXPECT_EQ(seen[0].icon, platform::BoxIcon::Exclamation);
  EXPECT_EQ(seen[1].caption, "ERROR");
  EXPECT_EQ(seen[1].icon, platform::BoxIcon::Stop);
}

// The hook is still called and recorded for an Ok box, but its false answer does not become the
// result.
TEST_F(PlatformMessageBox, OkBoxIsTrueWhateverTheHookSays) {
  answer = false;
  EXPECT_TRUE(platform::ShowMessageBox("Done", "SHUTDOWN ERROR", platform::BoxButtons::Ok,
                                       platform::BoxIcon::Information));
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].buttons, platform::BoxButtons::Ok);
  EXPECT_EQ(seen[0].icon, platform::BoxIcon::Information);
}

TEST_F(PlatformMessageBox, NullTextsReachTheHookAsEmpty) {
  platform::ShowMessageBox(nullptr, nullptr, platform::BoxButtons::Ok, platform::BoxIcon::Stop);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].text, "");
  EXPECT_EQ(seen[0].caption, "");
}

}  // namespace
