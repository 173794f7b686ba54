// The frame-rate cap's arithmetic, and the two pacing settings as the
// settings file gives them.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "core/clock.h"
#include "core/settings.h"
#include "test_support.h"

namespace {

TEST(Pacing, AFrameWaitsOutTheRestOfItsShare) {
  struct Case {
    double frameSeconds;
    int32_t maxFps;
    double wait;
  };
  const Case cases[] = {
      {0.010, 0, 0},            // no cap
      {0.010, 50, 0.010},       // 20 ms a frame: 10 ms left
      {0.020, 50, 0},           // exactly its share
      {0.050, 50, 0},           // already late: no wait, no debt carried
      {0.0, 1, 1.0},
      {0.001, 1000, 0},
      {0.010, -5, 0},           // never from the file, but harmless
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(FrameWait(c.frameSeconds, c.maxFps), c.wait, 1e-12)
        << c.frameSeconds << " s at " << c.maxFps;
  }
}

TEST(Pacing, VsyncAndMaxFpsFromTheSettingsFile) {
  struct Case {
    const char* text;
    int32_t vsync;
    int32_t maxFps;
    bool debugAfter;  // whether reading went on past them
  };
  const Case cases[] = {
      {"", kVsyncDriverDefault, 0, false},
      {"Vsync 0\nMaxFps 60\nDebug 1\n", 0, 60, true},
      {"Vsync 1 Debug 1", 1, 0, true},
      {"MaxFps 0 Debug 1", kVsyncDriverDefault, 0, true},
      // A value that is not one of theirs is not taken, and the reading goes on.
      {"MaxFps -1\nDebug 1\n", kVsyncDriverDefault, 0, true},
      {"Vsync 2\nDebug 1\n", kVsyncDriverDefault, 0, true},
      {"MaxFps fast\nDebug 1\n", kVsyncDriverDefault, 0, true},
      {"MaxFps 99999999999 Debug 1", kVsyncDriverDefault, 0, true},
      {"MaxFps 2147483647 Debug 1", kVsyncDriverDefault, 2147483647, true},
      {"MaxFps 2147483648 Debug 1", kVsyncDriverDefault, 0, true},
  };
  TempDir dir;
  for (const Case& c : cases) {
    dir.Write("IronVeil.ini", c.text);
    Settings settings;  // the defaults
    ReadSettingsFrom(settings, dir.File("IronVeil.ini").c_str());
    EXPECT_EQ(settings.vsync, c.vsync) << c.text;
    EXPECT_EQ(settings.maxFps, c.maxFps) << c.text;
    EXPECT_EQ(settings.debugOverlay, c.debugAfter) << c.text;
  }
}

}  // namespace
