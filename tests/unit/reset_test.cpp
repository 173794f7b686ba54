// ResetGameState gives a fresh game and puts back every service of every
// layer: each domain is dirtied, the game reset, and every value checked
// against a fresh start.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "app/reset.h"
#include "app/session.h"
#include "control/camera.h"
#include "control/overlay_controls.h"
#include "core/bindings.h"
#include "core/clock.h"
#include "core/hooks.h"
#include "core/player.h"
#include "core/mission.h"
#include "core/options.h"
#include "core/random.h"
#include "core/settings.h"
#include "data/design_images.h"
#include "data/designs.h"
#include "platform/clock.h"
#include "platform/message_box.h"
#include "platform/messages.h"
#include "platform/sound.h"
#include "platform/window.h"
#include "sim/events.h"
#include "sim/world.h"
#include "tests/test_game.h"

namespace {

// A fixed clock source. If the reset left it installed, ReadClock would return 99 instead of the
// counter-based reading checked in the clock domain.
double NinetyNine() { return 99.0; }
// Passed as both the tick counter and its frequency, so a clock still wired to it would not follow
// the platform counter that the check compares against.
uint64_t FixedTicks() { return 5; }
// Writes 777 into all four outputs. The hooks check compares ReadPointer with direct platform
// reads, so a reader left installed would show up as 777s.
void FixedPointer(int* x, int* y, int* clientWidth, int* clientHeight) {
  *x = *y = *clientWidth = *clientHeight = 777;
}
// Ignores the screen and pointer arguments and always yields (777, 777), so the hooks check can
// tell this unprojector from the one a reset puts back.
void FixedPoint(int32_t, int32_t, double, double, double* x, double* y) {
  *x = 777;
  *y = 777;
}

// One named slice of game state. dirty moves each of its values away from the fresh value, and
// expectFresh asserts the fresh value. The test resets before each dirty, so dirty always starts
// from a fresh game.
struct Domain {
  const char* name;
  std::function<void()> dirty;
  std::function<void()> expectFresh;
};

// Kept alive by the message-box hook only while the hook is installed.
std::weak_ptr<int> boxHookToken;

// Each entry is used between two resets, so the domains do not depend on their order here. A value
// the reset forgets fails only in the domain that dirtied it.
const Domain kDomains[] = {
    {"clock",
     [] {
       // Every counter gets a nonzero value, because the fresh values checked below are all zero
       // or false.
       game.clock.gameTime = 5;
       game.clock.frameFactor = 2;
       game.clock.framesThisSecond = 3;
       game.clock.framesPerSecond = 60;
       game.clock.fpsSampleTime = 4;
       game.clock.clockPaused = game.clock.pauseLatch = true;
       game.clock.heldSeconds = 6;
       // Installs the fixed counter, starts the clock on it (taking an origin from it), then
       // overrides the source. The reset has to drop all three for ReadClock to follow the
       // platform counter again.
       SetClockCounter(FixedTicks, FixedTicks);
       StartClock();
       SetClockSource(NinetyNine);
     },
     [] {
       EXPECT_EQ(game.clock.gameTime, 0);
       EXPECT_EQ(game.clock.frameFactor, 0);
       EXPECT_EQ(game.clock.framesThisSecond, 0);
       EXPECT_EQ(game.clock.framesPerSecond, 0);
       EXPECT_EQ(game.clock.fpsSampleTime, 0);
       EXPECT_FALSE(game.clock.clockPaused || game.clock.pauseLatch);
       EXPECT_EQ(game.clock.heldSeconds, 0);
       // No source and no origin: the clock reads the counter from its zero.
       const double counter = static_cast<double>(platform::PerformanceCounter()) /
                              static_cast<double>(platform::PerformanceFrequency());
       // The counter is read separately from ReadClock, so a one-second tolerance absorbs the time
       // between the two reads.
       EXPECT_NEAR(ReadClock(), counter, 1.0);
     }},
    {"random",
     [] {
       // Seeds and then draws once, so the state differs from both the seed and the reset state.
       SeedRandom(game.random, 12345);
       Random(game.random);
     },
     [] {
       // After a reset the generator state is 1, and the first draw from that state is 41. This
       // pins the exact reset value, not just "reseeded".
       EXPECT_EQ(game.random.randomState, 1u);
       EXPECT_EQ(Random(game.random), 41);
     }},
    {"settings",
     [] {
       // Each setting is set opposite to or away from its default. Examples: windowed against
       // fullscreen, 640x480 against 1024x768, a 30 fps cap against no cap (0).
       game.settings.fullscreen = false;
       game.settings.screenWidth = 640;
       game.settings.screenHeight = 480;
       game.settings.bumpMaps = false;
       game.settings.debugOverlay = true;
       game.settings.scenarioMode = true;
       game.settings.soundsEnabled = true;
       game.settings.vsync = false;
       game.settings.maxFps = 30;
       // Rebinds two actions. The check reads them back through KeyFor: W for Forward, and the
       // code eleven past VkF1 for Screenshot.
       game.settings.keyBindings[static_cast<int>(Action::Forward)] = 'Z';
       game.settings.keyBindings[static_cast<int>(Action::Screenshot)] = 'X';
       // A nonempty mission file. A reset must empty it and put the name back to kDefaultMission.
       game.settings.missionName = "holdout";
       game.settings.missionFile = "elsewhere/holdout.ivm";
     },
     [] {
       EXPECT_TRUE(game.settings.fullscreen);
       EXPECT_EQ(game.settings.screenWidth, 1024);
       EXPECT_EQ(game.settings.screenHeight, 768);
       EXPECT_TRUE(game.settings.bumpMaps);
       EXPECT_FALSE(game.settings.debugOverlay);
       EXPECT_FALSE(game.settings.scenarioMode);
       EXPECT_FALSE(game.settings.soundsEnabled);
       EXPECT_EQ(game.settings.vsync, kVsyncDriverDefault);
       EXPECT_EQ(game.settings.maxFps, 0);
       EXPECT_EQ(KeyFor(game.settings.keyBindings, Action::Forward), 'W');
       EXPECT_EQ(KeyFor(game.settings.keyBindings, Action::Screenshot), platform::VkF1 + 11);
       EXPECT_EQ(game.settings.missionName, kDefaultMission);
       EXPECT_TRUE(game.settings.missionFile.empty());
     }},
    {"input",
     [] {
       // Marks key 0x57 and the last table entry, 255, so the check's sweep over all 256 keys
       // covers both ends being cleared.
       game.players[0].keys[0x57] = 1;
       game.players[0].keys[255] = 1;
       game.players[0].wheelDelta = 120;
       game.players[0].cursorX = 10;
       game.players[0].cursorY = 20;
       game.players[0].mouseWorldX = 30;
       game.players[0].mouseWorldY = 40;
       game.players[0].leftClicked = game.players[0].turretFireHeld = true;
       // Every edge latch is set. Each would otherwise suppress or fire a press on the first frame
       // after the reset.
       game.players[0].leftLatch = game.players[0].rightLatch = game.players[0].nextShipLatch =
           game.players[0].previousShipLatch = game.players[0].turretToggleLatch = true;
       game.players[0].pointerOverControl = true;
       game.players[0].cursorOverShip = 1;
     },
     [] {
       // Checks the whole table, and streams the key index so a failure names the key that stayed
       // down.
       for (int k = 0; k < 256; ++k) EXPECT_EQ(game.players[0].keys[k], 0) << "key " << k;
       EXPECT_EQ(game.players[0].wheelDelta, 0);
       EXPECT_EQ(game.players[0].cursorX, 0);
       EXPECT_EQ(game.players[0].cursorY, 0);
       EXPECT_EQ(game.players[0].mouseWorldX, 0);
       EXPECT_EQ(game.players[0].mouseWorldY, 0);
       EXPECT_FALSE(game.players[0].leftClicked || game.players[0].turretFireHeld);
       EXPECT_FALSE(game.players[0].leftLatch || game.players[0].rightLatch ||
                    game.players[0].nextShipLatch || game.players[0].previousShipLatch ||
                    game.players[0].turretToggleLatch);
       EXPECT_FALSE(game.players[0].pointerOverControl);
       EXPECT_EQ(game.players[0].cursorOverShip, 0);
     }},
    {"view",
     [] {
       // Camera position, target, zoom, smoothing, shake and cursor ring angles are all dirtied.
       // Each is expected back at zero.
       game.players[0].cameraX = game.players[0].cameraY = 5;
       game.players[0].cameraTargetX = game.players[0].cameraTargetY = 6;
       game.players[0].zoom = 16;
       game.players[0].zoomSmoothed = 8;
       game.players[0].cameraShake = 100;
       game.players[0].cursorRingAngleA = game.players[0].cursorRingAngleB = 45;
     },
     [] {
       EXPECT_EQ(game.players[0].cameraX, 0);
       EXPECT_EQ(game.players[0].cameraY, 0);
       EXPECT_EQ(game.players[0].cameraTargetX, 0);
       EXPECT_EQ(game.players[0].cameraTargetY, 0);
       EXPECT_EQ(game.players[0].zoom, 0);
       EXPECT_EQ(game.players[0].zoomSmoothed, 0);
       EXPECT_EQ(game.players[0].cameraShake, 0);
       EXPECT_EQ(game.players[0].cursorRingAngleA, 0);
       EXPECT_EQ(game.players[0].cursorRingAngleB, 0);
     }},
    {"options",
     [] {
       // Particle level is set to 0 because its fresh value is 1. A zero here would otherwise look
       // unchanged.
       game.options.cameraMode = Locked;
       game.options.backgroundDetail = 4;
       game.options.planetDetail = 3;
       game.options.particleLevel = 0;
       game.options.particleDivisor = 5;
       game.options.optionsMenuOpen = true;
     },
     [] {
       EXPECT_EQ(game.options.cameraMode, Free);
       EXPECT_EQ(game.options.backgroundDetail, 1);
       EXPECT_EQ(game.options.planetDetail, 1);
       EXPECT_EQ(game.options.particleLevel, 1);
       EXPECT_EQ(game.options.particleDivisor, 1);
       EXPECT_FALSE(game.options.optionsMenuOpen);
     }},
    {"player",
     [] {
       // The player starts with a ship and no spectating, so those two flags are flipped the other
       // way.
       game.players[0].playerShipIndex = 3;
       game.players[0].playerHasShip = false;
       game.players[0].spectating = true;
       game.players[0].playerX = game.players[0].playerY = game.players[0].playerHeading = 9;
       game.players[0].playerTeam = 1;
       game.players[0].turretMode = true;
       game.players[0].spawnTeam = 1;
       game.players[0].spawnDesign = 2;
       game.players[0].shipDesignIndex = 4;
       // Grows the player list after writing players[0]. The reset must shrink it back to exactly
       // one entry.
       game.players.resize(3);
     },
     [] {
       EXPECT_EQ(game.players[0].playerShipIndex, 0);
       EXPECT_TRUE(game.players[0].playerHasShip);
       EXPECT_FALSE(game.players[0].spectating);
       EXPECT_EQ(game.players[0].playerX, 0);
       EXPECT_EQ(game.players[0].playerY, 0);
       EXPECT_EQ(game.players[0].playerHeading, 0);
       EXPECT_EQ(game.players[0].playerTeam, 0);
       EXPECT_FALSE(game.players[0].turretMode);
       EXPECT_EQ(game.players[0].spawnTeam, 0);
       EXPECT_EQ(game.players[0].spawnDesign, 0);
       EXPECT_EQ(game.players[0].shipDesignIndex, 0);
       EXPECT_EQ(game.players.size(), 1u);  // single player is a list of one
     }},
    {"mission",
     [] {
       // The mission counters have nonzero fresh values (8 crates, design 2, 4 to survive), so
       // each is set to something else.
       game.missionState.scenarioClock = 7;
       game.missionState.briefingTriggered = game.missionState.briefingShown = true;
       game.mission.loaded = true;
       game.mission.title = "A mission";
       // Gives the timeline and its wave flags three entries each. A reset must empty both, not
       // just clear the loaded flag.
       game.mission.timeline.resize(3);
       game.missionState.waveSent.assign(3, 1);
       game.missionState.missionWon = true;
       game.missionState.crateCount = 2;
       game.missionState.protectedDesign = 5;
       game.missionState.cratesToSurvive = 1;
     },
     [] {
       EXPECT_EQ(game.missionState.scenarioClock, 0);
       EXPECT_FALSE(game.missionState.briefingTriggered || game.missionState.briefingShown);
       EXPECT_FALSE(game.mission.loaded);
       EXPECT_TRUE(game.mission.title.empty() && game.mission.timeline.empty() &&
                   game.missionState.waveSent.empty());
       EXPECT_FALSE(game.missionState.missionWon);
       EXPECT_EQ(game.missionState.crateCount, 8);
       EXPECT_EQ(game.missionState.protectedDesign, 2);
       EXPECT_EQ(game.missionState.cratesToSurvive, 4);
     }},
    {"hooks",
     [] {
       // Replaces all three pointer hooks with the fixed 777 versions above.
       SetPointerUnprojector(FixedPoint);
       SetPointerReader(FixedPointer);
       SetWindowPointerReader(FixedPointer);
     },
     [] {
       double x = 0, y = 0;
       // Unprojects the centre of a 1024x768 screen. A result of 777 on either axis would mean
       // FixedPoint is still installed.
       UnprojectPointer(1024, 768, 512, 384, &x, &y);
       EXPECT_NE(x, 777);
       EXPECT_NE(y, 777);
       // The pointer is read from the window again (none here: all 0).
       int px = -1, py = -1, width = -1, height = -1;
       // ReadPointer must match the window's own pointer position and client size. This shows that
       // the reader is the window reader again.
       ReadPointer(&px, &py, &width, &height);
       int wx = -2, wy = -2, wwidth = -2, wheight = -2;
       platform::GetPointerPosition(&wx, &wy);
       platform::GetWindowClientSize(&wwidth, &wheight);
       EXPECT_EQ(px, wx);
       EXPECT_EQ(py, wy);
       EXPECT_EQ(width, wwidth);
       EXPECT_EQ(height, wheight);
     }},
    {"data",
     [] {
       // Adds one entry to every design list and the image list. The check requires each of the
       // eight lists to be empty after the reset.
       game.catalogue.shipDesigns.push_back(new ShipDesign);
       game.catalogue.weaponDesigns.push_back(new WeaponDesign);
       game.catalogue.engineDesigns.push_back(new EngineDesign);
       game.catalogue.turretDesigns.push_back(new TurretDesign);
       game.catalogue.sensorDesigns.push_back(new SensorDesign);
       game.catalogue.reactorDesigns.push_back(new ReactorDesign);
       game.catalogue.hyperDriveDesigns.push_back(new HyperDriveDesign);
       game.catalogue.images.push_back("hull.bmp");
     },
     [] {
       EXPECT_TRUE(game.catalogue.shipDesigns.empty());
       EXPECT_TRUE(game.catalogue.weaponDesigns.empty());
       EXPECT_TRUE(game.catalogue.engineDesigns.empty());
       EXPECT_TRUE(game.catalogue.turretDesigns.empty());
       EXPECT_TRUE(game.catalogue.sensorDesigns.empty());
       EXPECT_TRUE(game.catalogue.reactorDesigns.empty());
       EXPECT_TRUE(game.catalogue.hyperDriveDesigns.empty());
       EXPECT_TRUE(game.catalogue.images.empty());
     }},
    {"world",
     [] {
       game.world.ships.push_back(new Ship);
       game.world.blasts.emplace_back();
       game.world.debris.emplace_back();
       game.world.explosions.emplace_back();
       // Queues a sound into the frame's events, which the reset must also drop.
       QueueSound(game.frameEvents, "sound/xp3.wav");
     },
     [] {
       EXPECT_TRUE(game.world.ships.empty());
       // Emptied, and the storage of the last fight given back.
       EXPECT_EQ(game.world.blasts.capacity(), 0u);
       EXPECT_EQ(game.world.debris.capacity(), 0u);
       EXPECT_EQ(game.world.explosions.capacity(), 0u);
       EXPECT_TRUE(game.frameEvents.empty());
     }},
    {"control",
     [] {
       // Sets x, y and zoom of the stored view to nonzero values. All three are expected back at
       // zero.
       game.players[0].frameView = CameraView{1, 2, 3};
       game.players[0].overlayLook.menuShown = game.players[0].overlayLook.briefingShown =
           game.players[0].overlayLook.pointerOverShip = true;
       game.players[0].overlayLook.designs.resize(3);
       // Marks team 1 as chosen, alongside the menu, briefing and pointer flags. The check joins
       // all of these in one condition.
       game.players[0].overlayLook.team[1].chosen = true;
     },
     [] {
       EXPECT_EQ(game.players[0].frameView.x, 0);
       EXPECT_EQ(game.players[0].frameView.y, 0);
       EXPECT_EQ(game.players[0].frameView.zoom, 0);
       EXPECT_FALSE(game.players[0].overlayLook.menuShown ||
                    game.players[0].overlayLook.briefingShown ||
                    game.players[0].overlayLook.pointerOverShip ||
                    game.players[0].overlayLook.team[1].chosen);
       EXPECT_TRUE(game.players[0].overlayLook.designs.empty());
     }},
    {"program",
     [] {
       // Sets a nonzero exit code and both key-press flags that end or restart a run.
       game.session.exitCode = 27;
       game.session.restartPressed = game.session.nextMissionPressed = true;
       game.players[0].screenshotWanted = game.players[0].screenshotLatch = true;
       // Seeds restarts with 77, then takes a restart seed. The check below expects seeded false,
       // seedBase 0 and restarts 0 after the reset.
       SeedRestarts(game.session, 77);
       RestartSeed(game.session);
     },
     [] {
       EXPECT_EQ(game.session.exitCode, 0);
       EXPECT_FALSE(game.session.restartPressed || game.session.nextMissionPressed);
       EXPECT_FALSE(game.players[0].screenshotWanted || game.players[0].screenshotLatch);
       // (The frame-rate cap's last frame end belongs to the loop that runs, so
       // no run paces against another's.)
       EXPECT_FALSE(game.session.seeded);
       EXPECT_EQ(game.session.seedBase, 0u);
       EXPECT_EQ(game.session.restarts, 0u);
       // Unseeded again: a restart takes the time, not the recorded seed's follower.
       EXPECT_NE(RestartSeed(game.session), 77 + 2654435761u);
     }},
    {"platform",
     [] {
       // Leaves a key-down and a quit message queued and a sound played. The check expects an
       // empty queue and an empty played-sounds list.
       platform::PostMessage({platform::MsgKeyDown, 0x57, 0});
       platform::PostQuitMessage(3);
       platform::PlaySound("no/such/sound.wav");
       // The local token dies at the end of this lambda, leaving the hook's captured copy as its
       // only owner. The weak pointer therefore expires only when the reset destroys the installed
       // hook.
       auto token = std::make_shared<int>(1);
       boxHookToken = token;
       platform::SetMessageBoxHook([token](const std::string&, const std::string&,
                                           platform::BoxButtons, platform::BoxIcon) {
         return true;
       });
     },
     [] {
       platform::Message message;
       EXPECT_FALSE(platform::PeekMessage(&message));
       EXPECT_TRUE(platform::PlayedSounds().empty());
       EXPECT_TRUE(boxHookToken.expired()) << "the message-box hook is still installed";
     }},
};

// For each domain: reset, dirty, reset, then check. SCOPED_TRACE adds the domain's name to any
// failure inside that iteration.
TEST(ResetGameState, PutsBackEveryDomain) {
  for (const Domain& domain : kDomains) {
    SCOPED_TRACE(domain.name);
    // The first reset gives dirty a fresh game, so a value left over from the previous domain
    // cannot mask or fake a result.
    ResetGameState(game);
    domain.dirty();
    ResetGameState(game);
    domain.expectFresh();
  }
  // A last reset leaves the shared game and the platform services fresh for later tests, including
  // dropping the final domain's message-box hook.
  ResetGameState(game);
}

}  // namespace
