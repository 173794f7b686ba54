// A real box on the test screen, answered from the keyboard the way the
// end-to-end tests answer it: Return takes Yes, Escape takes No.
#include <SDL.h>
#include <cstdlib>
#include <string>

#include "platform/message_box.h"
#include "platform/window.h"
#include "tests/render/gl_fixture.h"

namespace {

// Waits (bounded) in the background for a window with the caption, found
// through xwininfo the way the end-to-end tests find it, then sends it one key.
void AnswerInBackground(const std::string& caption, const std::string& key) {
  const std::string command =
      "(for i in $(seq 1 100); do "
      "w=$(xwininfo -root -tree 2>/dev/null | grep -F '\"" + caption + "\": (' | awk '{print $1}' | head -n1); "
      "if [ -n \"$w\" ]; then sleep 0.2; xdotool key --window \"$w\" " + key + "; exit 0; fi; "
      "sleep 0.1; done) >/dev/null 2>&1 &";
  ASSERT_EQ(std::system(command.c_str()), 0);
}

class PlatformMessageBoxOnScreen : public GlTest {
 protected:
  void SetUp() override {
    GlTest::SetUp();
    // scripts/install-deps installs it; without it the boxes cannot be answered.
    ASSERT_EQ(std::system("command -v xdotool >/dev/null 2>&1"), 0) << "xdotool is missing";
  }
};

TEST_F(PlatformMessageBoxOnScreen, ReturnAnswersYes) {
  AnswerInBackground("Box Return", "Return");
  EXPECT_TRUE(platform::ShowMessageBox("Use windowed mode?", "Box Return",
                                       platform::BoxButtons::YesNo,
                                       platform::BoxIcon::Exclamation));
}

TEST_F(PlatformMessageBoxOnScreen, EscapeAnswersNo) {
  AnswerInBackground("Box Escape", "Escape");
  EXPECT_FALSE(platform::ShowMessageBox("Use windowed mode?", "Box Escape",
                                        platform::BoxButtons::YesNo,
                                        platform::BoxIcon::Exclamation));
}

TEST_F(PlatformMessageBoxOnScreen, PointerIsShownOnlyWhileTheBoxIsUp) {
  platform::ShowCursor(false);
  AnswerInBackground("Box Ok", "Return");
  EXPECT_TRUE(platform::ShowMessageBox("Done.", "Box Ok", platform::BoxButtons::Ok,
                                       platform::BoxIcon::Information));
  EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);
  platform::ShowCursor(true);
}

}  // namespace
