// Messages of every kind for the network tests and the fuzzer's seeds, and
// a comparison that takes doubles by their bits.
#pragma once
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "net/protocol.h"
#include "platform/messages.h"

// Compares the stored bytes rather than the values, so 0.0 and -0.0 differ and a NaN matches a NaN
// of the same pattern, which == would both get wrong for a round-trip check.
inline bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Doubles go through SameBits and the integer and flag fields through ==. The message fields count
// even when hasMessage is false, so a decoded record must give them back either way to match.
inline bool SameRecord(const FrameRecord& a, const FrameRecord& b) {
  return SameBits(a.frameFactor, b.frameFactor) && SameBits(a.gameTime, b.gameTime) &&
         a.hasMessage == b.hasMessage && a.message == b.message && a.wParam == b.wParam &&
         a.lParam == b.lParam && a.pointerX == b.pointerX && a.pointerY == b.pointerY &&
         a.clientWidth == b.clientWidth && a.clientHeight == b.clientHeight &&
         SameBits(a.worldX, b.worldX) && SameBits(a.worldY, b.worldY);
}

// Only the record of the message's kind counts.
inline bool SameMessage(const NetMessage& a, const NetMessage& b) {
  // Payloads of the other kinds are never looked at, so leftovers from another kind in the same
  // message do not matter.
  if (a.kind != b.kind) return false;
  switch (a.kind) {
    case NetMessageKind::Hello: {
      const NetHello &x = a.hello, &y = b.hello;
      // File lists must match in length, then entry by entry in the same order; the same files
      // listed in another order count as different.
      if (x.dataFiles.size() != y.dataFiles.size()) return false;
      for (size_t i = 0; i < x.dataFiles.size(); ++i)
        if (x.dataFiles[i].name != y.dataFiles[i].name || x.dataFiles[i].present != y.dataFiles[i].present ||
            x.dataFiles[i].hash != y.dataFiles[i].hash)
          return false;
      return x.protocolVersion == y.protocolVersion && x.gameVersion == y.gameVersion &&
             x.mission == y.mission && x.mathsFingerprint == y.mathsFingerprint &&
             x.viewWidth == y.viewWidth && x.viewHeight == y.viewHeight;
    }
    case NetMessageKind::Welcome: {
      const NetWelcome &x = a.welcome, &y = b.welcome;
      // Players are compared in order like the files above, and the save is compared whole.
      if (x.players.size() != y.players.size()) return false;
      for (size_t i = 0; i < x.players.size(); ++i)
        if (x.players[i].player != y.players[i].player || x.players[i].joinFrame != y.players[i].joinFrame ||
            x.players[i].viewWidth != y.players[i].viewWidth ||
            x.players[i].viewHeight != y.players[i].viewHeight)
          return false;
      return x.player == y.player && x.inputDelay == y.inputDelay && x.startFrame == y.startFrame &&
             x.save == y.save;
    }
    case NetMessageKind::Refuse:
      return a.refuse.reason == b.refuse.reason && a.refuse.text == b.refuse.text;
    case NetMessageKind::Turn:
      return a.turn.player == b.turn.player && a.turn.frame == b.turn.frame &&
             SameRecord(a.turn.input, b.turn.input);
    case NetMessageKind::Joined:
      return a.joined.player == b.joined.player && a.joined.frame == b.joined.frame &&
             a.joined.viewWidth == b.joined.viewWidth && a.joined.viewHeight == b.joined.viewHeight;
    case NetMessageKind::Left:
      return a.left.player == b.left.player && a.left.lastFrame == b.left.lastFrame &&
             a.left.reason == b.left.reason;
    case NetMessageKind::HostQuit:
      return a.hostQuit.lastFrame == b.hostQuit.lastFrame;
    case NetMessageKind::Hashes:
      return a.hashes.player == b.hashes.player && a.hashes.frame == b.hashes.frame &&
             a.hashes.parts == b.hashes.parts;
    case NetMessageKind::Desync:
      return a.desync.player == b.desync.player && a.desync.frame == b.desync.frame &&
             a.desync.part == b.desync.part;
  }
  // Reached only for a kind value outside the cases above, which then equals nothing, not even
  // itself.
  return false;
}

// protocolVersion keeps its default; the two files cover a present one with a hash and an absent
// one whose hash is zero.
inline NetMessage SampleHello() {
  NetMessage m;
  m.kind = NetMessageKind::Hello;
  m.hello.gameVersion = "ironveil 1.3";
  m.hello.dataFiles = {{"Data/Ships.ivd", true, 0x0123456789ABCDEFull},
                       {"missions/defence.ivm", false, 0}};
  m.hello.mission = "defence";
  m.hello.mathsFingerprint = 0xFEDCBA9876543210ull;
  m.hello.viewWidth = 1024;
  m.hello.viewHeight = 768;
  return m;
}

// `saveBytes` of a pattern in place of a real save.
inline NetMessage SampleWelcome(size_t saveBytes = 5) {
  NetMessage m;
  m.kind = NetMessageKind::Welcome;
  m.welcome.player = 2;
  m.welcome.inputDelay = 3;
  m.welcome.startFrame = 1200;
  // Joins before and after the start frame of 1200, and an extreme view size in the last entry.
  m.welcome.players = {{0, 3, 1024, 768}, {1, 440, 800, 600}, {2, 1203, 32767, 1}};
  m.welcome.save.resize(saveBytes);
  // Byte i is i*7+1 cut to eight bits: 1, 8, 15 and so on, until at i = 37 the value 260 wraps to
  // 4; the pattern repeats every 256 bytes.
  for (size_t i = 0; i < saveBytes; ++i) m.welcome.save[i] = static_cast<uint8_t>(i * 7 + 1);
  return m;
}

inline NetMessage SampleRefuse() {
  NetMessage m;
  m.kind = NetMessageKind::Refuse;
  m.refuse.reason = NetRefusal::DataFiles;
  m.refuse.text = "Data/Ships.ivd differs from the host's";
  return m;
}

// The host's turn (with the clock) with every field set.
inline NetMessage SampleHostTurn() {
  NetMessage m;
  m.kind = NetMessageKind::Turn;
  m.turn.player = 0;
  // Above 2^31, so the value does not fit in a signed 32-bit integer.
  m.turn.frame = 4000000000u;
  FrameRecord& f = m.turn.input;
  // This is 10/64, exact in binary like the 12.5 below, so no rounding can make a round trip
  // differ.
  f.frameFactor = 0.15625;
  f.gameTime = 12.5;
  f.hasMessage = true;
  f.message = platform::MsgKeyDown;
  f.wParam = 0x41;
  // All 32 low bits are set, one past what a signed 32-bit value holds.
  f.lParam = 0xFFFFFFFFll;
  // These are the two ends of the signed 16-bit range.
  f.pointerX = -32768;
  f.pointerY = 32767;
  f.clientWidth = 1024;
  f.clientHeight = 768;
  // Negative zero equals 0.0 under ==, and only SameBits tells the two apart.
  f.worldX = -0.0;
  f.worldY = 1e9;
  return m;
}

// Another player's turn: no clock, no message, only the pointer moved off 0.
inline NetMessage SamplePlayerTurn() {
  NetMessage m;
  m.kind = NetMessageKind::Turn;
  m.turn.player = 3;
  m.turn.frame = 17;
  // Only pointerX is set; the clock, the message and every other field keep their defaults.
  m.turn.input.pointerX = 5;
  return m;
}

inline NetMessage SampleJoined() {
  NetMessage m;
  m.kind = NetMessageKind::Joined;
  m.joined = {3, 77, 640, 480};
  return m;
}

inline NetMessage SampleLeft() {
  NetMessage m;
  m.kind = NetMessageKind::Left;
  m.left = {1, 99, NetLeaveReason::Lost};
  return m;
}

inline NetMessage SampleHostQuit() {
  NetMessage m;
  m.kind = NetMessageKind::HostQuit;
  m.hostQuit.lastFrame = 123456;
  return m;
}

inline NetMessage SampleHashes() {
  NetMessage m;
  m.kind = NetMessageKind::Hashes;
  m.hashes.player = 1;
  m.hashes.frame = 600;
  // Part hashes of 1, of all 64 bits set and of zero, filed under names of state parts.
  m.hashes.parts = {{"random", 1}, {"ships", 0xFFFFFFFFFFFFFFFFull}, {"shots", 0}};
  return m;
}

inline NetMessage SampleDesync() {
  NetMessage m;
  m.kind = NetMessageKind::Desync;
  m.desync = {2, 600, "ships"};
  return m;
}

// Every kind, and both forms of a turn.
inline std::vector<NetMessage> SampleMessages() {
  // Ten messages: one of each of the nine kinds, plus the second form of a turn.
  return {SampleHello(),  SampleWelcome(), SampleRefuse(),   SampleHostTurn(), SamplePlayerTurn(),
          SampleJoined(), SampleLeft(),    SampleHostQuit(), SampleHashes(),   SampleDesync()};
}
