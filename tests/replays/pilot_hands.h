// A player's keyboard and mouse as the game receives them: the window
// messages the platform layer makes of SDL's events under X (the same
// numbers, virtual keys, scan codes and flags), queued in the order they
// happen and taken one per frame, as the game's loop takes them; the
// keyboard's auto-repeat while a key is held; the pointer, which is read
// each frame and is not a message.
#pragma once

#include <SDL_scancode.h>

#include <cstdint>
#include <deque>

#include "platform/messages.h"

namespace pilot {

// X's auto-repeat (the server's defaults): the last key pressed repeats
// while it is held, first after the delay, then at the rate.
struct KeyRepeat {
  bool on = true;
  double delay = 0.660, interval = 0.040;  // seconds
};

// The scan code SDL reports with a key (a position on the keyboard, the
// same whatever the layout); the platform puts it in bits 16-23 of lParam.
// -1 for a key a pilot has no use for.
inline int ScanCodeOf(int virtualKey) {
  if (virtualKey >= 'A' && virtualKey <= 'Z') return SDL_SCANCODE_A + (virtualKey - 'A');
  if (virtualKey >= '1' && virtualKey <= '9') return SDL_SCANCODE_1 + (virtualKey - '1');
  switch (virtualKey) {
    case '0': return SDL_SCANCODE_0;
    case platform::VkReturn: return SDL_SCANCODE_RETURN;
    case platform::VkEscape: return SDL_SCANCODE_ESCAPE;
    case platform::VkSpace: return SDL_SCANCODE_SPACE;
    case platform::VkRight: return SDL_SCANCODE_RIGHT;
    case platform::VkLeft: return SDL_SCANCODE_LEFT;
    case platform::VkDown: return SDL_SCANCODE_DOWN;
    case platform::VkUp: return SDL_SCANCODE_UP;
    default: return -1;
  }
}

// The messages themselves, packed as platform/messages.cpp packs them.
inline platform::Message KeyMessage(int virtualKey, bool down, bool repeat = false) {
  uint32_t lParam = 1 | static_cast<uint32_t>(ScanCodeOf(virtualKey) & 0xFF) << 16;
  if (down && repeat) lParam |= 1u << 30;
  if (!down) lParam |= (1u << 30) | (1u << 31);
  platform::Message m;
  m.message = down ? platform::MsgKeyDown : platform::MsgKeyUp;
  m.wParam = static_cast<uintptr_t>(virtualKey);
  m.lParam = static_cast<intptr_t>(lParam);
  return m;
}

// The left button at a point of the window: wParam holds the buttons still
// down after the event, lParam the point (y high, x low).
inline platform::Message LeftButtonMessage(bool down, int x, int y) {
  platform::Message m;
  m.message = down ? platform::MsgLButtonDown : platform::MsgLButtonUp;
  m.wParam = down ? 1 : 0;
  m.lParam = static_cast<intptr_t>((static_cast<uint32_t>(y & 0xFFFF) << 16) |
                                   static_cast<uint32_t>(x & 0xFFFF));
  return m;
}

// The window gaining the focus, which is the first thing a new window hears.
inline platform::Message FocusMessage() {
  platform::Message m;
  m.message = platform::MsgActivate;
  m.wParam = 1;
  return m;
}

class Hands {
 public:
  explicit Hands(KeyRepeat repeat = KeyRepeat{}) : repeat_(repeat) {}

  // The pointer moves without a message; the frame reads where it is.
  void MovePointer(int x, int y) {
    pointerX = x;
    pointerY = y;
  }

  // Each of these happens at `time` (seconds on the frame clock, never going
  // back); the resulting messages wait in the queue.
  void Post(const platform::Message& m, double time) {
    RepeatUntil(time);
    queue_.push_back({time, m});
  }
  // A key held or let go; nothing happens when it already is. A key with no
  // scan code here is refused (false).
  bool Key(int virtualKey, bool down, double time) {
    if (ScanCodeOf(virtualKey) < 0) return false;
    if (held_[virtualKey] == down) return true;
    held_[virtualKey] = down;
    Post(KeyMessage(virtualKey, down), time);
    if (down) {
      repeating_ = virtualKey;
      nextRepeat_ = time + repeat_.delay;
    } else if (repeating_ == virtualKey) {
      repeating_ = -1;  // X does not go back to a key held before
    }
    return true;
  }
  void LeftButton(bool down, double time) {
    if (leftDown_ == down) return;
    leftDown_ = down;
    Post(LeftButtonMessage(down, pointerX, pointerY), time);
  }
  bool Held(int virtualKey) const { return virtualKey >= 0 && virtualKey < 256 && held_[virtualKey]; }

  // The frame's one message, taken at `time`: the oldest that has happened
  // by then, if any.
  bool Take(double time, platform::Message* out) {
    RepeatUntil(time);
    if (queue_.empty() || queue_.front().time > time) return false;
    *out = queue_.front().message;
    queue_.pop_front();
    return true;
  }
  size_t waiting() const { return queue_.size(); }

  int pointerX = 0, pointerY = 0;

 private:
  struct Timed {
    double time;
    platform::Message message;
  };

  void RepeatUntil(double time) {
    if (!repeat_.on) return;
    while (repeating_ >= 0 && nextRepeat_ <= time) {
      queue_.push_back({nextRepeat_, KeyMessage(repeating_, true, true)});
      nextRepeat_ += repeat_.interval;
    }
  }

  KeyRepeat repeat_;
  std::deque<Timed> queue_;
  bool held_[256] = {};
  bool leftDown_ = false;
  int repeating_ = -1;
  double nextRepeat_ = 0;
};

}  // namespace pilot
