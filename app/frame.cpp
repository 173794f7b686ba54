#include "app/frame.h"

#include "app/newgame.h"
#include "app/session.h"
#include "app/window.h"
#include "control/camera.h"
#include "control/commands.h"
#include "control/overlay_controls.h"
#include "control/tracking.h"
#include "core/bindings.h"
#include "core/clock.h"
#include "core/input.h"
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

bool TakeMessage(const platform::Message* m) {
  restartPressed = m != nullptr && FreshKeyPress(m->message, m->wParam, m->lParam,
                                                 KeyFor(Action::NewGame));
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
  UpdatePause(PauseKeyDown());
  StepClock(input);
  StepState();
  return quit;
}
