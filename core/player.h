// A player: what their hands are doing (the key table, the wheel, the pointer
// on screen and in the world, the commands' edge latches), which ship they fly
// or that they watch, the free-play spawn choices and the profile's design,
// their camera and what the overlay shows them. Single player is a list of one;
// in co-op player 0 is the host.
#pragma once
#include <cstdint>
#include <vector>

// Where the world is seen from this frame: the eased position before the
// shake, and the zoom before this frame's easing.
struct CameraView {
  float x = 0, y = 0;
  float zoom = 0;
};

// What this frame's hit test found of a button, as the drawing shows it: the
// pointer over it, the setting equal to its value (before its own click), and
// the plain face of a push button.
struct ButtonLook {
  bool over = false;
  bool chosen = false;
  bool plainFace = false;
};

// The rows of the options menu.
constexpr int32_t kOptionRowCount = 4;

// What the overlay shows of its controls this frame.
struct OverlayLook {
  bool optionsButtonOver = false;
  ButtonLook team[2];
  ButtonLook spectate;
  std::vector<ButtonLook> designs;
  bool menuShown = false;  // the menu was open when its hit tests ran
  ButtonLook menuClose;
  ButtonLook optionRows[kOptionRowCount][4];
  bool briefingShown = false;
  ButtonLook briefingClose;
  // The ship update found the pointer over a ship other than the player's:
  // the pointer's rings turn red.
  bool pointerOverShip = false;
};

struct Player {
  // Input. Down (1) or up (0) per virtual-key code; slots 1 and 2 are the
  // left and right mouse buttons.
  uint8_t keys[256] = {};
  // The last wheel delta (±120 per notch) until the frame's commands use it.
  int32_t wheelDelta = 0;
  // The pointer in view pixels, origin bottom-left.
  int32_t cursorX = 0;
  int32_t cursorY = 0;
  // The world point under the pointer.
  double mouseWorldX = 0;
  double mouseWorldY = 0;
  // The left button went down this frame over a control (or while spectating).
  bool leftClicked = false;
  // The left button is held over the world: the turrets' trigger.
  bool turretFireHeld = false;
  // Each command acts once per press: set when it acted, cleared on release.
  bool leftLatch = false, rightLatch = false, nextShipLatch = false, previousShipLatch = false,
       turretToggleLatch = false;
  // The pointer is over a menu control: found by this frame's hit tests, read
  // by the next frame's commands and camera.
  bool pointerOverControl = false;
  // The pointer is over a ship other than the player's: set by the ship
  // update, handed to the pointer's look (and cleared) by the overlay's hit tests.
  uint8_t cursorOverShip = 0;
  // The screenshot key went down this frame; it was down last frame.
  bool screenshotWanted = false;
  bool screenshotLatch = false;
  // The quick save and quick load keys went down this frame, as above.
  bool quickSaveWanted = false, quickSaveLatch = false;
  bool quickLoadWanted = false, quickLoadLatch = false;
  // The pause key was down last frame (the host's latch is the clock's).
  bool pauseLatch = false;

  // Tracking: the ship flown (or watched) and the copies of it that the
  // camera, the HUD and the AI read.
  int32_t playerShipIndex = 0;
  bool playerHasShip = true;
  bool spectating = false;
  float playerX = 0, playerY = 0, playerHeading = 0;
  int32_t playerTeam = 0;
  // The turrets follow the pointer instead of choosing their own targets.
  bool turretMode = false;
  int32_t spawnTeam = 0;
  int32_t spawnDesign = 0;
  // The ship design of Data/Player.ivd.
  int32_t shipDesignIndex = 0;

  // The camera, its target, the zoom the wheel asks for (0..64) and the one
  // shown, easing towards it, the shake and the pointer's turning rings.
  float cameraX = 0, cameraY = 0;
  float cameraTargetX = 0, cameraTargetY = 0;
  float zoom = 0;
  float zoomSmoothed = 0;
  float cameraShake = 0;
  float cursorRingAngleA = 0, cursorRingAngleB = 0;
  // The view the frame is drawn from: the last camera step's result, held
  // while the game is paused.
  CameraView frameView;

  OverlayLook overlayLook;

  // The size of this player's view in pixels: the hit test and the camera
  // depend on it. 0 until the game sets it: then the settings' size.
  int32_t viewWidth = 0, viewHeight = 0;
  // Where this player's ship was first placed; further players start beside
  // the host's.
  float startX = 0, startY = 0;
  // A player after the host sent a quit or close: the caller removes them.
  bool leaving = false;
  // Removed: the seat stays so every other index holds; it takes no input,
  // has no camera and no ship.
  bool gone = false;
};
