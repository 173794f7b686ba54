// One frame's inputs for one player (the clock, the frame's window message,
// the pointer, the window's size and the pointer's world point), as a replay
// keeps them and as co-op players send them, and the checks that a record
// read from outside holds only values the game itself can produce.
#pragma once
#include <cstdint>
#include <string>

// Without a message the message fields read back as 0.
struct FrameRecord {
  double frameFactor = 0, gameTime = 0;
  bool hasMessage = false;
  uint32_t message = 0;
  uint64_t wParam = 0;
  int64_t lParam = 0;
  int32_t pointerX = 0, pointerY = 0, clientWidth = 0, clientHeight = 0;
  double worldX = 0, worldY = 0;
};

// Every value a record can hold lies within these.
constexpr int32_t kReplayMaxScreenSize = 32767;   // X's 16-bit window coordinates
constexpr int32_t kReplayMinPointer = -32768;     // the pointer may leave the window
constexpr int32_t kReplayMaxPointer = 32767;      // while a button drags it
constexpr double kReplayMaxGameTime = 1e7;        // seconds: about 116 days of play
constexpr double kReplayMaxWorldPoint = 1e9;      // world units, far past any ship

// "" when the record's message is one the game takes with parameters the
// platform can hand over; otherwise what is wrong, e.g. "message 7 is not
// one the game takes".
std::string MessageProblem(const FrameRecord& f);
// "" when every value of the record is one the game could have produced
// after a frame whose game time was `previousTime`; otherwise the first
// that is not, e.g. "the frame factor is not a number".
std::string FrameProblem(const FrameRecord& f, double previousTime);
