/*
 * Keeps a fixed ring of turns per player, so every machine takes frame N's inputs together and
 * only once all are in. StartLockstep sizes the rings and joins the local player; JoinPlayer and
 * LeavePlayer set the frames each player counts for. AddTurn and AddLocalTurn fill ring slots, and
 * TakeTurns drains the next frame once TurnsReady holds, freeing its slots and advancing
 * nextFrame. The host's turn supplies each frame's clock, which is held still while the host is
 * absent. InputDelayFor picks how far ahead local turns are placed.
 */
#include "net/lockstep.h"

#include <cmath>

namespace {

// A player counts at a frame from its joinFrame on and, when leaving, only up to lastFrame; so
// lastFrame = joinFrame - 1 gives it no frames at all.
bool InGameAt(const LockstepPlayer& p, uint32_t frame) {
  return p.inGame && frame >= p.joinFrame && !(p.leaving && frame > p.lastFrame);
}

// Player-major ring index: player 2, frame 1205 gives 2 * 600 + 1205 % 600 = 1205. Frames 600
// apart share a slot, and Within keeps them from being live together.
size_t Slot(int32_t player, uint32_t frame) {
  return static_cast<size_t>(player) * kLockstepMaxAhead + frame % kLockstepMaxAhead;
}

// The window of frames that may be held: nextFrame up to nextFrame + kLockstepMaxAhead - 1.
bool Within(const LockstepBuffer& b, uint32_t frame) {
  return frame >= b.nextFrame && uint64_t{frame} - b.nextFrame < kLockstepMaxAhead;
}

}  // namespace

const char* TurnRefusalText(TurnRefusal refusal) {
  switch (refusal) {
    case TurnRefusal::None: return "taken";
    case TurnRefusal::NoSuchPlayer: return "no such player";
    case TurnRefusal::Old: return "its frame was stepped already";
    case TurnRefusal::TooFarAhead: return "its frame is too far ahead";
    case TurnRefusal::NotInGame: return "the player is not in the game at its frame";
    case TurnRefusal::Duplicate: return "the player's turn for its frame came twice";
  }
  // Reached only for a value outside the enumerators.
  return "no such refusal";
}

void StartLockstep(LockstepBuffer* b, uint32_t firstFrame, int32_t localPlayer, uint32_t inputDelay,
                   double gameTime) {
  b->firstFrame = b->nextFrame = firstFrame;
  b->localPlayer = localPlayer;
  b->inputDelay = inputDelay;
  b->heldGameTime = gameTime;
  // Every player is cleared, so a buffer can be started again; the local player is joined at the
  // end.
  for (LockstepPlayer& p : b->players) p = LockstepPlayer{};
  // Every frame's room is made now: nothing a peer sends allocates.
  b->held.assign(kNetMaxPlayers * kLockstepMaxAhead, 0);
  b->turns.assign(kNetMaxPlayers * kLockstepMaxAhead, FrameRecord{});
  // Joins the local player at firstFrame + inputDelay, the first frame AddLocalTurn can place a
  // turn for.
  JoinPlayer(*b, localPlayer, firstFrame + inputDelay);
}

bool JoinPlayer(LockstepBuffer& b, int32_t player, uint32_t joinFrame) {
  if (player < 0 || player >= kNetMaxPlayers) return false;
  LockstepPlayer& p = b.players[player];
  if (p.inGame) return false;
  // Before any frame is taken, any join frame is accepted (an earlier one counts from firstFrame,
  // as InGameAt only compares). Once frames were taken, a join for one of them is refused, since
  // they were stepped without it.
  if (joinFrame < b.nextFrame && b.nextFrame != b.firstFrame) return false;
  // Starts from a fresh record, so a former leaver's fields do not linger.
  p = LockstepPlayer{};
  p.inGame = true;
  p.joinFrame = joinFrame;
  return true;
}

bool LeavePlayer(LockstepBuffer& b, int32_t player, uint32_t lastFrame) {
  if (player < 0 || player >= kNetMaxPlayers) return false;
  LockstepPlayer& p = b.players[player];
  if (!p.inGame || p.leaving) return false;
  // Compared in 64 bits, so lastFrame + 1 cannot wrap at UINT32_MAX. A last frame of nextFrame - 1
  // (nothing more to take) and of joinFrame - 1 (no turns) are both accepted.
  if (uint64_t{lastFrame} + 1 < b.nextFrame || uint64_t{lastFrame} + 1 < p.joinFrame) return false;
  p.leaving = true;
  p.lastFrame = lastFrame;
  // Walks from lastFrame + 1 to the window's end, clearing only frames the window holds. Frames
  // before nextFrame are skipped: their slots are those of frames 600 later, which the walk
  // reaches anyway.
  for (uint64_t f = uint64_t{lastFrame} + 1; f < uint64_t{b.nextFrame} + kLockstepMaxAhead; ++f)
    if (f >= b.nextFrame) b.held[Slot(player, static_cast<uint32_t>(f))] = 0;
  // Gone already when its last frame is behind us.
  if (uint64_t{lastFrame} + 1 == b.nextFrame) p = LockstepPlayer{};
  return true;
}

TurnRefusal AddTurn(LockstepBuffer& b, int32_t player, uint32_t frame, const FrameRecord& input) {
  if (player < 0 || player >= kNetMaxPlayers) return TurnRefusal::NoSuchPlayer;
  // Checked before Within, which also fails for old frames, so an old frame is named as such.
  if (frame < b.nextFrame) return TurnRefusal::Old;
  if (!Within(b, frame)) return TurnRefusal::TooFarAhead;
  if (!InGameAt(b.players[player], frame)) return TurnRefusal::NotInGame;
  const size_t slot = Slot(player, frame);
  // A second turn for the same player and frame is refused, so the first one received stands.
  if (b.held[slot]) return TurnRefusal::Duplicate;
  b.held[slot] = 1;
  b.turns[slot] = input;
  // Whatever a peer puts in these fields, only the host's clock reaches TakeTurns.
  if (player != kNetHostPlayer) b.turns[slot].frameFactor = b.turns[slot].gameTime = 0;
  return TurnRefusal::None;
}

TurnRefusal AddLocalTurn(LockstepBuffer& b, uint32_t currentFrame, const FrameRecord& input,
                         uint32_t* frame) {
  // Summed in 64 bits: a frame past UINT32_MAX is refused rather than wrapping round to an old
  // frame.
  const uint64_t at = uint64_t{currentFrame} + b.inputDelay;
  if (at > UINT32_MAX) return TurnRefusal::TooFarAhead;
  *frame = static_cast<uint32_t>(at);
  return AddTurn(b, b.localPlayer, *frame, input);
}

bool TurnsReady(const LockstepBuffer& b, uint32_t frame) {
  // An empty held means StartLockstep was never called, so there are no slots to index.
  if (b.held.empty() || !Within(b, frame)) return false;
  for (int32_t p = 0; p < kNetMaxPlayers; ++p)
    if (InGameAt(b.players[p], frame) && !b.held[Slot(p, frame)]) return false;
  return true;
}

bool TakeTurns(LockstepBuffer& b, uint32_t frame, LockstepFrame* out) {
  // The last frame number is never stepped: the next one could not be named.
  if (frame != b.nextFrame || frame == UINT32_MAX || !TurnsReady(b, frame)) return false;
  out->frame = frame;
  // The frame's clock comes from the host's turn while the host is in the game; otherwise it
  // stands still at the last time taken, with a factor of 0.
  if (InGameAt(b.players[kNetHostPlayer], frame)) {
    const FrameRecord& host = b.turns[Slot(kNetHostPlayer, frame)];
    out->frameFactor = host.frameFactor;
    out->gameTime = host.gameTime;
  } else {
    out->frameFactor = 0;
    out->gameTime = b.heldGameTime;
  }
  // Remembered, so frames taken after the host leaves keep its last time.
  b.heldGameTime = out->gameTime;
  for (int32_t p = 0; p < kNetMaxPlayers; ++p) {
    LockstepPlayer& player = b.players[p];
    out->present[p] = InGameAt(player, frame);
    // An absent player gets an empty record, still stamped with the frame's clock below.
    out->inputs[p] = FrameRecord{};
    if (out->present[p]) {
      const size_t slot = Slot(p, frame);
      out->inputs[p] = b.turns[slot];
      // Freed, so this slot can take frame + kLockstepMaxAhead.
      b.held[slot] = 0;
    }
    out->inputs[p].frameFactor = out->frameFactor;
    out->inputs[p].gameTime = out->gameTime;
    // A leaver whose last frame has now been taken is reset, which frees its slot for JoinPlayer.
    if (player.leaving && player.lastFrame <= frame) player = LockstepPlayer{};
  }
  ++b.nextFrame;
  return true;
}

uint32_t InputDelayFor(double roundTripMs, double frameSeconds) {
  const double frameMs = frameSeconds * 1000;
  // The negated comparisons make NaN fail: a NaN or negative round trip, or a frame time that is
  // not positive, gets the largest delay.
  if (!(roundTripMs >= 0) || !(frameMs > 0)) return kNetMaxInputDelay;
  // Example: a 2 ms round trip at 1/60 s (16.67 ms a frame) gives ceil(0.12) + 2 = 3; a 0 ms round
  // trip gives 2.
  const double frames = std::ceil(roundTripMs / frameMs) + 2;
  // Also catches an infinite result before the cast to an integer.
  if (!(frames < kNetMaxInputDelay)) return kNetMaxInputDelay;
  return static_cast<uint32_t>(frames);
}
