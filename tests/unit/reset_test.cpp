// ResetGameState puts back every global of every layer: each domain is
// dirtied, the game reset, and every value checked against a fresh start.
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
#include "data/design_textures.h"
#include "data/designs.h"
#include "platform/clock.h"
#include "platform/message_box.h"
#include "platform/messages.h"
#include "platform/sound.h"
#include "render/ships.h"
#include "render/textures.h"
#include "sim/events.h"
#include "sim/world.h"

namespace {

double NinetyNine() { return 99.0; }
TextureId FixedTexture(const std::string&, ImageFormat) { return 1234; }
void FixedPoint(double, double, double* x, double* y) {
  *x = 777;
  *y = 777;
}

struct Domain {
  const char* name;
  std::function<void()> dirty;
  std::function<void()> expectFresh;
};

// Kept alive by the message-box hook only while the hook is installed.
std::weak_ptr<int> boxHookToken;

const Domain kDomains[] = {
    {"clock",
     [] {
       gameTime = 5;
       frameFactor = 2;
       framesThisSecond = 3;
       framesPerSecond = 60;
       fpsSampleTime = 4;
       StartClock();
       SetClockSource(NinetyNine);
     },
     [] {
       EXPECT_EQ(gameTime, 0);
       EXPECT_EQ(frameFactor, 0);
       EXPECT_EQ(framesThisSecond, 0);
       EXPECT_EQ(framesPerSecond, 0);
       EXPECT_EQ(fpsSampleTime, 0);
       // No source and no origin: the clock reads the counter from its zero.
       const double counter = static_cast<double>(platform::PerformanceCounter()) /
                              static_cast<double>(platform::PerformanceFrequency());
       EXPECT_NEAR(ReadClock(), counter, 1.0);
     }},
    {"random",
     [] {
       SeedRandom(12345);
       Random();
     },
     [] {
       EXPECT_EQ(randomState, 1u);
       EXPECT_EQ(Random(), 41);
     }},
    {"settings",
     [] {
       fullscreen = false;
       screenWidth = 640;
       screenHeight = 480;
       bumpMaps = false;
       debugOverlay = true;
       scenarioMode = true;
       soundsEnabled = true;
       vsync = false;
       maxFps = 30;
       keyBindings[static_cast<int>(Action::Forward)] = 'Z';
       keyBindings[static_cast<int>(Action::Screenshot)] = 'X';
     },
     [] {
       EXPECT_TRUE(fullscreen);
       EXPECT_EQ(screenWidth, 1024);
       EXPECT_EQ(screenHeight, 768);
       EXPECT_TRUE(bumpMaps);
       EXPECT_FALSE(debugOverlay);
       EXPECT_FALSE(scenarioMode);
       EXPECT_FALSE(soundsEnabled);
       EXPECT_TRUE(vsync);
       EXPECT_EQ(maxFps, 0);
       EXPECT_EQ(KeyFor(Action::Forward), 'W');
       EXPECT_EQ(KeyFor(Action::Screenshot), platform::VkF1 + 11);
     }},
    {"input",
     [] {
       keys[0x57] = 1;
       keys[255] = 1;
       wheelDelta = 120;
       cursorX = 10;
       cursorY = 20;
       mouseWorldX = 30;
       mouseWorldY = 40;
       leftClicked = turretFireHeld = true;
       leftLatch = rightLatch = nextShipLatch = previousShipLatch = turretToggleLatch = true;
       pointerOverControl = true;
       cursorOverShip = 1;
     },
     [] {
       for (int k = 0; k < 256; ++k) EXPECT_EQ(keys[k], 0) << "key " << k;
       EXPECT_EQ(wheelDelta, 0);
       EXPECT_EQ(cursorX, 0);
       EXPECT_EQ(cursorY, 0);
       EXPECT_EQ(mouseWorldX, 0);
       EXPECT_EQ(mouseWorldY, 0);
       EXPECT_FALSE(leftClicked || turretFireHeld);
       EXPECT_FALSE(leftLatch || rightLatch || nextShipLatch || previousShipLatch ||
                    turretToggleLatch);
       EXPECT_FALSE(pointerOverControl);
       EXPECT_EQ(cursorOverShip, 0);
     }},
    {"view",
     [] {
       cameraX = cameraY = 5;
       cameraTargetX = cameraTargetY = 6;
       zoom = 16;
       zoomSmoothed = 8;
       cameraShake = 100;
       cursorRingAngleA = cursorRingAngleB = 45;
     },
     [] {
       EXPECT_EQ(cameraX, 0);
       EXPECT_EQ(cameraY, 0);
       EXPECT_EQ(cameraTargetX, 0);
       EXPECT_EQ(cameraTargetY, 0);
       EXPECT_EQ(zoom, 0);
       EXPECT_EQ(zoomSmoothed, 0);
       EXPECT_EQ(cameraShake, 0);
       EXPECT_EQ(cursorRingAngleA, 0);
       EXPECT_EQ(cursorRingAngleB, 0);
     }},
    {"options",
     [] {
       cameraMode = Locked;
       backgroundDetail = 4;
       planetDetail = 3;
       particleLevel = 0;
       particleDivisor = 5;
       optionsMenuOpen = true;
     },
     [] {
       EXPECT_EQ(cameraMode, Free);
       EXPECT_EQ(backgroundDetail, 1);
       EXPECT_EQ(planetDetail, 1);
       EXPECT_EQ(particleLevel, 1);
       EXPECT_EQ(particleDivisor, 1);
       EXPECT_FALSE(optionsMenuOpen);
     }},
    {"player",
     [] {
       playerShipIndex = 3;
       playerHasShip = false;
       spectating = true;
       playerX = playerY = playerHeading = 9;
       playerTeam = 1;
       turretMode = true;
       spawnTeam = 1;
       spawnDesign = 2;
       shipDesignIndex = 4;
     },
     [] {
       EXPECT_EQ(playerShipIndex, 0);
       EXPECT_TRUE(playerHasShip);
       EXPECT_FALSE(spectating);
       EXPECT_EQ(playerX, 0);
       EXPECT_EQ(playerY, 0);
       EXPECT_EQ(playerHeading, 0);
       EXPECT_EQ(playerTeam, 0);
       EXPECT_FALSE(turretMode);
       EXPECT_EQ(spawnTeam, 0);
       EXPECT_EQ(spawnDesign, 0);
       EXPECT_EQ(shipDesignIndex, 0);
     }},
    {"mission",
     [] {
       scenarioClock = 7;
       briefingTriggered = briefingShown = true;
       mission.loaded = true;
       mission.title = "A mission";
       mission.timeline.resize(3);
       waveSent.assign(3, 1);
       missionWon = true;
       crateCount = 2;
       protectedDesign = 5;
       cratesToSurvive = 1;
     },
     [] {
       EXPECT_EQ(scenarioClock, 0);
       EXPECT_FALSE(briefingTriggered || briefingShown);
       EXPECT_FALSE(mission.loaded);
       EXPECT_TRUE(mission.title.empty() && mission.timeline.empty() && waveSent.empty());
       EXPECT_FALSE(missionWon);
       EXPECT_EQ(crateCount, 8);
       EXPECT_EQ(protectedDesign, 2);
       EXPECT_EQ(cratesToSurvive, 4);
     }},
    {"hooks",
     [] {
       SetDesignImageLoader(FixedTexture);
       SetPointerUnprojector(FixedPoint);
     },
     [] {
       // The game's own services are back: GL without a context, files on disk.
       EXPECT_NE(LoadDesignImage("no/such/image.bmp", ImageFormat::Bmp), 1234u);
       double x = 0, y = 0;
       UnprojectPointer(512, 384, &x, &y);
       EXPECT_NE(x, 777);
       EXPECT_NE(y, 777);
     }},
    {"data",
     [] {
       shipDesigns.push_back(new ShipDesign);
       weaponDesigns.push_back(new WeaponDesign);
       engineDesigns.push_back(new EngineDesign);
       turretDesigns.push_back(new TurretDesign);
       sensorDesigns.push_back(new SensorDesign);
       reactorDesigns.push_back(new ReactorDesign);
       hyperDriveDesigns.push_back(new HyperDriveDesign);
       designTextureCache.push_back({7, "hull.bmp"});
     },
     [] {
       EXPECT_TRUE(shipDesigns.empty());
       EXPECT_TRUE(weaponDesigns.empty());
       EXPECT_TRUE(engineDesigns.empty());
       EXPECT_TRUE(turretDesigns.empty());
       EXPECT_TRUE(sensorDesigns.empty());
       EXPECT_TRUE(reactorDesigns.empty());
       EXPECT_TRUE(hyperDriveDesigns.empty());
       EXPECT_TRUE(designTextureCache.empty());
     }},
    {"world",
     [] {
       ships.push_back(new Ship);
       blasts.emplace_back();
       debris.emplace_back();
       explosions.emplace_back();
       QueueSound("sound/xp3.wav");
     },
     [] {
       EXPECT_TRUE(ships.empty());
       // Emptied, and the storage of the last fight given back.
       EXPECT_EQ(blasts.capacity(), 0u);
       EXPECT_EQ(debris.capacity(), 0u);
       EXPECT_EQ(explosions.capacity(), 0u);
       EXPECT_TRUE(frameEvents.empty());
     }},
    {"control",
     [] {
       frameView = CameraView{1, 2, 3};
       overlayLook.menuShown = overlayLook.briefingShown = overlayLook.pointerOverShip = true;
       overlayLook.designs.resize(3);
       overlayLook.team[1].chosen = true;
     },
     [] {
       EXPECT_EQ(frameView.x, 0);
       EXPECT_EQ(frameView.y, 0);
       EXPECT_EQ(frameView.zoom, 0);
       EXPECT_FALSE(overlayLook.menuShown || overlayLook.briefingShown ||
                    overlayLook.pointerOverShip || overlayLook.team[1].chosen);
       EXPECT_TRUE(overlayLook.designs.empty());
     }},
    {"render",
     [] {
       drawnPuffCount = drawnTurretCount = drawnAttachedParticleCount = 3;
       flameTexture = sparkTexture = 9;
       fontListBase[0] = fontListBase[2] = 100;
     },
     [] {
       EXPECT_EQ(drawnPuffCount, 0);
       EXPECT_EQ(drawnTurretCount, 0);
       EXPECT_EQ(drawnAttachedParticleCount, 0);
       EXPECT_EQ(flameTexture, 0u);
       EXPECT_EQ(sparkTexture, 0u);
       EXPECT_EQ(fontListBase[0], 0u);
       EXPECT_EQ(fontListBase[2], 0u);
     }},
    {"program",
     [] {
       exitCode = 27;
       restartPressed = screenshotWanted = screenshotLatch = true;
       lastFrameEnd = 12.5;
       SeedRestarts(77);
     },
     [] {
       EXPECT_EQ(exitCode, 0);
       EXPECT_FALSE(restartPressed || screenshotWanted || screenshotLatch);
       EXPECT_EQ(lastFrameEnd, -1);
       // Unseeded again: a restart takes the time, not the recorded seed's follower.
       EXPECT_NE(RestartSeed(), 77 + 2654435761u);
     }},
    {"platform",
     [] {
       platform::PostMessage({platform::MsgKeyDown, 0x57, 0});
       platform::PostQuitMessage(3);
       platform::PlaySound("no/such/sound.wav");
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

TEST(ResetGameState, PutsBackEveryDomain) {
  for (const Domain& domain : kDomains) {
    SCOPED_TRACE(domain.name);
    ResetGameState();
    domain.dirty();
    ResetGameState();
    domain.expectFresh();
  }
  ResetGameState();
}

}  // namespace
