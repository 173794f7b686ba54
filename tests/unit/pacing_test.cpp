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
    bool vsync;
    int32_t maxFps;
    bool debugAfter;  // whether reading went on past them
  };
  const Case cases[] = {
      {"", true, 0, false},
      {"Vsync 0\nMaxFps 60\nDebug 1\n", false, 60, true},
      {"MaxFps 0 Debug 1", true, 0, true},
      {"MaxFps -1\nDebug 1\n", true, 0, false},   // a negative cap stops the reading
      {"Vsync 2\nDebug 1\n", true, 0, false},      // so does a flag that is not 0 or 1
      {"MaxFps fast\nDebug 1\n", true, 0, false},
  };
  TempDir dir;
  for (const Case& c : cases) {
    dir.Write("IronVeil.ini", c.text);
    ResetSettings();
    ReadSettingsFrom(dir.File("IronVeil.ini").c_str());
    EXPECT_EQ(vsync, c.vsync) << c.text;
    EXPECT_EQ(maxFps, c.maxFps) << c.text;
    EXPECT_EQ(debugOverlay, c.debugAfter) << c.text;
  }
  ResetSettings();
}

}  // namespace
