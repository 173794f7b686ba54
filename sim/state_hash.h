// A hash of the game's whole state: every ship with every field and slot
// that the game reads, every effect list, the random generator and the
// clock, input, player, view, options and mission globals. Values are hashed
// field by field (never raw structs, so padding and pointers play no part),
// floats by their bit patterns. The state is split into named parts, so a
// run that drifts from a recording can say where it differs first; hashing
// every part in order into one hasher gives the hash of the whole.
#pragma once
#include "sim/game.h"
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/fnv1a.h"

// FNV-1a, 64 bits (core/fnv1a.h), so the recorded hashes never move.
class StateHasher {
 public:
  void Bytes(const void* data, size_t size);
  void Int(int64_t v) { Bytes(&v, sizeof v); }
  void Float(float v);
  void Double(double v);
  void Text(const std::string& s);
  uint64_t value() const { return h_; }

 private:
  uint64_t h_ = kFnvOffset;
};

enum StatePart : int32_t {
  RandomPart,
  ClockPart,
  InputPart,
  PlayerPart,
  ViewPart,
  OptionsPart,
  MissionPart,
  ShipsPart,
  ShotsPart,
  DebrisPart,
  ParticlesPart,
  EventsPart,
  kStatePartCount,
};

// "random", "clock", "input", "player", "view", "options", "mission",
// "ships", "shots", "debris", "particles", "events".
const char* StatePartName(StatePart part);

// The number the debris part hashes for each of the catalogue's images, by
// image index. Empty: the image's own index, the same on every machine.
// Replays recorded before images had indices hashed the number the texture
// loader gave each image; their playback hands those in (0 for an image
// past the list's end, and for debris of no design).
using ImageHashNumbers = std::vector<uint32_t>;

void HashStatePart(const Game& game, StatePart part, StateHasher& h,
                   const ImageHashNumbers& imageNumbers = {});

// Each part on a hasher of its own.
std::array<uint64_t, kStatePartCount> StatePartHashes(const Game& game,
                                                       const ImageHashNumbers& imageNumbers = {});
// Every part in order on one hasher: the hash of the whole state.
uint64_t StateHash(const Game& game, const ImageHashNumbers& imageNumbers = {});
