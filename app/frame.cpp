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
#include "sim/step.h"

bool FreshKeyPress(unsigned message, uint64_t wParam, int64_t lParam, int32_t key) {
  // A held key's repeats carry bit 30 of lParam.
  return message == platform::MsgKeyDown && wParam == static_cast<uint64_t>(key) &&
         (static_cast<uint64_t>(lParam) & (uint64_t{1} << 30)) == 0;
}

bool PauseKeyDown(const Game& game) {
  const Player& player = game.players[0];
  return player.keys[KeyFor(game.settings.keyBindings, Action::Pause)] ||
         player.keys[platform::VkPause];
}

void ApplyFrameEvents(Game& game) {
  Player& player = game.players[0];
  for (const FrameEvent& e : game.frameEvents) {
    if (e.kind == FrameEventKind::Sound) platform::PlaySound(e.sound);
    if (e.kind == FrameEventKind::Shake) player.cameraShake = e.shake;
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

void StepClock(Game& game, const FrameInput& input) {
  if (!input.recordedClock) {
    TickFrameClock(game.clock);
  } else if (game.clock.clockPaused) {
    game.clock.frameFactor = input.frameFactor;  // the clock held: no frame counted
  } else {
    ApplyFrameClock(game.clock, input.frameFactor, input.gameTime);
  }
}

void StepState(Game& game) {
  Player& player = game.players[0];
  ClearFrameEvents(game.frameEvents);
  ApplyPlayerCommands(game);
  // Paused, the world holds still and is only drawn.
  if (!game.clock.clockPaused) {
    TrackPlayerShip(game);
    StepSimulation(game);
  }
  ApplyFrameEvents(game);
  StepFrameCamera(game, game.clock.clockPaused);
  UpdateOverlayControls(game);
  const bool down = player.keys[KeyFor(game.settings.keyBindings, Action::Screenshot)] != 0;
  player.screenshotWanted = down && !player.screenshotLatch;
  player.screenshotLatch = down;
  const bool save = player.keys[KeyFor(game.settings.keyBindings, Action::QuickSave)] != 0;
  player.quickSaveWanted = save && !player.quickSaveLatch;
  player.quickSaveLatch = save;
  const bool load = player.keys[KeyFor(game.settings.keyBindings, Action::QuickLoad)] != 0;
  player.quickLoadWanted = load && !player.quickLoadLatch;
  player.quickLoadLatch = load;
}

}  // namespace

bool StepFrame(Game& game, const FrameInput& input) {
  const bool quit = TakeMessage(game, input.message);
  if (game.session.restartPressed) RestartGame(game, RestartSeed(game.session));
  if (game.session.nextMissionPressed) StartNextMission(game);
  UpdatePause(game.clock, PauseKeyDown(game));
  StepClock(game, input);
  StepState(game);
  return quit;
}
