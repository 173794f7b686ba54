// The co-op messages and their bytes (docs/network-format.md). A peer's
// bytes are outside input: the reader checks every value as a replay's are
// checked, names the first bad field, and allocates nothing beyond the bytes
// it was given.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/frame_record.h"

// A Hello's tag and version and the whole of Refuse keep their bytes in
// every version, so a host can tell a joiner of another version why.
constexpr uint32_t kNetProtocolVersion = 1;

constexpr int32_t kNetMaxPlayers = 4;
// The host is always player 0; its turns carry the clock every game runs.
constexpr int32_t kNetHostPlayer = 0;
constexpr uint32_t kNetMaxInputDelay = 30;  // half a second at 60 frames a second
constexpr size_t kNetMaxGameVersion = 32;
constexpr size_t kNetMaxDataFiles = 64;
constexpr size_t kNetMaxDataFileName = 255;
constexpr size_t kNetMaxMissionName = 64;
constexpr size_t kNetMaxRefuseText = 200;
constexpr size_t kNetMaxParts = 32;
constexpr size_t kNetMaxPartName = 32;
constexpr size_t kNetMaxSaveBytes = size_t{1} << 28;  // as a replay's loaded games
// Every message but Welcome is far smaller (a Hello with 64 long file names
// is about 17 KiB); a host takes nothing larger from a joiner.
constexpr size_t kNetMaxSmallMessage = 64 * 1024;

enum class NetMessageKind : uint8_t {
  Hello = 'H',     // joiner to host
  Welcome = 'W',   // host to joiner
  Refuse = 'R',    // host to joiner
  Turn = 'T',      // any to all, through the host
  Joined = 'J',    // host to all
  Left = 'L',      // host to all
  HostQuit = 'Q',  // host to all
  Hashes = 'S',    // any to host, host to all
  Desync = 'D',    // host to all
};

// A data file the game runs on, as a replay names it: relative to the game
// folder, with the FNV-1a of its bytes (0 when missing).
struct NetDataFile {
  std::string name;
  bool present = false;
  uint64_t hash = 0;
};

struct NetHello {
  uint32_t protocolVersion = kNetProtocolVersion;
  std::string gameVersion;  // printable, e.g. "ironveil 1.3"
  std::vector<NetDataFile> dataFiles;
  std::string mission;  // missions/NAME.ivm
  uint64_t mathsFingerprint = 0;
  int32_t viewWidth = 0, viewHeight = 0;
};

struct NetPlayerEntry {
  int32_t player = 0;
  uint32_t joinFrame = 0;  // the first frame its turns count
  int32_t viewWidth = 0, viewHeight = 0;
};

// The joiner steps from startFrame on, from the game `save` holds; its own
// turns count from startFrame + inputDelay (its entry in `players` says so).
struct NetWelcome {
  int32_t player = 1;
  uint32_t inputDelay = 1;
  uint32_t startFrame = 0;
  std::vector<NetPlayerEntry> players;  // increasing player order, the host and the joiner among them
  std::vector<uint8_t> save;            // a whole save file
};

enum class NetRefusal : uint8_t {
  Protocol = 1,
  GameVersion = 2,
  DataFiles = 3,
  Mission = 4,
  Maths = 5,
  Full = 6,
  Damaged = 7,  // the Hello could not be read
};

struct NetRefuse {
  NetRefusal reason = NetRefusal::Damaged;
  std::string text;  // one printable line naming what differs
};

// One player's input for one frame. Only the host's turns (player 0) carry
// the clock; another player's clock fields are not sent and read as 0.
struct NetTurn {
  int32_t player = 0;
  uint32_t frame = 0;
  FrameRecord input;
};

struct NetJoined {
  int32_t player = 1;
  uint32_t frame = 0;  // the first frame its turns count
  int32_t viewWidth = 0, viewHeight = 0;
};

enum class NetLeaveReason : uint8_t { Quit = 0, WindowClosed = 1, Lost = 2 };

struct NetLeft {
  int32_t player = 1;
  uint32_t lastFrame = 0;  // its last turn; one before its join frame when it sent none
  NetLeaveReason reason = NetLeaveReason::Quit;
};

struct NetHostQuit {
  uint32_t lastFrame = 0;  // the last frame every game runs
};

// The state hash after `frame` frames, in named parts as a replay's checkpoint.
struct NetHashes {
  int32_t player = 0;
  uint32_t frame = 0;
  std::vector<std::pair<std::string, uint64_t>> parts;
};

// Player `player`'s part `part` differed from the host's after `frame` frames.
struct NetDesync {
  int32_t player = 0;
  uint32_t frame = 0;
  std::string part;
};

// One message: `kind` says which of the records below it is; the others are
// left as they were (so a record reused for turns allocates nothing).
struct NetMessage {
  NetMessageKind kind = NetMessageKind::Turn;
  NetHello hello;
  NetWelcome welcome;
  NetRefuse refuse;
  NetTurn turn;
  NetJoined joined;
  NetLeft left;
  NetHostQuit hostQuit;
  NetHashes hashes;
  NetDesync desync;
};

// "" when the message's values are ones the game could send; otherwise the
// first that is not, as "Turn: the frame factor is not a number".
std::string NetMessageProblem(const NetMessage& message);
// The bytes of the message, in place of *out's. "" when done; else the
// problem NetMessageProblem names, and nothing is written.
std::string EncodeNetMessage(const NetMessage& message, std::vector<uint8_t>* out);
// Reads one message and checks its values. "" when it is good; else one
// line naming the message and its first bad field, as "Hello: cut short at
// the mission" or "Welcome: player 2's view width 0 is outside 1 to 32767".
std::string ReadNetMessage(const uint8_t* data, size_t size, NetMessage* out);
// The protocol version of bytes that start as a Hello, whatever its version.
bool PeekHelloVersion(const uint8_t* data, size_t size, uint32_t* version);

const char* NetMessageName(NetMessageKind kind);
