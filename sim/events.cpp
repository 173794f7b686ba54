/*
 * Appends sound and camera-shake events to a frame's list in call order, leaving the other kind's
 * fields at their defaults; clearing empties the list.
 */
#include "sim/events.h"

void QueueSound(std::vector<FrameEvent>& frameEvents, const char* path) {
  FrameEvent e;
  e.kind = FrameEventKind::Sound;
  e.sound = path;
  frameEvents.push_back(e);
}

void QueueShake(std::vector<FrameEvent>& frameEvents, int32_t player, float strength) {
  FrameEvent e;
  e.kind = FrameEventKind::Shake;
  e.shake = strength;
  e.player = player;
  frameEvents.push_back(e);
}

void ClearFrameEvents(std::vector<FrameEvent>& frameEvents) { frameEvents.clear(); }
