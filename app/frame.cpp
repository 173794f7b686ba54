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
#include "core/input.h"
#include "core/mission.h"
#include "core/settings.h"
#include "data/mission_file.h"
#include "core/view.h"
#include "platform/sound.h"
#include "sim/events.h"
#include "sim/step.h"

bool FreshKeyPress(unsigned message, uint64_t wParam, int64_t lParam, int32_t key) {
  // A held key's repeats carry bit 30 of lParam.
  return message == platform::MsgKeyDown && wParam == static_cast<uint64_t>(key) &&
         (static_cast<uint64_t>(lParam) & (uint64_t{1} << 30)) == 0;
}

bool PauseKeyDown() { return keys[KeyFor(Action::Pause)] || keys[platform::VkPause]; }

void ApplyFrameEvents() {
  for (const FrameEvent& e : frameEvents) {
    if (e.kind == FrameEventKind::Sound) platform::PlaySound(e.sound);
    if (e.kind == FrameEventKind::Shake) cameraShake = e.shake;
  }
}

namespace {

// The campaign goes on in a new game, when the next mission can be read; the
// mission file of the game just won no longer matters.
void StartNextMission() {
  MissionScript next;
  std::vector<MissionProblem> problems;
  if (!ReadMissionFile(MissionFilePath(mission.next), mission.next, &next, &problems)) return;
  missionName = mission.next;
  missionFile.clear();
  RestartGame(RestartSeed());
}

bool TakeMessage(const platform::Message* m) {
  restartPressed = m != nullptr && FreshKeyPress(m->message, m->wParam, m->lParam,
                                                 KeyFor(Action::NewGame));
  nextMissionPressed = m != nullptr && scenarioMode && SuccessShown() && !mission.next.empty() &&
                       FreshKeyPress(m->message, m->wParam, m->lParam, kNextMissionKey);
  if (!m) return false;
  // The program's result is the parameter of the last message taken.
  exitCode = static_cast<int32_t>(m->wParam);
  if (m->message == platform::MsgQuit) return true;
  WindowProc(nullptr, m->message, m->wParam, m->lParam);
  return false;
}

void StepClock(const FrameInput& input) {
  if (!input.recordedClock) {
    TickFrameClock();
  } else if (clockPaused) {
    frameFactor = input.frameFactor;  // the clock held: no frame counted
  } else {
    ApplyFrameClock(input.frameFactor, input.gameTime);
  }
}

void StepState() {
  ClearFrameEvents();
  ApplyPlayerCommands();
  // Paused, the world holds still and is only drawn.
  if (!clockPaused) {
    TrackPlayerShip();
    StepSimulation();
  }
  ApplyFrameEvents();
  StepFrameCamera(clockPaused);
  UpdateOverlayControls();
  const bool down = keys[KeyFor(Action::Screenshot)] != 0;
  screenshotWanted = down && !screenshotLatch;
  screenshotLatch = down;
}

}  // namespace

bool StepFrame(const FrameInput& input) {
  const bool quit = TakeMessage(input.message);
  if (restartPressed) RestartGame(RestartSeed());
  if (nextMissionPressed) StartNextMission();
  UpdatePause(PauseKeyDown());
  StepClock(input);
  StepState();
  return quit;
}
