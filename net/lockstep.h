// The turn buffer of a lockstep game: every machine steps frame N only once
// it holds the turn of every player in the game at N (the host's carrying
// the clock), so every machine steps the same inputs. Pure logic: what
// arrives and what is sent is the caller's business.
#pragma once
#include <cstdint>
#include <vector>

#include "core/frame_record.h"
#include "net/protocol.h"

// How far past the next frame to step a turn may be. Far more than any
// input delay, and it bounds what a peer can make us hold.
constexpr uint32_t kLockstepMaxAhead = 600;

struct LockstepPlayer {
  bool inGame = false;
  uint32_t joinFrame = 0;  // its turns count from here
  bool leaving = false;
  uint32_t lastFrame = 0;  // when leaving: its last turn (joinFrame - 1: none)
};

// The inputs of one frame in player order, each record with the host's clock.
struct LockstepFrame {
  uint32_t frame = 0;
  double frameFactor = 0, gameTime = 0;
  bool present[kNetMaxPlayers] = {};
  FrameRecord inputs[kNetMaxPlayers];
};

struct LockstepBuffer {
  uint32_t firstFrame = 0, nextFrame = 0;  // nextFrame: the next to take
  int32_t localPlayer = 0;
  uint32_t inputDelay = 1;
  // The clock of frames before the host's first turn (the first frames of a
  // game the host starts): held still at this time.
  double heldGameTime = 0;
  LockstepPlayer players[kNetMaxPlayers];
  // A ring of kLockstepMaxAhead frames per player: frame F at F % kLockstepMaxAhead.
  std::vector<uint8_t> held;
  std::vector<FrameRecord> turns;
};

enum class TurnRefusal : uint8_t {
  None,
  NoSuchPlayer,  // not 0 to kNetMaxPlayers - 1
  Old,           // the frame was taken already
  TooFarAhead,   // kLockstepMaxAhead frames or more past the next to take
  NotInGame,     // before the player's join frame or after its last
  Duplicate,     // a turn for that player and frame is held already
};
const char* TurnRefusalText(TurnRefusal refusal);

// A buffer whose first frame to take is `firstFrame` (0 for a new game; a
// joiner's Welcome start frame), with the local player in the game from
// firstFrame + inputDelay. `gameTime` is the clock at firstFrame.
void StartLockstep(LockstepBuffer* buffer, uint32_t firstFrame, int32_t localPlayer,
                   uint32_t inputDelay, double gameTime);
// A player whose turns count from `joinFrame`. Refused (false) for a slot in
// use (until its leaver's last frame is taken) or a frame already taken; a
// join before the buffer's first frame counts from it.
bool JoinPlayer(LockstepBuffer& buffer, int32_t player, uint32_t joinFrame);
// The player's last turn is for `lastFrame` (joinFrame - 1 when it sent
// none); turns held for later frames are dropped. Refused for a player not
// in the game or leaving already, or a last frame before the next to take
// less one (frames were taken with it).
bool LeavePlayer(LockstepBuffer& buffer, int32_t player, uint32_t lastFrame);

// A player's turn as received. Only the host's keeps its clock; the others'
// clock fields are stored as 0, as they travel.
TurnRefusal AddTurn(LockstepBuffer& buffer, int32_t player, uint32_t frame, const FrameRecord& input);
// The local player's input taken at `currentFrame`, held for currentFrame +
// inputDelay; *frame says which, for the Turn to send.
TurnRefusal AddLocalTurn(LockstepBuffer& buffer, uint32_t currentFrame, const FrameRecord& input,
                         uint32_t* frame);

// Every player in the game at `frame` has its turn in (and so the clock is
// known: the host is always in the game once it has joined).
bool TurnsReady(const LockstepBuffer& buffer, uint32_t frame);
// Takes the next frame's turns when `frame` is it and they are ready.
bool TakeTurns(LockstepBuffer& buffer, uint32_t frame, LockstepFrame* out);

// The input delay for a game whose largest round trip between the host and
// a player is `roundTripMs`, at `frameSeconds` a frame. A turn goes from a
// player to the host and on to the others, two halves of a round trip, and
// waits at most a frame at each end for the host's and the receiver's poll
// (once a frame): ceil(roundTripMs / frame ms) + 2, at most kNetMaxInputDelay
// (also for a round trip or frame time that is no number). A LAN game (round
// trips of 0 to 2 ms at 60 frames a second) gets 2 or 3 and never waits.
uint32_t InputDelayFor(double roundTripMs, double frameSeconds);
