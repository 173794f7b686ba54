// PlaySound records every request (while a test asks it to) and stays silent without a usable file.
// (Playing real sound opens SDL, which the unit tests keep away from; the
// render tests cover it.)
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>
#include <vector>

#include "../sound_files.h"
#include "platform/sound.h"

namespace {

using PlatformSound = SoundFilesTest;

TEST_F(PlatformSound, RecordsEveryPathInOrderEvenWithoutAFile) {
  const std::string missing = File("missing.wav");
  platform::PlaySound("sound/phaser.wav");
  platform::PlaySound(missing.c_str());
  platform::PlaySound("sound/phaser.wav");
  platform::PlaySound(nullptr);
  const std::vector<std::string> expected = {"sound/phaser.wav", missing, "sound/phaser.wav", ""};
  EXPECT_EQ(platform::PlayedSounds(), expected);
  EXPECT_EQ(platform::QueuedSoundBytes(), 0u);
  platform::ClearPlayedSounds();
  EXPECT_TRUE(platform::PlayedSounds().empty());
}

// The game never turns the log on: a long battle must not grow it.
TEST_F(PlatformSound, KeepsNoLogUnlessAsked) {
  platform::RecordPlayedSounds(false);
  platform::PlaySound("sound/phaser.wav");
  platform::PlaySound("sound/disrupter.wav");
  EXPECT_TRUE(platform::PlayedSounds().empty());
  platform::RecordPlayedSounds(true);
  platform::PlaySound("sound/phaser.wav");
  EXPECT_EQ(platform::PlayedSounds(), std::vector<std::string>{"sound/phaser.wav"});
}

TEST_F(PlatformSound, NotAWaveFileIsSilence) {
  const std::string junk = File("junk.wav");
  FILE* f = std::fopen(junk.c_str(), "wb");
  ASSERT_NE(f, nullptr);
  std::fputs("RIFF but not really", f);
  std::fclose(f);
  platform::PlaySound(junk.c_str());
  EXPECT_EQ(platform::PlayedSounds().size(), 1u);
  EXPECT_EQ(platform::QueuedSoundBytes(), 0u);
}

}  // namespace
