// One flight of a mission in-process, with no window, recorded through the
// game's own recorder: the game runs as RunGame runs it while recording (the
// same start, the same frame, the same recorder calls), its clock ticking at
// a fixed frame rate; a player sits at it who sees the briefing and closes
// it with a click, locks the camera in the options menu as the X pilot does,
// then flies with a tactic on the radar and presses the keys; each press and
// click reaches the game as the window message the platform would make of
// it, one message a frame. When the mission is decided the player lets go
// of the keys, watches for a moment and presses Escape, which ends the game
// and the recording.
#pragma once

#include <cstdint>
#include <deque>
#include <sstream>
#include <string>
#include <vector>

#include "app/frame.h"
#include "app/newgame.h"
#include "app/replay/recorder.h"
#include "app/reset.h"
#include "app/session.h"
#include "control/overlay_controls.h"
#include "control/scenario.h"
#include "core/bindings.h"
#include "core/clock.h"
#include "core/hooks.h"
#include "core/player.h"
#include "core/mission.h"
#include "core/options.h"
#include "core/settings.h"
#include "platform/messages.h"
#include "platform/sound.h"
#include "sim/world.h"
#include "tests/replays/pilot_hands.h"
#include "tests/replays/pilot_missions.h"
#include "tests/replays/pilot_radar.h"
#include "tests/replays/pilot_window.h"
#include "tests/test_game.h"

namespace pilot {

struct FlightOptions {
  const MissionChoice* mission = &kMissions[0];
  const TacticChoice* tactic = nullptr;  // none: the mission's own
  uint32_t seed = 1;
  int fps = 60;                // the frame clock's fixed rate
  bool lockCamera = true;      // through the options menu, as the X pilot does
  KeyRepeat repeat;
  double limit = 900;          // seconds of game time before the player gives up
  double linger = 3;           // seconds the end is watched before Escape
  std::string path;            // the recording ("": fly without one)
  bool keepAnyOutcome = false; // write the recording whatever the outcome
};

struct FlightResult {
  Outcome outcome = Undecided;
  double gameTime = 0;
  float hull = 0;        // the player's ship at the end; 0 when lost
  int32_t crates = 0;
  uint32_t frames = 0;
  bool written = false;  // the recording was put in place
  std::string error;     // why the flight or its recording could not be made
};

// The hooks are plain function pointers, so what stands in for the window,
// the pointer and the clock lives here.
inline Window flightWindow;
inline Hands* flightHands = nullptr;
inline double flightClock = 0;

inline double FlightClock() { return flightClock; }
inline void FlightPointer(int* x, int* y, int* clientWidth, int* clientHeight) {
  *x = flightHands->pointerX;
  *y = flightHands->pointerY;
  *clientWidth = flightWindow.clientWidth;
  *clientHeight = flightWindow.clientHeight;
}
inline void FlightUnproject(int32_t viewWidth, int32_t viewHeight, double viewX, double viewY,
                            double* worldX, double* worldY) {
  flightWindow.WorldPoint(viewWidth, viewHeight, viewX, viewY, worldX, worldY);
}
inline TextureId FlightTexture(void*, const std::string& fileName, ImageFormat format) {
  return flightWindow.Texture(fileName, format);
}

// The pointer's moves and the left button's presses, each at its time.
class PointerScript {
 public:
  // Onto the button's middle, pressed a moment later, let go after a held
  // moment (as record.sh's clicks); the next click starts after another.
  // Returns when the player is done with this one.
  double Click(const ButtonPlace& place, double at) {
    // View pixels count up from the bottom, window pixels down from the top.
    const int x = place.x, y = game.settings.screenHeight - place.y;
    steps_.push_back({at, kMove, x, y});
    steps_.push_back({at + 0.10, kDown, x, y});
    steps_.push_back({at + 0.25, kUp, x, y});
    return at + 0.40;
  }
  void RunUntil(double now, Hands& hands) {
    while (!steps_.empty() && steps_.front().at <= now) {
      const Step s = steps_.front();
      steps_.pop_front();
      if (s.kind == kMove) hands.MovePointer(s.x, s.y);
      if (s.kind != kMove) hands.LeftButton(s.kind == kDown, now);
    }
  }

 private:
  enum Kind { kMove, kDown, kUp };
  struct Step {
    double at;
    Kind kind;
    int x, y;
  };
  std::deque<Step> steps_;
};

// The options menu's button that locks the camera.
inline ButtonPlace CameraLockButton() {
  for (const OptionRow& row : kOptionRows)
    for (int32_t b = 0; b < row.count; ++b)
      if (row.setting == &Options::cameraMode && row.value[b] == Locked)
        return OptionRowButton(game, row, b);
  return ButtonPlace{};
}

// The keys of the flying actions, as bound, held as the tactic says.
inline void HoldKeys(const PilotKeys& k, Hands& hands, double now) {
  hands.Key(KeyFor(game.settings.keyBindings, Action::Forward), k.forward, now);
  hands.Key(KeyFor(game.settings.keyBindings, Action::Left), k.left, now);
  hands.Key(KeyFor(game.settings.keyBindings, Action::Right), k.right, now);
  hands.Key(KeyFor(game.settings.keyBindings, Action::Backward), k.backward, now);
  hands.Key(KeyFor(game.settings.keyBindings, Action::Fire), k.fire, now);
}

inline FlightResult Fly(const FlightOptions& o) {
  FlightResult result;
  const TacticChoice* tacticChoice = o.tactic ? o.tactic : FindTactic(o.mission->tactic);
  if (tacticChoice == nullptr || o.fps < 1) {
    result.error = "no such tactic, or no frame rate";
    return result;
  }

  DrawnRadar radar;  // reads its pictures from the game folder
  if (!radar.ok()) {
    result.error = "the radar's pictures are not in img/";
    return result;
  }

  // A fresh start, as the program's own: settings, then the hooks.
  ResetGameState(game);
  platform::SetSoundOutput(false);
  std::istringstream ini(std::string(kRecordingSettings) + o.mission->settings);
  ReadSettingsFrom(game.settings, ini);
  flightClock = 0;
  SetClockSource(FlightClock);
  Hands hands(o.repeat);
  flightHands = &hands;
  struct LetGo {
    ~LetGo() { flightHands = nullptr; }
  } letGo;  // the hooks never reach a flight that has ended
  flightWindow.Open();
  // Where X starts the pointer: the middle of a screen the window fills.
  hands.MovePointer(game.settings.screenWidth / 2, game.settings.screenHeight / 2);

  const bool recording = !o.path.empty();
  if (recording) {
    RecordingSources sources;
    sources.imageLoader = FlightTexture;
    sources.pointerReader = FlightPointer;
    sources.unprojector = FlightUnproject;
    sources.seeded = true;
    sources.seed = o.seed;
    if (!PrepareRecording(o.path, &result.error, sources)) return result;
  } else {
    SetDesignImageLoader(FlightTexture, nullptr);
    SetPointerReader(FlightPointer);
    SetPointerUnprojector(FlightUnproject);
  }

  // RunGame's start while recording.
  SeedRestarts(game.session, o.seed);
  NewGame(game, o.seed);
  if (recording && !StartRecording(game, &result.error)) {
    AbandonRecording();
    ShutdownWorld(game);
    return result;
  }
  StartClock();

  // What the briefing tells the player, from the mission read.
  Orders orders;
  orders.reachX = game.mission.reachX;
  orders.reachY = game.mission.reachY;
  orders.reachRadius = game.mission.reachRadius;
  if (!game.mission.timeline.empty()) orders.lastWave = game.mission.timeline.back().time;
  Tactic tactic = tacticChoice->make(orders);
  PointerScript script;
  PilotKeys keysWanted;
  const int framesPerLook = std::max(1, o.fps / 20);  // the pilot looks 20 times a second
  double briefingSeen = -1, briefingClosed = -1, ended = -1;
  bool escapePressed = false;
  hands.Post(FocusMessage(), 0);

  // Past the limit and the watching the player has surely pressed Escape;
  // the cap only keeps a broken game from running for ever.
  const uint64_t frameCap = static_cast<uint64_t>((o.limit + o.linger + 60) * o.fps);
  for (uint64_t n = 1; n <= frameCap; ++n) {
    // The frame: its one message, its clock, its state; the recorder's calls
    // where RunGame makes them. DrawFrame would run where the window's
    // matrices are taken.
    const double start = static_cast<double>(n - 1) / o.fps;
    platform::Message message;
    FrameInput input;
    const bool taken = hands.Take(start, &message);
    if (taken) input.message = &message;
    RecordMessage(taken ? &message : nullptr);
    flightClock = static_cast<double>(n) / o.fps;
    const bool quit = StepFrame(game, input);
    flightWindow.Drawn();
    RecordFrameEnd(game);
    result.frames = static_cast<uint32_t>(n);
    if (quit || game.players[0].keys[platform::VkEscape]) break;

    // The player, between this frame and the next.
    const double now = flightClock;
    if (briefingSeen < 0 && game.missionState.briefingShown) {
      briefingSeen = now;
      double at = script.Click(BriefingCloseButton(game), now + 1.5);  // read first
      if (o.lockCamera) {
        at = script.Click({static_cast<int32_t>(OptionsButtonX(game)), OptionsButtonY(game), 0, 0},
                          at);
        at = script.Click(CameraLockButton(), at);
        script.Click(MenuCloseButton(game), at);
      }
    }
    script.RunUntil(now, hands);
    if (briefingClosed < 0 && briefingSeen >= 0 && !game.missionState.briefingShown)
      briefingClosed = game.clock.gameTime;

    if (ended < 0 && (GameOutcome(game) != Undecided || game.clock.gameTime >= o.limit)) {
      ended = now;
      HoldKeys(PilotKeys{}, hands, now);
    }
    if (ended >= 0) {
      if (!escapePressed && now >= ended + o.linger) {
        hands.Key(platform::VkEscape, true, now);
        escapePressed = true;
      }
      continue;
    }
    if (briefingClosed >= 0 && game.players[0].playerHasShip) {
      if (n % framesPerLook == 0) {
        const std::vector<PilotBlip> blips = radar.Look();
        keysWanted = tactic(Look{blips, game.clock.gameTime - briefingClosed,
                                 static_cast<double>(framesPerLook) / o.fps, HudReadout()});
      }
      HoldKeys(keysWanted, hands, now);
    }
  }

  result.outcome = GameOutcome(game);
  result.gameTime = game.clock.gameTime;
  result.hull = game.players[0].playerHasShip &&
                        ValidShipIndex(game.world.ships, game.players[0].playerShipIndex)
                    ? game.world.ships[game.players[0].playerShipIndex]->hull
                    : 0;
  result.crates = game.missionState.crateCount;
  if (recording) {
    if (result.outcome == Victory || o.keepAnyOutcome) {
      result.written = FinishRecording(game, &result.error);
    } else {
      AbandonRecording();
    }
  }
  ShutdownWorld(game);
  return result;
}

}  // namespace pilot
