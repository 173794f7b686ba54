// The co-op messages: each kind read back equal from its bytes, its bytes
// laid out as docs/network-format.md says (written out here field by field,
// apart from the code), and damaged bytes refused naming the field.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "net/protocol.h"
#include "platform/messages.h"
#include "tests/net/net_messages.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Writes the low n bytes of v, least significant first: Le(0x0102, 2) gives {0x02, 0x01}. Higher
// bytes are dropped, so U8(300) gives the single byte 44.
Bytes Le(uint64_t v, int n) {
  Bytes b;
  for (int i = 0; i < n; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
  return b;
}
Bytes U8(uint64_t v) { return Le(v, 1); }
Bytes U16(uint64_t v) { return Le(v, 2); }
Bytes U32(uint64_t v) { return Le(v, 4); }
Bytes U64(uint64_t v) { return Le(v, 8); }
// The double's bit pattern is copied into an integer and written as eight little-endian bytes.
// This keeps -0.0 apart from 0.0, and keeps a NaN a NaN, both of which the cases below need.
Bytes F64(double d) {
  uint64_t u;
  std::memcpy(&u, &d, sizeof u);
  return U64(u);
}
// A one-byte length, then the raw characters with no terminator. The length goes through U8, so
// only sizes up to 255 come out right. The cases here use at most 38 bytes.
Bytes Name(const std::string& s) {
  Bytes b = U8(s.size());
  b.insert(b.end(), s.begin(), s.end());
  return b;
}
// Takes the left side by value and appends the right. Fields can then be chained, as in U16(a) +
// U16(b), without changing either operand.
Bytes operator+(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// One named run of bytes in a message. Changed finds a field by this name and takes the first
// match, so each name within one wire has to be distinct for a case to reach the field it means.
struct WireField {
  std::string name;
  Bytes bytes;
};
using Wire = std::vector<WireField>;

// The samples of tests/net/net_messages.h as the format lays them out.
Wire HelloWire() {
  // Listed in the order the reader takes them. File 2 is marked absent and carries hash 0, which
  // the reader demands: the "hash on a missing file" case puts 5 there and is refused.
  return {{"tag", U8('H')},
          {"version", U32(1)},
          {"game version", Name("ironveil 1.3")},
          {"file count", U8(2)},
          {"file 1 name", Name("Data/Ships.ivd")},
          {"file 1 present", U8(1)},
          {"file 1 hash", U64(0x0123456789ABCDEFull)},
          {"file 2 name", Name("missions/defence.ivm")},
          {"file 2 present", U8(0)},
          {"file 2 hash", U64(0)},
          {"mission", Name("defence")},
          {"maths", U64(0xFEDCBA9876543210ull)},
          {"width", U16(1024)},
          {"height", U16(768)}};
}

// Some entries are one field and some are split, so the damage cases can reach just the part they
// change. Entry 3 is the joiner, player 2, and its join frame 1203 is the start 1200 plus the
// delay 3, as the reader's error text requires. The save size, 5, matches the five save bytes
// after it.
Wire WelcomeWire() {
  return {{"tag", U8('W')},
          {"player", U8(2)},
          {"delay", U8(3)},
          {"start", U32(1200)},
          {"count", U8(3)},
          {"entry 1", U8(0) + U32(3) + U16(1024) + U16(768)},
          {"entry 2 player", U8(1)},
          {"entry 2 rest", U32(440) + U16(800) + U16(600)},
          {"entry 3 player", U8(2)},
          {"entry 3 join", U32(1203)},
          {"entry 3 width", U16(32767)},
          {"entry 3 height", U16(1)},
          {"save size", U32(5)},
          {"save", {1, 8, 15, 22, 29}}};
}

// Reason 3 sits inside the range the reader takes: 0 and 8 are refused below.
Wire RefuseWire() {
  return {{"tag", U8('R')}, {"reason", U8(3)}, {"text", Name("Data/Ships.ivd differs from the host's")}};
}

// The host's turn carries the frame factor and the game time after the flags, which the player's
// turn below does not. The values sit at edges: a frame near the top of 32 bits, an lParam of all
// ones, -0.0 and 1e9.
Wire HostTurnWire() {
  return {{"tag", U8('T')},
          {"player", U8(0)},
          {"frame", U32(4000000000u)},
          {"flags", U8(15)},
          {"factor", F64(0.15625)},
          {"time", F64(12.5)},
          {"message", U16(platform::MsgKeyDown)},
          {"wParam", U32(0x41)},
          {"lParam", U32(0xFFFFFFFFu)},
          {"pointer", U16(0x8000) + U16(32767)},
          {"window", U16(1024) + U16(768)},
          {"world x", F64(-0.0)},
          {"world y", F64(1e9)}};
}

// Player 3's turn with flags 2 ends with the pointer; no clock fields follow the flags.
// AnotherPlayersClockIsNotSent compares against these exact bytes.
Wire PlayerTurnWire() {
  return {{"tag", U8('T')}, {"player", U8(3)}, {"frame", U32(17)}, {"flags", U8(2)},
          {"pointer", U16(5) + U16(0)}};
}

Wire JoinedWire() {
  return {{"tag", U8('J')}, {"player", U8(3)}, {"frame", U32(77)}, {"width", U16(640)}, {"height", U16(480)}};
}

// The last frame and the reason follow the player; the reader takes reasons 0 to 2 only.
Wire LeftWire() { return {{"tag", U8('L')}, {"player", U8(1)}, {"last", U32(99)}, {"reason", U8(2)}}; }

// Only a tag and a 32-bit last frame, so a 16-bit value there leaves the message cut short.
Wire HostQuitWire() { return {{"tag", U8('Q')}, {"last", U32(123456)}}; }

// Each entry is a name and a 64-bit value. Entry 2 is split, so one case can rename it to a
// duplicate and another can drop its value alone.
Wire HashesWire() {
  return {{"tag", U8('S')},
          {"player", U8(1)},
          {"frame", U32(600)},
          {"count", U8(3)},
          {"hash 1", Name("random") + U64(1)},
          {"hash 2 name", Name("ships")},
          {"hash 2 value", U64(0xFFFFFFFFFFFFFFFFull)},
          {"hash 3", Name("shots") + U64(0)}};
}

// The part is a name, held to the same 1 to 32 byte rule as the Hashes names.
Wire DesyncWire() { return {{"tag", U8('D')}, {"player", U8(2)}, {"frame", U32(600)}, {"part", Name("ships")}}; }

// The fields joined in order; this is what the writer must produce byte for byte.
Bytes Join(const Wire& wire) {
  Bytes b;
  for (const WireField& f : wire) b = b + f.bytes;
  return b;
}

// The wire with one field's bytes in place of its own; without bytes the
// message ends before that field.
Bytes Changed(Wire wire, const std::string& field, const std::optional<Bytes>& bytes) {
  // Only the first field with a matching name is changed. A replacement of another length shifts
  // every later field, which is how the "a byte more" and "a pointer cut short" cases are built.
  for (size_t i = 0; i < wire.size(); ++i) {
    if (wire[i].name != field) continue;
    // resize(i) drops this field and every field after it, so the message ends just before it.
    if (!bytes) {
      wire.resize(i);
    } else {
      wire[i].bytes = *bytes;
    }
    return Join(wire);
  }
  // A misspelt field name fails the test here as well as returning no bytes.
  ADD_FAILURE() << "no field " << field;
  return {};
}

// Returns the reader's error text, empty on success; the decoded record is thrown away.
std::string Read(const Bytes& bytes) {
  NetMessage m;
  return ReadNetMessage(bytes.data(), bytes.size(), &m);
}

// Each sample must do three things: encode to the documented bytes, read back equal, and re-encode
// to the same bytes. The last step shows that reading keeps everything the writer uses.
TEST(NetProtocol, EachKindIsLaidOutAsDocumentedAndReadsBackEqual) {
  const std::vector<std::pair<NetMessage, Wire>> cases = {
      {SampleHello(), HelloWire()},     {SampleWelcome(), WelcomeWire()},
      {SampleRefuse(), RefuseWire()},   {SampleHostTurn(), HostTurnWire()},
      {SamplePlayerTurn(), PlayerTurnWire()}, {SampleJoined(), JoinedWire()},
      {SampleLeft(), LeftWire()},       {SampleHostQuit(), HostQuitWire()},
      {SampleHashes(), HashesWire()},   {SampleDesync(), DesyncWire()}};
  for (const auto& [message, wire] : cases) {
    SCOPED_TRACE(NetMessageName(message.kind));
    Bytes bytes;
    // An empty string from the writer means it found no problem.
    ASSERT_EQ(EncodeNetMessage(message, &bytes), "");
    EXPECT_EQ(bytes, Join(wire));
    NetMessage back;
    ASSERT_EQ(ReadNetMessage(bytes.data(), bytes.size(), &back), "");
    EXPECT_TRUE(SameMessage(message, back));
    Bytes again;
    ASSERT_EQ(EncodeNetMessage(back, &again), "");
    EXPECT_EQ(again, bytes);
  }
}

// The same record m is read into again and again without being reset. Each read therefore has to
// overwrite every field, down to the length of its vectors.
TEST(NetProtocol, AReusedRecordReadsEachMessageWhole) {
  // A turn with every field, then one with none: nothing of the first stays.
  NetMessage m;
  for (const NetMessage& sample : {SampleHostTurn(), SamplePlayerTurn(), SampleWelcome(), SampleHello()}) {
    Bytes bytes;
    ASSERT_EQ(EncodeNetMessage(sample, &bytes), "");
    ASSERT_EQ(ReadNetMessage(bytes.data(), bytes.size(), &m), "");
    EXPECT_TRUE(SameMessage(sample, m)) << NetMessageName(sample.kind);
  }
  // A two-entry Welcome that stays valid: the third entry goes, and the second becomes the joiner,
  // player 2, joining at 1203, start plus delay. Reading it into m, which last held the
  // three-entry Welcome, must leave exactly two entries.
  NetMessage shorter = SampleWelcome();
  shorter.welcome.players.pop_back();
  shorter.welcome.players[1].player = 2;
  shorter.welcome.players[1].joinFrame = 1203;
  Bytes bytes;
  ASSERT_EQ(EncodeNetMessage(shorter, &bytes), "");
  ASSERT_EQ(ReadNetMessage(bytes.data(), bytes.size(), &m), "");
  EXPECT_TRUE(SameMessage(shorter, m));
}

// The save here is far larger than in the other samples, and it still has to come back byte for
// byte.
TEST(NetProtocol, ALargeWelcomeCarriesItsSaveWhole) {
  const NetMessage m = SampleWelcome(3 << 20);
  Bytes bytes;
  ASSERT_EQ(EncodeNetMessage(m, &bytes), "");
  NetMessage back;
  ASSERT_EQ(ReadNetMessage(bytes.data(), bytes.size(), &back), "");
  EXPECT_TRUE(SameMessage(m, back));
}

// what labels the trace. wire and field pick the one field to damage, and error is the reader's
// exact text.
struct DamageCase {
  const char* what;
  Wire wire;
  const char* field;
  std::optional<Bytes> bytes;  // none: the message ends before the field
  std::string error;
};

// name33 is one byte past the 32-byte limit on the names checked here.
TEST(NetProtocol, DamagedMessagesAreRefusedNamingTheField) {
  const std::string name33(33, 'a');
  // Each case damages one field of a good message, so the error names that field. Counts are
  // checked against the bytes left before any entry is read. For example, 64 data files passes the
  // 0 to 64 range, but too few bytes follow, so the reader reports "cut short at the data file
  // count".
  const DamageCase cases[] = {
      {"an unknown tag", HelloWire(), "tag", U8('Z'), "the tag 90 is no message"},
      {"another version", HelloWire(), "version", U32(2), "Hello: the protocol version 2 is not 1"},
      {"no game version", HelloWire(), "game version", Name(""),
       "Hello: the game version is 0 bytes long, not 1 to 32"},
      {"a long game version", HelloWire(), "game version", Name(name33),
       "Hello: the game version is 33 bytes long, not 1 to 32"},
      {"an unprintable game version", HelloWire(), "game version", Name("iron\tveil"),
       "Hello: the game version is not printable"},
      {"too many data files", HelloWire(), "file count", U8(65),
       "Hello: the data file count 65 is outside 0 to 64"},
      {"more data files than bytes", HelloWire(), "file count", U8(64),
       "Hello: cut short at the data file count"},
      {"a presence of 2", HelloWire(), "file 1 present", U8(2), "Hello: data file 1's presence 2 is not 0 or 1"},
      {"a hash on a missing file", HelloWire(), "file 2 hash", U64(5),
       "Hello: data file 2's hash is not 0 on a missing file"},
      {"a file named twice", HelloWire(), "file 2 name", Name("Data/Ships.ivd"),
       "Hello: data file 2's name is named twice"},
      {"a file cut short", HelloWire(), "file 2 name", std::nullopt, "Hello: cut short at data file 2's name"},
      {"a mission outside the folder", HelloWire(), "mission", Name("../x"),
       "Hello: the mission \"../x\" is not a mission's name"},
      {"no mission", HelloWire(), "mission", std::nullopt, "Hello: cut short at the mission"},
      {"a view of no width", HelloWire(), "width", U16(0), "Hello: the view width 0 is outside 1 to 32767"},
      {"a view too high", HelloWire(), "height", U16(32768),
       "Hello: the view height 32768 is outside 1 to 32767"},
      {"a byte more", HelloWire(), "height", U16(768) + U8(0), "Hello: 1 byte after the end"},

      {"the host as joiner", WelcomeWire(), "player", U8(0), "Welcome: the player 0 is not 1 to 3"},
      {"a fifth player", WelcomeWire(), "player", U8(4), "Welcome: the player 4 is not 1 to 3"},
      {"no input delay", WelcomeWire(), "delay", U8(0), "Welcome: the input delay 0 is outside 1 to 30"},
      {"a long input delay", WelcomeWire(), "delay", U8(31), "Welcome: the input delay 31 is outside 1 to 30"},
      {"a start at the last frame", WelcomeWire(), "start", U32(0xFFFFFFFE),
       "Welcome: the start frame 4294967294 is past the last frame"},
      {"no players", WelcomeWire(), "count", U8(0), "Welcome: the player count 0 is outside 1 to 4"},
      {"five players", WelcomeWire(), "count", U8(5), "Welcome: the player count 5 is outside 1 to 4"},
      {"players out of order", WelcomeWire(), "entry 2 player", U8(0),
       "Welcome: player entry 2's player 0 is out of order"},
      {"a player twice", WelcomeWire(), "entry 3 player", U8(1),
       "Welcome: player entry 3's player 1 is out of order"},
      {"an entry's player 4", WelcomeWire(), "entry 3 player", U8(4),
       "Welcome: player entry 3's player 4 is not 0 to 3"},
      {"the joiner joining late", WelcomeWire(), "entry 3 join", U32(1204),
       "Welcome: player entry 3's join frame 1204 is not the start frame and the input delay, 1203"},
      {"an entry's view too wide", WelcomeWire(), "entry 3 width", U16(40000),
       "Welcome: player entry 3's view width 40000 is outside 1 to 32767"},
      // Fewer bytes than the entries counted could take: nothing is made for them.
      {"an entry cut short", WelcomeWire(), "entry 3 height", std::nullopt,
       "Welcome: cut short at the player count"},
      {"no save", WelcomeWire(), "save size", U32(0), "Welcome: the save's size 0 is outside 1 to 268435456"},
      {"a save past the limit", WelcomeWire(), "save size", U32(268435457),
       "Welcome: the save's size 268435457 is outside 1 to 268435456"},
      {"a save longer than the bytes", WelcomeWire(), "save size", U32(6), "Welcome: cut short at the save's size"},

      {"reason 0", RefuseWire(), "reason", U8(0), "Refuse: the reason 0 is not one the game gives"},
      {"reason 8", RefuseWire(), "reason", U8(8), "Refuse: the reason 8 is not one the game gives"},
      {"no text", RefuseWire(), "text", Name(""), "Refuse: the text is 0 bytes long, not 1 to 200"},
      {"a text of two lines", RefuseWire(), "text", Name("one\ntwo"), "Refuse: the text is not printable"},

      {"player 4's turn", HostTurnWire(), "player", U8(4), "Turn: the player 4 is not 0 to 3"},
      {"an unknown flag", HostTurnWire(), "flags", U8(0x1F), "Turn: the flags 31 hold unknown bits"},
      {"the host's turn without its clock", HostTurnWire(), "factor", std::nullopt,
       "Turn: cut short at the frame factor"},
      {"a frame factor that is no number", HostTurnWire(), "factor",
       F64(std::numeric_limits<double>::quiet_NaN()), "Turn: the frame factor is not a number"},
      {"a negative frame factor", HostTurnWire(), "factor", F64(-1), "Turn: the frame factor is negative"},
      {"a frame factor past the clock", HostTurnWire(), "factor", F64(126),
       "Turn: the frame factor 126.000000 is more than the game time moved"},
      {"a game time before the start", HostTurnWire(), "time", F64(-0.5), "Turn: the game time goes back"},
      {"an endless game time", HostTurnWire(), "time", F64(std::numeric_limits<double>::infinity()),
       "Turn: the game time inf is beyond any recording"},
      {"a message the game takes not", HostTurnWire(), "message", U16(7),
       "Turn: message 7 is not one the game takes"},
      {"a key past 255", HostTurnWire(), "wParam", U32(256), "Turn: the virtual key 256 is not below 256"},
      {"a window too wide", HostTurnWire(), "window", U16(32768) + U16(768),
       "Turn: the window size 32768 x 768 is not one a window can have"},
      {"a world point that is no number", HostTurnWire(), "world y",
       F64(std::numeric_limits<double>::quiet_NaN()), "Turn: the world point is not a number"},
      {"a world point past the world", HostTurnWire(), "world x", F64(-1.5e9),
       "Turn: the world point is beyond the world"},
      {"a pointer cut short", PlayerTurnWire(), "pointer", U16(5), "Turn: cut short at the pointer"},
      {"no frame", PlayerTurnWire(), "frame", std::nullopt, "Turn: cut short at the frame"},

      {"the host joining", JoinedWire(), "player", U8(0), "Joined: the player 0 is not 1 to 3"},
      {"a joiner's view of no height", JoinedWire(), "height", U16(0),
       "Joined: the view height 0 is outside 1 to 32767"},
      {"the host leaving", LeftWire(), "player", U8(0), "Left: the player 0 is not 1 to 3"},
      {"leave reason 3", LeftWire(), "reason", U8(3), "Left: the reason 3 is not 0 to 2"},
      {"no last frame", HostQuitWire(), "last", U16(1), "HostQuit: cut short at the last frame"},

      {"no parts", HashesWire(), "count", U8(0), "Hashes: the part count 0 is outside 1 to 32"},
      {"33 parts", HashesWire(), "count", U8(33), "Hashes: the part count 33 is outside 1 to 32"},
      {"a part named twice", HashesWire(), "hash 2 name", Name("random"), "Hashes: state hash 2's name is named twice"},
      {"a part name too long", HashesWire(), "hash 2 name", Name(name33),
       "Hashes: state hash 2's name is 33 bytes long, not 1 to 32"},
      {"no hash for a part", HashesWire(), "hash 2 value", std::nullopt, "Hashes: cut short at the part count"},
      {"a desync of no part", DesyncWire(), "part", Name(""), "Desync: the part is 0 bytes long, not 1 to 32"},
      {"a desync of player 5", DesyncWire(), "player", U8(5), "Desync: the player 5 is not 0 to 3"},
  };
  // SCOPED_TRACE adds the case's label to any failure inside the loop.
  for (const DamageCase& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Read(Changed(c.wire, c.field, c.bytes)), c.error);
  }
  // Zero bytes is a case of its own, with no kind to name.
  EXPECT_EQ(Read({}), "an empty message");
}

// Every strict prefix of a good message must be refused as cut short under its own kind's name. n
// starts at 1 because zero bytes has its own message.
TEST(NetProtocol, EveryShorterPieceOfAGoodMessageIsCutShort) {
  for (const NetMessage& m : SampleMessages()) {
    Bytes bytes;
    ASSERT_EQ(EncodeNetMessage(m, &bytes), "");
    for (size_t n = 1; n < bytes.size(); ++n) {
      const std::string error = Read(Bytes(bytes.begin(), bytes.begin() + static_cast<ptrdiff_t>(n)));
      // rfind from position 0 only looks for a match at the very start, so this is a starts-with
      // test.
      EXPECT_EQ(error.rfind(std::string(NetMessageName(m.kind)) + ": cut short at ", 0), 0u)
          << n << " of " << bytes.size() << " bytes: " << error;
    }
  }
}

// The writer refuses the same values the reader would. These cases put values past a field's width
// on the wire, which a plain cast would have wrapped into range, such as the message number 65541
// turning into 5.
TEST(NetProtocol, TheWriterRefusesWhatTheReaderWouldAndWritesNothing) {
  const struct {
    const char* what;
    void (*change)(NetMessage&);
    NetMessage sample;
    std::string error;
  } cases[] = {
      // Values past a field's width, which narrowing would have hidden.
      {"a message number past 16 bits", [](NetMessage& m) { m.turn.input.message = 65536 + 5; },
       SampleHostTurn(), "Turn: message 65541 is not one the game takes"},
      {"a second parameter past 32 bits", [](NetMessage& m) { m.turn.input.lParam = -1; }, SampleHostTurn(),
       "Turn: the message's second parameter -1 is out of range"},
      {"a pointer past 16 bits", [](NetMessage& m) { m.turn.input.pointerY = 65536 + 5; }, SamplePlayerTurn(),
       "Turn: the pointer (5, 65541) is outside any window"},
      {"player 260", [](NetMessage& m) { m.turn.player = 260; }, SamplePlayerTurn(),
       "Turn: the player 260 is not 0 to 3"},
      {"a game version of 300 bytes", [](NetMessage& m) { m.hello.gameVersion.assign(300, 'v'); }, SampleHello(),
       "Hello: the game version is 300 bytes long, not 1 to 32"},
      {"a view 65537 wide", [](NetMessage& m) { m.joined.viewWidth = 65537; }, SampleJoined(),
       "Joined: the view width 65537 is outside 1 to 32767"},
      {"five players", [](NetMessage& m) { m.welcome.players.resize(5); }, SampleWelcome(),
       "Welcome: the player count 5 is outside 1 to 4"},
      {"a Welcome without the joiner", [](NetMessage& m) { m.welcome.players.pop_back(); }, SampleWelcome(),
       "Welcome: the players leave out the joiner, player 2"},
      {"a Welcome without the host", [](NetMessage& m) { m.welcome.players.erase(m.welcome.players.begin()); },
       SampleWelcome(), "Welcome: the players leave out the host"},
      {"an input delay of 256", [](NetMessage& m) { m.welcome.inputDelay = 256; }, SampleWelcome(),
       "Welcome: the input delay 256 is outside 1 to 30"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    NetMessage m = c.sample;
    c.change(m);
    // The output starts full, so the check below shows that a refusal leaves it empty rather than
    // half written.
    Bytes bytes = {1, 2, 3};
    EXPECT_EQ(EncodeNetMessage(m, &bytes), c.error);
    EXPECT_TRUE(bytes.empty());
    // NetMessageProblem gives the same text without encoding anything.
    EXPECT_EQ(NetMessageProblem(m), c.error);
  }
}

// A non-host player's NaN factor and its time do not cause a refusal. The writer leaves both
// fields out, and the bytes equal PlayerTurnWire.
TEST(NetProtocol, AnotherPlayersClockIsNotSent) {
  NetMessage m = SamplePlayerTurn();
  m.turn.input.frameFactor = std::numeric_limits<double>::quiet_NaN();
  m.turn.input.gameTime = 5;
  Bytes bytes;
  ASSERT_EQ(EncodeNetMessage(m, &bytes), "");
  EXPECT_EQ(bytes, Join(PlayerTurnWire()));
}

// PeekHelloVersion reads a Hello's version even when ReadNetMessage would refuse that version. It
// gives false for a turn's tag, and for 4 bytes: the tag and only three of the four version bytes.
TEST(NetProtocol, AHostSeesTheVersionOfAHelloItCannotRead) {
  const Bytes other = Changed(HelloWire(), "version", U32(7));
  uint32_t version = 0;
  ASSERT_TRUE(PeekHelloVersion(other.data(), other.size(), &version));
  EXPECT_EQ(version, 7u);
  const Bytes turn = Join(PlayerTurnWire());
  EXPECT_FALSE(PeekHelloVersion(turn.data(), turn.size(), &version));
  EXPECT_FALSE(PeekHelloVersion(other.data(), 4, &version));
}

// The fuzzer starts from these; each must stay a good message of its kind.
TEST(NetProtocol, TheFuzzersSeedsAreGoodMessages) {
  // A plain function pointer cannot use default arguments, so SampleWelcome, which is also called
  // with one, is wrapped in a lambda.
  const struct {
    const char* file;
    NetMessage (*sample)();
  } seeds[] = {{"hello", SampleHello},           {"welcome", [] { return SampleWelcome(); }},
               {"refuse", SampleRefuse},         {"turn-host", SampleHostTurn},
               {"turn-player", SamplePlayerTurn}, {"joined", SampleJoined},
               {"left", SampleLeft},             {"host-quit", SampleHostQuit},
               {"hashes", SampleHashes},         {"desync", SampleDesync}};
  for (const auto& s : seeds) {
    SCOPED_TRACE(s.file);
    // IV_SOURCE_DIR is a string literal joined to the path at compile time. The file is opened in
    // binary mode so no bytes are translated.
    std::ifstream in(std::string(IV_SOURCE_DIR "/fuzz/corpus/fuzz_net/") + s.file, std::ios::binary);
    ASSERT_TRUE(in.good());
    // Reads the whole file, up to its end, as bytes.
    const Bytes bytes((std::istreambuf_iterator<char>(in)), {});
    NetMessage m;
    ASSERT_EQ(ReadNetMessage(bytes.data(), bytes.size(), &m), "");
    // The seed must read without error and must also equal the sample, so a seed file that has
    // drifted to another good message still fails.
    EXPECT_TRUE(SameMessage(m, s.sample()));
  }
}

}  // namespace
