// The in-process pilot's flights: missions and tactics chosen by name, and
// a recorded flight that plays back with every checkpoint holding while one
// message taken out of it makes playback go its own way.
#include <gtest/gtest.h>
#include <unistd.h>

#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "app/replay/file.h"
#include "app/replay/playback.h"
#include "app/replay/snapshot.h"
#include "app/replay/values.h"
#include "app/reset.h"
#include "control/overlay_controls.h"
#include "data/mission_file.h"
#include "platform/messages.h"
#include "platform/sound.h"
#include "tests/replays/pilot_flight.h"
#include "tests/replays/pilot_missions.h"
#include "tests/unit/test_support.h"
#include "tests/test_game.h"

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
  pilot::Tactic tactic = pilot::FindTactic("stand-by")->make(pilot::Orders{});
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

// Each mission is started by its own file, and no shipped mission is left
// without a way to fly it.
TEST(PilotMissions, EveryShippedMissionIsStartedByItsOwnFile) {
  std::set<std::string> flown;
  for (const pilot::MissionChoice& m : pilot::kMissions) {
    EXPECT_NE(std::string(m.settings).find("Scenario 1\nMission " + std::string(m.name) + "\n"),
              std::string::npos)
        << m.name << ": " << m.settings;
    flown.insert(m.name);
  }
  const std::vector<std::string> shipped = ListMissions(IV_TEST_BUILD_DIR "/game");
  EXPECT_EQ(flown, std::set<std::string>(shipped.begin(), shipped.end()));
}

// The campaign's tactics turn a point of the world into our ship's frame
// from the readouts as the radar turns a ship's position: the same sides,
// the same distances, whatever the heading.
TEST(PilotCampaign, APointIsTurnedIntoOurFrameAsTheRadarTurnsIt) {
  struct Case {
    float x, y, heading;  // our ship
    float px, py;         // the point
  } cases[] = {
      {0, 0, 0, 0, 1000},       {0, 0, -90, 1000, 0},     {0, 0, -90, 0, 1000},
      {500, -300, -200, -1700, 900}, {-2000, 4000, -315, 3000, 3000}, {100, 100, -360, 100, -900},
  };
  for (const Case& c : cases) {
    Ship ship;
    ship.x = c.x;
    ship.y = c.y;
    ship.heading = c.heading;
    const PilotBlip radar = pilot::RadarBlip(ship, c.px, c.py, 1, 1);
    const pilot::Readout hud{c.x, c.y, c.heading};
    const PilotBlip ours = pilot::InOurFrame(hud, c.px, c.py, 1);
    EXPECT_NEAR(ours.right, radar.right, 1) << c.heading << " to " << c.px << "," << c.py;
    EXPECT_NEAR(ours.ahead, radar.ahead, 1) << c.heading << " to " << c.px << "," << c.py;
  }
  // Facing along +x, a point up the y axis is on our left.
  const PilotBlip left = pilot::InOurFrame({0, 0, -90}, 0, 1000, 1);
  EXPECT_NEAR(left.right, -1000, 1);
}

// The breakout's pilot turns for the point to reach by the readouts alone,
// thrusts only when it lies ahead, and fires only at an enemy in its sights.
TEST(PilotCampaign, BreakThroughSteersForThePointByTheReadouts) {
  struct Case {
    double x, y;  // the point to reach; we sit at the origin facing +x
    bool forward, left, right;
  } cases[] = {
      {5000, 0, true, false, false},
      {0, 5000, false, true, false},
      {0, -5000, false, false, true},
      {5000, -500, true, false, true},
  };
  for (const Case& c : cases) {
    pilot::Orders orders;
    orders.reachX = c.x;
    orders.reachY = c.y;
    orders.reachRadius = 600;
    pilot::Tactic tactic = pilot::FindTactic("break-through")->make(orders);
    const std::vector<PilotBlip> none;
    const PilotKeys k = tactic(pilot::Look{none, 10, 0.05, pilot::Readout{0, 0, -90}});
    EXPECT_EQ(k.forward, c.forward) << c.x << "," << c.y;
    EXPECT_EQ(k.left, c.left) << c.x << "," << c.y;
    EXPECT_EQ(k.right, c.right) << c.x << "," << c.y;
    EXPECT_FALSE(k.fire);
    const std::vector<PilotBlip> sighted = {{10, 400, 1}};
    EXPECT_TRUE(tactic(pilot::Look{sighted, 10.05, 0.05, pilot::Readout{0, 0, -90}}).fire);
    const std::vector<PilotBlip> abeam = {{400, 10, 1}};
    EXPECT_FALSE(tactic(pilot::Look{abeam, 10.1, 0.05, pilot::Readout{0, 0, -90}}).fire);
  }
}

class PilotFlightTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetGameState(game);
    char here[4096];
    ASSERT_NE(getcwd(here, sizeof here), nullptr);
    cwd_ = here;
    ASSERT_EQ(chdir(IV_TEST_BUILD_DIR "/game"), 0);
  }
  void TearDown() override {
    ResetGameState(game);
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
  EXPECT_EQ(r.version, kReplayVersion);
  EXPECT_TRUE(r.textureIds.empty());

  // The clock at a fixed rate; the messages a player's keys and clicks make.
  int keyMessages = 0, clicks = 0;
  bool briefingClick = false;
  const ButtonPlace close = BriefingCloseButton(game);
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
  ResetGameState(game);
  EXPECT_EQ(PlayLoadedReplay(game, r, o.path, quiet), 0);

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
  ResetGameState(game);
  EXPECT_EQ(PlayLoadedReplay(game, changed, o.path, quiet), 5);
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
