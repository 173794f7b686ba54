// A scratch folder for sound files, shared by the unit and render tests of
// sound playback; closes the sound device and forgets played sounds after
// each case.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/sound.h"

class SoundFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::ClearPlayedSounds();
    char pattern[] = "/tmp/ironveil-sound-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir = pattern;
  }
  void TearDown() override {
    platform::CloseSound();
    platform::ClearPlayedSounds();
    for (const std::string& f : files) std::remove(f.c_str());
    rmdir(dir.c_str());
  }
  std::string File(const char* name) {
    files.push_back(dir + "/" + name);
    return files.back();
  }
  std::string dir;
  std::vector<std::string> files;
};
