#include "app/frame.h"

#include <vector>

#include "app/newgame.h"
#include "app/session.h"
#include "app/window.h"
#include "control/camera.h"
#include "control/scenario.h"
#include "control/commands.h"
#include "control/overlay_controls.h"
#include "control/tracking.h"
#include "core/bindings.h"
#include "core/clock.h"
#include "core/player.h"
#include "core/mission.h"
#include "core/settings.h"
#include "data/mission_file.h"
#include "platform/sound.h"
#include "sim/events.h"
#include "sim/players.h"
#include "sim/step.h"

bool FreshKeyPress(unsigned message, uint64_t wParam, int64_t lParam, int32_t key) {
  // A held key's repeats carry bit 30 of lParam.
  return message == platform::MsgKeyDown && wParam == static_cast<uint64_t>(key) &&
         (static_cast<uint64_t>(lParam) & (uint64_t{1} << 30)) == 0;
}

bool PauseKeyDown(const Game& game, const Player& player) {
  return player.keys[KeyFor(game.settings.keyBindings, Action::Pause)] ||
         player.keys[platform::VkPause];
}

void UpdatePauses(Game& game) {
  // The host's key keeps its latch in the clock, as saves always had it.
  bool toggled =
      PressPause(game.clock, PauseKeyDown(game, game.players[0]), game.clock.pauseLatch);
  if (toggled && game.clock.clockPaused) game.clock.pausedBy = 0;
  for (size_t i = 1; i < game.players.size(); ++i) {
    Player& player = game.players[i];
    const bool down = Playing(player) && PauseKeyDown(game, player);
    if (toggled) {
      // One toggle a frame: two players pressing together do not cancel out.
      player.pauseLatch = down;
      continue;
    }
    toggled = PressPause(game.clock, down, player.pauseLatch);
    if (toggled && game.clock.clockPaused) game.clock.pausedBy = static_cast<int32_t>(i);
  }
}

void ApplyFrameEvents(Game& game) {
  for (const FrameEvent& e : game.frameEvents) {
    if (e.kind == FrameEventKind::Sound) platform::PlaySound(e.sound);
    if (e.kind == FrameEventKind::Shake && e.player >= 0 &&
        static_cast<size_t>(e.player) < game.players.size())
      game.players[static_cast<size_t>(e.player)].cameraShake = e.shake;
  }
}

namespace {

// The campaign goes on in a new game, when the next mission can be read; the
// mission file of the game just won no longer matters.
void StartNextMission(Game& game) {
  MissionScript next;
  std::vector<MissionProblem> problems;
  if (!ReadMissionFile(MissionFilePath(game.mission.next), game.mission.next, &next, &problems))
    return;
  game.settings.missionName = game.mission.next;
  game.settings.missionFile.clear();
  RestartGame(game, RestartSeed(game.session));
}

bool TakeMessage(Game& game, const platform::Message* m) {
  game.session.restartPressed =
      m != nullptr && FreshKeyPress(m->message, m->wParam, m->lParam,
                                    KeyFor(game.settings.keyBindings, Action::NewGame));
  game.session.nextMissionPressed =
      m != nullptr && game.settings.scenarioMode && SuccessShown(game) &&
      !game.mission.next.empty() &&
      FreshKeyPress(m->message, m->wParam, m->lParam, kNextMissionKey);
  if (!m) return false;
  // The program's result is the parameter of the last message taken.
  game.session.exitCode = static_cast<int32_t>(m->wParam);
  if (m->message == platform::MsgQuit) return true;
  WindowProc(game, nullptr, m->message, m->wParam, m->lParam);
  return false;
}

// A message of a player after the host: input only. Their quit or close ends
// nothing but their own part: they are marked leaving.
void TakeGuestMessage(Player& player, const platform::Message* m) {
  if (!m || !Playing(player)) return;
  if (m->message == platform::MsgQuit || m->message == platform::MsgClose) {
    player.leaving = true;
    return;
  }
  TakeInputMessage(player, m->message, m->wParam);
}

bool TakeMessages(Game& game, const FrameInput& input) {
  if (input.players.empty()) return TakeMessage(game, input.message);
  const bool quit = TakeMessage(game, input.players[0].message);
  for (size_t i = 1; i < game.players.size() && i < input.players.size(); ++i)
    TakeGuestMessage(game.players[i], input.players[i].message);
  return quit;
}

void StepClock(Game& game, const FrameInput& input) {
  if (!input.recordedClock) {
    TickFrameClock(game.clock);
  } else if (game.clock.clockPaused) {
    game.clock.frameFactor = input.frameFactor;  // the clock held: no frame counted
  } else {
    ApplyFrameClock(game.clock, input.frameFactor, input.gameTime);
  }
}

// Each key acts once per press: wanted in the frame it goes down.
void LatchKey(const Game& game, const Player& player, Action action, bool& wanted, bool& latch) {
  const bool down = player.keys[KeyFor(game.settings.keyBindings, action)] != 0;
  wanted = down && !latch;
  latch = down;
}

void StepState(Game& game, const FrameInput& input) {
  ClearFrameEvents(game.frameEvents);
  for (size_t i = 0; i < game.players.size(); ++i) {
    Player& player = game.players[i];
    if (!Playing(player)) continue;
    if (i < input.players.size()) {
      ApplyPlayerCommands(game, player, &input.players[i].pointer);
    } else if (i == 0) {
      // No list: the host's pointer through this machine's hooks.
      ApplyPlayerCommands(game, player);
    } else {
      // A player the input does not speak for keeps their pointer.
      const PointerInput held = HeldPointer(game, player);
      ApplyPlayerCommands(game, player, &held);
    }
  }
  // Paused, the world holds still and is only drawn.
  if (!game.clock.clockPaused) {
    TrackPlayerShip(game);
    StepSimulation(game);
  }
  ApplyFrameEvents(game);
  StepFrameCamera(game, game.clock.clockPaused);
  UpdateOverlayControls(game);
  // Only the host's screenshot and quick save keys act on this machine; the
  // others are kept alike so every player's record reads the same.
  for (Player& player : game.players) {
    if (!Playing(player)) continue;
    LatchKey(game, player, Action::Screenshot, player.screenshotWanted, player.screenshotLatch);
    LatchKey(game, player, Action::QuickSave, player.quickSaveWanted, player.quickSaveLatch);
    LatchKey(game, player, Action::QuickLoad, player.quickLoadWanted, player.quickLoadLatch);
  }
}

}  // namespace

bool StepFrame(Game& game, const FrameInput& input) {
  const bool quit = TakeMessages(game, input);
  if (game.session.restartPressed) RestartGame(game, RestartSeed(game.session));
  if (game.session.nextMissionPressed) StartNextMission(game);
  UpdatePauses(game);
  StepClock(game, input);
  StepState(game, input);
  return quit;
}
