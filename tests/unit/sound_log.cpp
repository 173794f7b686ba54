// The unit tests check which sounds were started, so this binary records
// them; the game itself keeps no such log.
#include <gtest/gtest.h>

#include "platform/sound.h"

namespace {

class SoundLog : public ::testing::Environment {
 public:
  void SetUp() override { platform::RecordPlayedSounds(true); }
};

const ::testing::Environment* const kSoundLog =
    ::testing::AddGlobalTestEnvironment(new SoundLog);

}  // namespace
