// The in-process pilot's flights: missions and tactics chosen by name, and
// a recorded flight that plays back with every checkpoint holding while one
// message taken out of it makes playback go its own way.
#include <gtest/gtest.h>
#include <unistd.h>

#include <iterator>
#include <string>
#include <vector>

#include "app/replay/file.h"
#include "app/replay/playback.h"
#include "app/replay/snapshot.h"
#include "app/replay/values.h"
#include "app/reset.h"
#include "control/overlay_controls.h"
#include "platform/messages.h"
#include "platform/sound.h"
#include "tests/replays/pilot_flight.h"
#include "tests/replays/pilot_missions.h"
#include "tests/unit/test_support.h"

namespace {

TEST(PilotMissions, EveryMissionIsFlownWithATacticThePilotHas) {
  ASSERT_GT(std::size(pilot::kMissions), 0u);
  for (const pilot::MissionChoice& m : pilot::kMissions) {
    EXPECT_NE(pilot::FindTactic(m.tactic), nullptr) << m.name;
    EXPECT_EQ(pilot::FindMission(m.name), &m);
  }
  EXPECT_EQ(pilot::FindTactic("no such tactic"), nullptr);
  EXPECT_EQ(pilot::FindMission("no such mission"), nullptr);
}

TEST(PilotMissions, StandByNeverFiresAndTurnsAwayFromAHunter) {
  pilot::Tactic tactic = pilot::FindTactic("stand-by")->make();
  // An enemy dead ahead with none of ours near it: turn away, hold fire.
  const std::vector<PilotBlip> hunted = {{0, 500, 1}, {0, -3000, 2}};
  const PilotKeys k = tactic(pilot::Look{hunted, 100, 0.05});
  EXPECT_FALSE(k.fire);
  EXPECT_TRUE(k.left || k.right);
  EXPECT_FALSE(k.forward);
  // Alone by the crates: nothing to do.
  const std::vector<PilotBlip> quiet = {{50, 50, 2}};
  const PilotKeys idle = tactic(pilot::Look{quiet, 101, 0.05});
  EXPECT_FALSE(idle.fire || idle.left || idle.right || idle.forward || idle.backward);
}

class PilotFlightTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetGameState();
    char here[4096];
    ASSERT_NE(getcwd(here, sizeof here), nullptr);
    cwd_ = here;
    ASSERT_EQ(chdir(IV_TEST_BUILD_DIR "/game"), 0);
  }
  void TearDown() override {
    ResetGameState();
    platform::SetSoundOutput(true);
    ASSERT_EQ(chdir(cwd_.c_str()), 0);
  }
  std::string cwd_;
  TempDir dir_;
};

// A minute and a half of the defence mission: the briefing, the camera
// locked, the first wave met.
TEST_F(PilotFlightTest, ARecordedFlightPlaysBackWithEveryCheckpointHolding) {
  pilot::FlightOptions o;
  o.seed = 7;
  o.limit = 90;
  o.linger = 1;
  o.keepAnyOutcome = true;
  o.path = dir_.File("flight.ivr");
  const pilot::FlightResult flown = pilot::Fly(o);
  ASSERT_TRUE(flown.error.empty()) << flown.error;
  ASSERT_TRUE(flown.written);

  Replay r;
  std::string problem;
  ASSERT_EQ(ReadCheckedReplay(o.path, &r, &problem), ReplayError::None) << problem;
  EXPECT_EQ(r.seed, 7u);
  EXPECT_EQ(r.settings.scenarioMode, 1);
  EXPECT_EQ(r.settings.screenWidth, 1024);
  ASSERT_EQ(r.frames.size(), flown.frames);
  ASSERT_FALSE(r.textureIds.empty());
  for (size_t i = 0; i < r.textureIds.size(); ++i) EXPECT_EQ(r.textureIds[i], i + 1);

  // The clock at a fixed rate; the messages a player's keys and clicks make.
  int keyMessages = 0, clicks = 0;
  bool briefingClick = false;
  const ButtonPlace close = BriefingCloseButton();
  for (size_t i = 0; i < r.frames.size(); ++i) {
    const ReplayFrame& f = r.frames[i];
    ASSERT_EQ(f.gameTime, static_cast<double>(i + 1) / o.fps) << "frame " << i + 1;
    EXPECT_EQ(f.clientWidth, 1024);
    EXPECT_EQ(f.clientHeight, 768);
    if (!f.hasMessage) continue;
    if (i == 0) {
      EXPECT_EQ(f.message, platform::MsgActivate);
    } else if (f.message == platform::MsgKeyDown || f.message == platform::MsgKeyUp) {
      ++keyMessages;
      const int key = static_cast<int>(f.wParam);
      EXPECT_TRUE(key == 'W' || key == 'A' || key == 'S' || key == 'D' || key == ' ' ||
                  (key == platform::VkEscape && i + 1 == r.frames.size()))
          << "frame " << i + 1 << ": key " << key;
    } else if (f.message == platform::MsgLButtonDown) {
      ++clicks;
      if (clicks == 1)
        briefingClick = f.pointerX == close.x && f.pointerY == 768 - close.y;
    } else {
      EXPECT_EQ(f.message, platform::MsgLButtonUp) << "frame " << i + 1;
    }
  }
  EXPECT_GT(keyMessages, 20);
  EXPECT_EQ(clicks, 4);  // the briefing's close, the options, Locked, CLOSE
  EXPECT_TRUE(briefingClick);
  const ReplayFrame& last = r.frames.back();
  EXPECT_TRUE(last.hasMessage && last.message == platform::MsgKeyDown &&
              last.wParam == static_cast<uint64_t>(platform::VkEscape));

  // A checkpoint every 60 frames and one at the end, as the game writes them.
  ASSERT_EQ(r.checkpoints.size(), (r.frames.size() + kCheckpointEvery - 1) / kCheckpointEvery);
  EXPECT_EQ(r.checkpoints.back().frame, r.frames.size());

  PlaybackOptions quiet;
  quiet.headless = true;
  quiet.printOutcome = false;
  ResetGameState();
  EXPECT_EQ(PlayLoadedReplay(r, o.path, quiet), 0);

  // The same file with the first forward press taken out is caught.
  Replay changed = r;
  for (ReplayFrame& f : changed.frames) {
    if (f.hasMessage && f.message == platform::MsgKeyDown && f.wParam == 'W') {
      f.hasMessage = false;
      f.message = 0;
      f.wParam = 0;
      f.lParam = 0;
      break;
    }
  }
  ResetGameState();
  EXPECT_EQ(PlayLoadedReplay(changed, o.path, quiet), 5);
}

TEST_F(PilotFlightTest, AFlightNotWonIsNotWrittenUnlessAsked) {
  pilot::FlightOptions o;
  o.seed = 3;
  o.limit = 10;  // undecided when the player gives up
  o.linger = 0.5;
  o.path = dir_.File("given-up.ivr");
  const pilot::FlightResult flown = pilot::Fly(o);
  ASSERT_TRUE(flown.error.empty()) << flown.error;
  EXPECT_EQ(flown.outcome, Undecided);
  EXPECT_FALSE(flown.written);
  EXPECT_NE(access(o.path.c_str(), F_OK), 0);
  EXPECT_NE(access((o.path + ".part").c_str(), F_OK), 0);
}

}  // namespace
