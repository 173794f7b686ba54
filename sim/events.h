// What a frame of the simulation wants the player to hear and feel, in the
// order it happened. The simulation only appends; the frame applies the list
// after the simulation step (sounds started in order, so the last one of the
// frame is the one left playing) and keeps it until the next frame begins, so
// the state hash and tests can read it.
#pragma once
#include <cstdint>
#include <vector>

enum class FrameEventKind : int32_t { Sound, Shake };

struct FrameEvent {
  FrameEventKind kind = FrameEventKind::Sound;
  const char* sound = nullptr;  // Sound: a file under the game folder (a literal)
  float shake = 0;              // Shake: the camera's new shake strength
  int32_t player = 0;           // Shake: whose camera
};

void QueueSound(std::vector<FrameEvent>& frameEvents, const char* path);
void QueueShake(std::vector<FrameEvent>& frameEvents, int32_t player, float strength);
// At the start of every frame.
void ClearFrameEvents(std::vector<FrameEvent>& frameEvents);
