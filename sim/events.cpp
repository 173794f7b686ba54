#include "sim/events.h"

std::vector<FrameEvent> frameEvents;

void QueueSound(const char* path) {
  FrameEvent e;
  e.kind = FrameEventKind::Sound;
  e.sound = path;
  frameEvents.push_back(e);
}

void QueueShake(float strength) {
  FrameEvent e;
  e.kind = FrameEventKind::Shake;
  e.shake = strength;
  frameEvents.push_back(e);
}

void ClearFrameEvents() { frameEvents.clear(); }
