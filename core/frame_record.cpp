/*
 * Validates a frame record read from a replay or a co-op peer. FrameProblem checks the clock, the
 * pointer, the window size and the world point in that order and, when the record carries a
 * message, ends with MessageProblem, which checks the message kind and its parameters. Each
 * returns the first problem as a sentence, or an empty string when every value is in range.
 */
#include "core/frame_record.h"

#include <cmath>

#include "platform/messages.h"

namespace {

// Only the window messages listed here are accepted; any other number makes MessageProblem reject
// the record.
bool KnownMessage(uint32_t message) {
  switch (message) {
    case platform::MsgSize:
    case platform::MsgActivate:
    case platform::MsgClose:
    case platform::MsgQuit:
    case platform::MsgKeyDown:
    case platform::MsgKeyUp:
    case platform::MsgLButtonDown:
    case platform::MsgLButtonUp:
    case platform::MsgRButtonDown:
    case platform::MsgRButtonUp:
    case platform::MsgMButtonDown:
    case platform::MsgMButtonUp:
    case platform::MsgMouseWheel:
      return true;
    default:
      return false;
  }
}

}  // namespace

std::string MessageProblem(const FrameRecord& f) {
  if (!KnownMessage(f.message))
    return "message " + std::to_string(f.message) + " is not one the game takes";
  // Every parameter the platform hands over fits in 32 bits.
  if (f.wParam > 0xFFFFFFFFull)
    return "the message's first parameter " + std::to_string(f.wParam) + " is out of range";
  // Being signed, lParam must also be non-negative.
  if (f.lParam < 0 || f.lParam > 0xFFFFFFFFll)
    return "the message's second parameter " + std::to_string(f.lParam) + " is out of range";
  // Key messages also need a virtual key from 0 to 255; 256 fails here.
  if ((f.message == platform::MsgKeyDown || f.message == platform::MsgKeyUp) && f.wParam > 255)
    return "the virtual key " + std::to_string(f.wParam) + " is not below 256";
  if (f.message == platform::MsgActivate && f.wParam > 1)
    return "the activation " + std::to_string(f.wParam) + " is not 0 or 1";
  return "";
}

std::string FrameProblem(const FrameRecord& f, double previousTime) {
  // NaN gets its own test first, so it reports this message rather than the range message that the
  // finiteness test below would give.
  if (std::isnan(f.gameTime)) return "the game time is not a number";
  if (!std::isfinite(f.gameTime) || f.gameTime > kReplayMaxGameTime)
    return "the game time " + std::to_string(f.gameTime) + " is beyond any recording";
  // Equal times pass, as a paused frame's do.
  if (f.gameTime < previousTime) return "the game time goes back";
  if (std::isnan(f.frameFactor)) return "the frame factor is not a number";
  if (f.frameFactor < 0) return "the frame factor is negative";
  // The clock gives the factor as ten times the frame's seconds, which the
  // game time also moved by (a paused frame: 0, and the time holds).
  const double elapsed = (f.gameTime - previousTime) * 10;
  // The negated form also rejects NaN; the tolerance absorbs rounding, e.g. a step from 1.0 to 1.1
  // gives elapsed 1.0000000000000009, and any factor up to about 1.000002 passes.
  if (!(f.frameFactor <= elapsed + 1e-6 * (1 + elapsed)))
    return "the frame factor " + std::to_string(f.frameFactor) +
           " is more than the game time moved";
  if (f.pointerX < kReplayMinPointer || f.pointerX > kReplayMaxPointer ||
      f.pointerY < kReplayMinPointer || f.pointerY > kReplayMaxPointer)
    return "the pointer (" + std::to_string(f.pointerX) + ", " + std::to_string(f.pointerY) +
           ") is outside any window";
  if (f.clientWidth < 0 || f.clientWidth > kReplayMaxScreenSize || f.clientHeight < 0 ||
      f.clientHeight > kReplayMaxScreenSize)
    return "the window size " + std::to_string(f.clientWidth) + " x " +
           std::to_string(f.clientHeight) + " is not one a window can have";
  if (std::isnan(f.worldX) || std::isnan(f.worldY)) return "the world point is not a number";
  // The negated form rejects infinities as well as values past 1e9.
  if (!(std::fabs(f.worldX) <= kReplayMaxWorldPoint && std::fabs(f.worldY) <= kReplayMaxWorldPoint))
    return "the world point is beyond the world";
  // The message fields are checked only when the record has a message.
  if (f.hasMessage) return MessageProblem(f);
  return "";
}
