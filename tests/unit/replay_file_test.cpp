/*
 * Tests the replay file format in three ways: EncodeReplay and ParseReplay on bytes in memory,
 * ReplayWriter and WriteReplayFile writing to disk, and ReadReplayFile with its error kinds and
 * messages. A small Bytes builder lays out records by hand, so the expected layout never comes
 * from the encoder under test, and hand-built files must parse and then re-encode to the same
 * bytes. SampleHeader and SampleReplay feed most tests, and doubles are compared by their bit
 * patterns. Later sections cover the writer's .part file and its removal on failure, damaged and
 * foreign inputs, data-file hashing, and loaded games kept in a replay.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <vector>

#include "app/replay/file.h"
#include "app/replay/values.h"
#include "core/bindings.h"
#include "core/fnv1a.h"
#include "platform/messages.h"
#include "test_support.h"

namespace {

namespace fs = std::filesystem;

// Copies the double's eight bytes into an integer, so a comparison sees NaN payloads and the sign
// of zero. Plain == would call -0.0 equal to 0.0 and any NaN unequal to itself.
uint64_t Bits(double v) {
  uint64_t b;
  std::memcpy(&b, &v, sizeof b);
  return b;
}

// The inverse of Bits. It builds doubles with an exact bit pattern, such as a NaN with a chosen
// payload, which arithmetic cannot produce reliably.
double FromBits(uint64_t b) {
  double v;
  std::memcpy(&v, &b, sizeof v);
  return v;
}

// Uses the error_code overload, so a path that cannot be examined counts as absent instead of
// throwing out of the test.
bool Exists(const std::string& path) {
  std::error_code ignored;
  return fs::exists(path, ignored);
}

// Reads the whole file in binary mode. A file that cannot be opened gives an empty vector, which
// then fails whatever comparison follows.
std::vector<uint8_t> ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// The stream is a temporary, so the file is flushed and closed at the end of this statement,
// before any reader opens it. An existing file is truncated, not appended to.
void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Doubles compare by their bits: NaN payloads and the sign of zero count.
void ExpectSameFrame(const ReplayFrame& a, const ReplayFrame& b, size_t i) {
  // Tags every failure below with the frame index, since a single replay compares many frames.
  SCOPED_TRACE("frame " + std::to_string(i));
  EXPECT_EQ(Bits(a.frameFactor), Bits(b.frameFactor));
  EXPECT_EQ(Bits(a.gameTime), Bits(b.gameTime));
  EXPECT_EQ(a.hasMessage, b.hasMessage);
  EXPECT_EQ(a.message, b.message);
  EXPECT_EQ(a.wParam, b.wParam);
  EXPECT_EQ(a.lParam, b.lParam);
  EXPECT_EQ(a.pointerX, b.pointerX);
  EXPECT_EQ(a.pointerY, b.pointerY);
  EXPECT_EQ(a.clientWidth, b.clientWidth);
  EXPECT_EQ(a.clientHeight, b.clientHeight);
  EXPECT_EQ(Bits(a.worldX), Bits(b.worldX));
  EXPECT_EQ(Bits(a.worldY), Bits(b.worldY));
}

// The ASSERTs on the list sizes end the test before a loop could index past the end of the shorter
// list.
void ExpectSameReplay(const Replay& a, const Replay& b) {
  EXPECT_EQ(a.version, b.version);
  const ReplaySettings &s = a.settings, &t = b.settings;
  EXPECT_EQ(s.fullscreen, t.fullscreen);
  EXPECT_EQ(s.screenWidth, t.screenWidth);
  EXPECT_EQ(s.screenHeight, t.screenHeight);
  EXPECT_EQ(s.bumpMaps, t.bumpMaps);
  EXPECT_EQ(s.debugOverlay, t.debugOverlay);
  EXPECT_EQ(s.scenarioMode, t.scenarioMode);
  EXPECT_EQ(s.soundsEnabled, t.soundsEnabled);
  ASSERT_EQ(a.dataFiles.size(), b.dataFiles.size());
  for (size_t i = 0; i < a.dataFiles.size(); ++i) {
    EXPECT_EQ(a.dataFiles[i].name, b.dataFiles[i].name);
    EXPECT_EQ(a.dataFiles[i].present, b.dataFiles[i].present);
    EXPECT_EQ(a.dataFiles[i].hash, b.dataFiles[i].hash);
  }
  EXPECT_EQ(a.seed, b.seed);
  EXPECT_EQ(a.textureIds, b.textureIds);
  ASSERT_EQ(a.frames.size(), b.frames.size());
  for (size_t i = 0; i < a.frames.size(); ++i) ExpectSameFrame(a.frames[i], b.frames[i], i);
  ASSERT_EQ(a.checkpoints.size(), b.checkpoints.size());
  for (size_t i = 0; i < a.checkpoints.size(); ++i) {
    EXPECT_EQ(a.checkpoints[i].frame, b.checkpoints[i].frame);
    EXPECT_EQ(a.checkpoints[i].parts, b.checkpoints[i].parts);
  }
}

// A header with no frames. Its three data files cover a present file, an absent one with hash 0
// (the writer refuses an absent file with a hash), and a hash with all 64 bits set. The -7 checks
// that a negative setting survives.
Replay SampleHeader() {
  Replay r;
  r.settings = {0, 800, 600, 1, 0, 1, -7};
  r.dataFiles = {{"Data/Engines.ivd", true, 0x0123456789ABCDEFull},
                 {"Data/Player.ivd", false, 0},
                 {"Data/Ships.ivd", true, 0xFFFFFFFFFFFFFFFFull}};
  r.seed = 0xC0FFEE42u;
  return r;
}

// Sets only the two clocks; every other field keeps ReplayFrame's defaults. A run of plain frames
// is therefore the cheapest kind of record, 18 bytes each.
ReplayFrame PlainFrame(double gameTime) {
  ReplayFrame f;
  f.frameFactor = 0.16;
  f.gameTime = gameTime;
  return f;
}

// Every kind of frame: messages or none, the pointer, the client size and
// the world point changing alone or together, unchanged ones in between, and
// doubles whose bits a careless writer would lose.
Replay SampleReplay() {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  Replay r = SampleHeader();
  std::vector<ReplayFrame>& f = r.frames;
  f.push_back(PlainFrame(0.0));  // everything still at its starting value
  ReplayFrame a = PlainFrame(0.016);
  a.hasMessage = true;
  // Sets wParam to all ones and lParam to -1, so the unsigned and signed 64-bit fields both reach
  // their extremes.
  a.message = 256;
  a.wParam = 0xFFFFFFFFFFFFFFFFull;
  a.lParam = -1;
  a.pointerX = 512;
  a.pointerY = -3;
  a.clientWidth = 1024;
  a.clientHeight = 768;
  a.worldX = 100.25;
  a.worldY = -0.0;
  f.push_back(a);
  ReplayFrame b = a;  // the same input again, no message
  b.hasMessage = false;
  b.message = 0;
  b.wParam = 0;
  b.lParam = 0;
  b.gameTime = 0.033;
  f.push_back(b);
  ReplayFrame c = b;  // only the sign of a zero changes
  c.worldY = 0.0;
  c.frameFactor = -0.0;
  c.gameTime = inf;
  f.push_back(c);
  ReplayFrame d = c;  // another NaN payload is another value
  d.worldX = FromBits(0x7FF8000000000001ull);
  d.frameFactor = nan;
  d.gameTime = -inf;
  f.push_back(d);
  ReplayFrame e = d;
  e.worldX = FromBits(0x7FF8000000000002ull);
  e.frameFactor = FromBits(0xFFF0000000000123ull);  // a signalling NaN, sign set
  e.gameTime = std::numeric_limits<double>::denorm_min();
  // int32 minimum for the pointer. With pointerY at int32 maximum in frame h, both ends of the
  // signed range are covered.
  e.pointerX = std::numeric_limits<int32_t>::min();
  f.push_back(e);
  ReplayFrame g = e;  // only the client size
  g.clientWidth = 640;
  g.hasMessage = true;
  g.message = 0;  // a message numbered 0 is still a message
  g.lParam = std::numeric_limits<int64_t>::min();
  f.push_back(g);
  ReplayFrame h = g;
  h.hasMessage = false;
  h.message = 0;
  h.wParam = 0;
  h.lParam = 0;
  // The largest int32 and the largest finite double, next to the infinities and the denormal used
  // earlier.
  h.pointerY = std::numeric_limits<int32_t>::max();
  h.gameTime = std::numeric_limits<double>::max();
  f.push_back(h);

  // A checkpoint at frame 0 comes before any frame record. FirstFrameAt steps over its six bytes:
  // the tag, a four-byte frame number and a zero part count.
  r.checkpoints.push_back({0, {}});
  // Frame 2 follows the first two frame records. The all-ones value checks that part values keep
  // their full 64 bits.
  r.checkpoints.push_back({2, {{"ships", 1}, {"shots", 0}, {"random", 0xFFFFFFFFFFFFFFFFull}}});
  ReplayCheckpoint wide{5, {}};  // as many parts, with names as long, as allowed
  // Each name is one distinct printable character ('!' to '@') followed by 31 tildes: 32 bytes,
  // the longest accepted, since 33 bytes is refused below. The distinct first characters keep the
  // names unique, and the values run up to 31 << 40.
  for (int i = 0; i < 32; ++i)
    wide.parts.push_back({std::string(1, static_cast<char>('!' + i)) + std::string(31, '~'),
                          uint64_t(i) << 40});
  r.checkpoints.push_back(wide);
  // Frame 8 equals the number of frames pushed above, so a checkpoint after the last frame is
  // accepted. A value of 9 is refused in CheckpointsThatDoNotFitTheFramesAreNotEncoded.
  r.checkpoints.push_back({8, {{"x", 42}}});
  return r;
}

// Uses EXPECT, not ASSERT, because gtest's ASSERT macros can only be used in functions returning
// void. On failure the test is marked failed and whatever bytes were produced are still returned.
std::vector<uint8_t> Encode(const Replay& r) {
  std::vector<uint8_t> bytes;
  std::string error;
  EXPECT_TRUE(EncodeReplay(r, &bytes, &error)) << error;
  return bytes;
}

// --- the layout, built by hand the way docs/replay-format.md tells it ------

class Bytes {
 public:
  Bytes& U8(uint8_t v) {
    b_.push_back(v);
    return *this;
  }
  // Little-endian: the shift by 8*i takes the lowest byte first, so 513 is written as 01 02 00 00.
  Bytes& U32(uint32_t v) {
    for (int i = 0; i < 4; ++i) b_.push_back(static_cast<uint8_t>(v >> (8 * i)));
    return *this;
  }
  Bytes& U64(uint64_t v) {
    for (int i = 0; i < 8; ++i) b_.push_back(static_cast<uint8_t>(v >> (8 * i)));
    return *this;
  }
  // Writes the raw bit pattern, so -0.0, infinities and NaN payloads go into the file exactly as
  // they are.
  Bytes& F64(double v) { return U64(Bits(v)); }
  // Adds no length prefix. It is used for the magic and, through Name, for strings whose length
  // was already written.
  Bytes& Raw(const std::string& s) {
    b_.insert(b_.end(), s.begin(), s.end());
    return *this;
  }
  // Writes a one-byte length, then the bytes with no terminator; "ships" becomes 05 followed by
  // five characters.
  Bytes& Name(const std::string& s) { return U8(static_cast<uint8_t>(s.size())).Raw(s); }
  // The end record: frame count and the FNV-1a of everything before it,
  // computed here independently of the game's own.
  Bytes& End(uint32_t frames) {
    // The 64-bit FNV-1a offset basis and prime. The hash runs over every byte appended so far,
    // magic included, so End has to be the last record added.
    uint64_t h = 14695981039346656037ull;
    for (uint8_t c : b_) h = (h ^ c) * 1099511628211ull;
    // Tag, frame count and hash make 13 bytes. This is why EndRecordMissing trims 13 bytes and
    // WrongFrameCountAtTheEnd changes the byte 12 from the end, the lowest byte of the count.
    return U8('E').U32(frames).U64(h);
  }
  const std::vector<uint8_t>& bytes() const { return b_; }

 private:
  // Grows in call order; no method removes or rewrites a byte, so a record's position depends only
  // on what was built before it.
  std::vector<uint8_t> b_;
};

// Magic, version, the seven settings 1..7, (from version 2) the key
// bindings, the defaults unless given, and (from version 3) the mission.
Bytes Head(uint32_t version = kReplayVersion, const KeyBindings& keys = DefaultKeyBindings(),
           const std::string& mission = "defence") {
  Bytes b;
  // The magic takes eight bytes, which puts the version at offset 8; Patched(8, ...) and older[8]
  // rely on that.
  b.Raw("IVREPLAY").U32(version);
  // The seven settings get the distinct values 1 to 7, so the test can tell which field each value
  // was read into.
  for (uint32_t v = 1; v <= 7; ++v) b.U32(v);
  if (version >= 2) {
    // A count byte, then one byte per action. ShortList in KeyBindingsByVersion writes a count one
    // lower, which must be refused.
    b.U8(kReplayKeyCount);
    for (int i = 0; i < kReplayKeyCount; ++i)
      b.U8(static_cast<uint8_t>(keys[static_cast<size_t>(i)]));
  }
  // A length-prefixed name, as for data files and checkpoint parts.
  if (version >= 3) b.Name(mission);
  return b;
}

// One data file, the seed and, before version 5, two texture ids.
Bytes FullHead(uint32_t version = kReplayVersion,
               const KeyBindings& keys = DefaultKeyBindings(),
               const std::string& mission = "defence") {
  Bytes b = Head(version, keys, mission);
  // Data-file count 1, then the name, a present flag of 1 and the hash 99.
  b.U32(1).Name("Data/Ships.ivd").U8(1).U64(99);
  // The seed, 1234, which the parse tests check for.
  b.U32(1234);
  // Before the image-index version, a texture id count of 2 followed by ids 10 and 11.
  if (version < kReplayImageIndexVersion) b.U32(2).U32(10).U32(11);
  return b;
}

// Data files written by `entries`, announced as `count`, then the rest of
// a valid replay without frames: the data files are the only fault.
std::vector<uint8_t> WithDataFiles(uint32_t count, const std::function<void(Bytes&)>& entries) {
  // Head's defaults give the current version, so the bindings and mission are valid, and only the
  // entries written after the count can be at fault.
  Bytes b = Head();
  // The count is written as given, so a case can announce more entries than it writes.
  b.U32(count);
  entries(b);
  // Seed 5, then the end record with zero frames. The current version has no texture ids, so
  // nothing comes between the seed and the end record.
  return b.U32(5).End(0).bytes();
}

// A frame carrying only its clock.
Bytes& ClockFrame(Bytes& b, double t) { return b.U8('F').U8(0).F64(0.5).F64(t); }

TEST(ReplayFormat, HandBuiltFileReadsAsDocumentedAndEncodesToTheSameBytes) {
  Bytes b = FullHead();
  // Flags 0: tag, flag byte, frameFactor 0.5 and the game time, 18 bytes, the smallest frame
  // record.
  ClockFrame(b, 1.0);
  // All four flag bits set. The groups that follow come in bit order: message (1), pointer (2),
  // client size (4), world point (8).
  b.U8('F').U8(1 | 2 | 4 | 8).F64(0.25).F64(2.0);
  // The message number as four bytes, then wParam and lParam as eight bytes each, 20 bytes in all.
  // -9 is written as its two's complement.
  b.U32(513).U64(7).U64(static_cast<uint64_t>(-9));  // message
  b.U32(static_cast<uint32_t>(-5)).U32(6);           // pointer
  b.U32(800).U32(600);                               // client size
  b.F64(1.5).F64(-2.5);                              // world point
  // A checkpoint record: tag, frame 2 (after the two frames above), part count 2, then each part's
  // name and eight-byte value.
  b.U8('C').U32(2).U8(2).Name("ships").U64(77).Name("random").U64(88);
  // Flag 2 alone: only the pointer is stored, and the client size and world point must be carried
  // over from the frame before.
  b.U8('F').U8(2).F64(0.75).F64(3.0).U32(1).U32(2);  // the pointer alone
  // Three frame records were written, and the count must match.
  b.End(3);

  Replay r;
  ASSERT_EQ(ParseReplay(b.bytes().data(), b.bytes().size(), &r), ReplayError::None);
  EXPECT_EQ(r.version, kReplayVersion);
  EXPECT_EQ(r.settings.keys, DefaultKeyBindings());
  EXPECT_EQ(r.settings.mission, "defence");
  EXPECT_EQ(r.settings.fullscreen, 1);
  EXPECT_EQ(r.settings.screenWidth, 2);
  EXPECT_EQ(r.settings.screenHeight, 3);
  EXPECT_EQ(r.settings.bumpMaps, 4);
  EXPECT_EQ(r.settings.debugOverlay, 5);
  EXPECT_EQ(r.settings.scenarioMode, 6);
  EXPECT_EQ(r.settings.soundsEnabled, 7);
  ASSERT_EQ(r.dataFiles.size(), 1u);
  EXPECT_EQ(r.dataFiles[0].name, "Data/Ships.ivd");
  EXPECT_TRUE(r.dataFiles[0].present);
  EXPECT_EQ(r.dataFiles[0].hash, 99u);
  EXPECT_EQ(r.seed, 1234u);
  // Empty because the current version's header has no texture ids.
  EXPECT_TRUE(r.textureIds.empty());
  ASSERT_EQ(r.frames.size(), 3u);
  EXPECT_EQ(r.frames[0].gameTime, 1.0);
  EXPECT_FALSE(r.frames[0].hasMessage);
  EXPECT_EQ(r.frames[0].pointerX, 0);
  const ReplayFrame& full = r.frames[1];
  EXPECT_EQ(full.frameFactor, 0.25);
  EXPECT_TRUE(full.hasMessage);
  EXPECT_EQ(full.message, 513u);
  EXPECT_EQ(full.wParam, 7u);
  EXPECT_EQ(full.lParam, -9);
  EXPECT_EQ(full.pointerX, -5);
  EXPECT_EQ(full.clientHeight, 600);
  EXPECT_EQ(full.worldY, -2.5);
  // Left out = as before; the message is not carried over.
  const ReplayFrame& last = r.frames[2];
  EXPECT_FALSE(last.hasMessage);
  EXPECT_EQ(last.message, 0u);
  EXPECT_EQ(last.pointerX, 1);
  EXPECT_EQ(last.pointerY, 2);
  EXPECT_EQ(last.clientWidth, 800);
  EXPECT_EQ(last.clientHeight, 600);
  EXPECT_EQ(last.worldX, 1.5);
  EXPECT_EQ(last.worldY, -2.5);
  ASSERT_EQ(r.checkpoints.size(), 1u);
  EXPECT_EQ(r.checkpoints[0].frame, 2u);
  EXPECT_EQ(r.checkpoints[0].parts,
            (std::vector<std::pair<std::string, uint64_t>>{{"ships", 77}, {"random", 88}}));

  // Equal bytes show that the encoder chooses the same flags, field order and checksum as the hand
  // layout, not just something that parses to the same values.
  EXPECT_EQ(Encode(r), b.bytes());
}

// Before version 5 the header kept the texture names the data load handed
// out; they read back, but the current format has no place for them, so
// such a replay is never written out as if its hashes named images by index.
TEST(ReplayFormat, OlderTextureIdsReadButAreNeverWrittenInTheCurrentFormat) {
  // Version 4 comes before the image-index version, so FullHead writes texture ids 10 and 11.
  Bytes b = FullHead(4);
  ClockFrame(b, 1.0);
  b.End(1);
  Replay r;
  ASSERT_EQ(ParseReplay(b.bytes().data(), b.bytes().size(), &r), ReplayError::None);
  EXPECT_EQ(r.version, 4u);
  EXPECT_EQ(r.seed, 1234u);
  EXPECT_EQ(r.textureIds, (std::vector<uint32_t>{10, 11}));
  ASSERT_EQ(r.frames.size(), 1u);
  std::vector<uint8_t> bytes;
  std::string error;
  EXPECT_FALSE(EncodeReplay(r, &bytes, &error));
  // The exact message, so the refusal cannot be mistaken for another header fault.
  EXPECT_EQ(error, "texture ids are kept only by replays before version 5");
}

// Version 3 names the mission, only as a name of the missions folder (a
// replay must not steer the game to another file); older ones play the default.
TEST(ReplayFormat, MissionNameByVersion) {
  struct Case {
    const char* name;
    Bytes bytes;
    ReplayError error;
    const char* mission;
  };
  const Case cases[] = {
      {"Version2", FullHead(2).End(0), ReplayError::None, "defence"},
      {"Named", FullHead(3, DefaultKeyBindings(), "holdout").End(0), ReplayError::None, "holdout"},
      {"Path", FullHead(3, DefaultKeyBindings(), "../Data/Ships").End(0), ReplayError::Corrupted, ""},
      {"Extension", FullHead(3, DefaultKeyBindings(), "x.ivm").End(0), ReplayError::Corrupted, ""},
      {"Space", FullHead(3, DefaultKeyBindings(), "my mission").End(0), ReplayError::Corrupted, ""},
  };
  for (const Case& c : cases) {
    Replay r;
    ASSERT_EQ(ParseReplay(c.bytes.bytes().data(), c.bytes.bytes().size(), &r), c.error) << c.name;
    if (c.error != ReplayError::None) continue;
    EXPECT_EQ(r.settings.mission, c.mission) << c.name;
    Replay again;
    r.textureIds.clear();  // older files' only; the current format has none
    // Re-encoding writes the current version, so a mission that came from a version 2 default must
    // now be written and read back.
    const std::vector<uint8_t> bytes = Encode(r);
    ASSERT_EQ(ParseReplay(bytes.data(), bytes.size(), &again), ReplayError::None) << c.name;
    EXPECT_EQ(again.settings.mission, c.mission) << c.name;
  }
}

// Version 1 had no bindings: it plays with the default keys. Version 2
// carries them, and only keys that can be bound.
TEST(ReplayFormat, KeyBindingsByVersion) {
  KeyBindings rebound = DefaultKeyBindings();
  // Rebinds two actions to keys that can be bound, so the round trip has to keep non-default keys.
  rebound[static_cast<int>(Action::Forward)] = platform::VkUp;
  rebound[static_cast<int>(Action::Fire)] = platform::VkReturn;
  struct Case {
    const char* name;
    Bytes bytes;
    ReplayError error;
    KeyBindings keys;
  };
  KeyBindings escape = DefaultKeyBindings();
  // Escape may not be bound, so a version 2 file binding it to the first action is corrupt.
  escape[0] = platform::VkEscape;
  // Built without Head, because Head always writes the full key count.
  Bytes shortList;
  shortList.Raw("IVREPLAY").U32(2);
  for (uint32_t v = 1; v <= 7; ++v) shortList.U32(v);
  shortList.U8(kReplayKeyCount - 1);
  for (int i = 0; i < kReplayKeyCount - 1; ++i) shortList.U8('W');
  // Data-file count 0, seed 5 and a texture id count of 0. Version 2 is before the image-index
  // version, so the texture count is present.
  shortList.U32(0).U32(5).U32(0);
  const Case cases[] = {
      {"Version1", FullHead(1).End(0), ReplayError::None, DefaultKeyBindings()},
      {"Rebound", FullHead(2, rebound).End(0), ReplayError::None, rebound},
      {"EscapeBound", FullHead(2, escape).End(0), ReplayError::Corrupted, {}},
      {"ShortList", shortList.End(0), ReplayError::Corrupted, {}},
  };
  for (const Case& c : cases) {
    Replay r;
    ASSERT_EQ(ParseReplay(c.bytes.bytes().data(), c.bytes.bytes().size(), &r), c.error) << c.name;
    if (c.error != ReplayError::None) continue;
    EXPECT_EQ(r.settings.keys, c.keys) << c.name;
    // Written again, any replay comes out in the current version, bindings kept.
    Replay again;
    r.textureIds.clear();  // older files' only; the current format has none
    const std::vector<uint8_t> bytes = Encode(r);
    ASSERT_EQ(ParseReplay(bytes.data(), bytes.size(), &again), ReplayError::None) << c.name;
    // Whatever version was read, the encoder writes kReplayVersion.
    EXPECT_EQ(again.version, kReplayVersion);
    EXPECT_EQ(again.settings.keys, c.keys) << c.name;
  }
}

// What a frame record costs, by what changed since the frame before.
struct SizeCase {
  // Names the test instance.
  const char* name;
  // Edits the second frame before it is appended.
  std::function<void(ReplayFrame&)> change;
  // The growth in encoded size the second frame must cause.
  size_t bytes;
};

class ReplayFrameSize : public ::testing::TestWithParam<SizeCase> {};

// Measures one frame record: the difference between encoding one frame and encoding two. The end
// record's frame count has a fixed width, so only the new record adds bytes.
TEST_P(ReplayFrameSize, OnlyWhatChangedIsStored) {
  Replay r = SampleHeader();
  // The pointer, client size and world point differ from their defaults, so each size case
  // compares against a frame that is not all defaults.
  ReplayFrame f = PlainFrame(1);
  f.pointerX = 10;
  f.clientWidth = 1024;
  f.worldX = 3.5;
  r.frames.push_back(f);
  const size_t before = Encode(r).size();
  // The clock always changes, yet the base cost stays 18 bytes, because both clocks are written in
  // every record.
  f.gameTime = 2;
  GetParam().change(f);
  r.frames.push_back(f);
  EXPECT_EQ(Encode(r).size() - before, GetParam().bytes);
}

// 18 is tag, flags and two clocks. A message adds 20 (4+8+8), the pointer and the client size add
// 8 each (two 4-byte fields) even when only one coordinate changes, and the world point adds 16.
// Everything costs 18+20+8+8+16 = 70.
INSTANTIATE_TEST_SUITE_P(
    Replay, ReplayFrameSize,
    ::testing::Values(
        SizeCase{"Nothing", [](ReplayFrame&) {}, 18},
        SizeCase{"Message", [](ReplayFrame& f) { f.hasMessage = true; }, 18 + 20},
        SizeCase{"PointerY", [](ReplayFrame& f) { f.pointerY = 1; }, 18 + 8},
        SizeCase{"ClientHeight", [](ReplayFrame& f) { f.clientHeight = 1; }, 18 + 8},
        SizeCase{"WorldY", [](ReplayFrame& f) { f.worldY = 1; }, 18 + 16},
        SizeCase{"WorldXToMinusZero", [](ReplayFrame& f) { f.worldX = -0.0; }, 18 + 16},
        SizeCase{"Everything",
                 [](ReplayFrame& f) {
                   // Touches one field of each group; the whole group is stored when any of its
                   // fields changes.
                   f.hasMessage = true;
                   f.pointerX = 0;
                   f.clientHeight = 5;
                   f.worldX = 0;
                 },
                 18 + 20 + 8 + 8 + 16}),
    [](const ::testing::TestParamInfo<SizeCase>& info) { return std::string(info.param.name); });

TEST(ReplayFile, RoundTripsInMemoryBitForBit) {
  const Replay r = SampleReplay();
  // SampleReplay has signed zeros, NaN payloads and extreme integers, so any value stored in a
  // narrower or rounded form shows up as a bit difference.
  const std::vector<uint8_t> bytes = Encode(r);
  Replay back;
  ASSERT_EQ(ParseReplay(bytes.data(), bytes.size(), &back), ReplayError::None);
  ExpectSameReplay(r, back);
}

TEST(ReplayFile, WriterStreamsTheSameBytesAndTheyReadBack) {
  TempDir dir;
  const Replay r = SampleReplay();
  const std::string path = dir.File("sample.ivr");
  std::string error;
  // Writes through the streaming writer, which must produce exactly the bytes EncodeReplay builds
  // in memory.
  ASSERT_TRUE(WriteReplayFile(path, r, &error)) << error;
  EXPECT_EQ(ReadBytes(path), Encode(r));
  Replay back;
  ASSERT_EQ(ReadReplayFile(path, &back), ReplayError::None);
  ExpectSameReplay(r, back);
}

TEST(ReplayFile, ReplayWithoutFramesOrDataFilesRoundTrips) {
  Replay r;
  r.seed = 7;
  const std::vector<uint8_t> bytes = Encode(r);
  Replay back;
  // The target starts with a different seed and a frame, so the test also shows that parsing
  // replaces the target's contents and does not add to them.
  back.seed = 99;
  back.frames.push_back({});
  ASSERT_EQ(ParseReplay(bytes.data(), bytes.size(), &back), ReplayError::None);
  ExpectSameReplay(r, back);
}

// A plausible mission: a jittery clock, a message every ~20 frames, the
// pointer moving every few frames, the world point under it moving every
// frame as the camera follows the ship, a checkpoint every 60 frames.
Replay PlausibleRun(int frameCount) {
  Replay r = SampleHeader();
  // Its own linear congruential generator seeded with 12345, so the run is the same every time and
  // independent of the game's generator. Each draw keeps the top 24 bits of the state.
  uint32_t state = 12345;
  const auto next = [&state]() {
    state = state * 1664525u + 1013904223u;
    return state >> 8;
  };
  double time = 3.0;
  ReplayFrame f;
  f.clientWidth = 1024;
  f.clientHeight = 768;
  f.pointerX = 512;
  f.pointerY = 384;
  for (int i = 0; i < frameCount; ++i) {
    // At frames 0, 60, 120 and so on a checkpoint with eight parts, each value built from two
    // draws so it is spread over 64 bits.
    if (i % 60 == 0) {
      ReplayCheckpoint c{static_cast<uint32_t>(i), {}};
      for (const char* part : {"ships", "shots", "effects", "random", "camera", "player",
                               "mission", "input"})
        c.parts.push_back({part, (uint64_t(next()) << 32) ^ next()});
      r.checkpoints.push_back(c);
    }
    // About 1/60 of a second, stretched by up to 4.995%, since (next() % 1000) / 20000 is at most
    // 0.04995.
    const double step = (1.0 / 60) * (1 + (next() % 1000) / 20000.0);
    // Ten times the step plus noise of up to 99e-9, so successive factors almost never repeat and
    // get no cheap encoding.
    f.frameFactor = step * 10 + (next() % 100) * 1e-9;
    time += step;
    f.gameTime = time;
    // Messages at frames 7, 27, 47 and so on. Those at 7, 47, 87 (i % 40 == 7) are 256 and the
    // others are 257, with wParam 0x26 to 0x29.
    f.hasMessage = i % 20 == 7;
    f.message = f.hasMessage ? (i % 40 == 7 ? 256u : 257u) : 0;
    f.wParam = f.hasMessage ? 0x26 + next() % 4 : 0;
    f.lParam = f.hasMessage ? 0x480001 : 0;
    // Every third frame the pointer moves by -4 to +4 on each axis, and it may not move at all.
    if (i % 3 == 0) {
      f.pointerX += static_cast<int32_t>(next() % 9) - 4;
      f.pointerY += static_cast<int32_t>(next() % 9) - 4;
    }
    // The world point changes in every frame, so every record pays the 16 world bytes on top of
    // its 18.
    f.worldX = 5000 + i * 0.731 + f.pointerX * 1.37 + (next() % 1000) * 1e-7;
    f.worldY = -2000 + i * 0.217 + f.pointerY * 1.37 + (next() % 1000) * 1e-7;
    r.frames.push_back(f);
  }
  return r;
}

TEST(ReplayFile, TwentyThousandFramesStayUnderAMegabyte) {
  TempDir dir;
  // Each frame costs at least 18 + 16 = 34 bytes, so 20000 frames take at least 680,000 bytes
  // before messages, pointer moves and checkpoints, leaving little room under the limit.
  const Replay r = PlausibleRun(20000);
  const std::string path = dir.File("long.ivr");
  std::string error;
  ASSERT_TRUE(WriteReplayFile(path, r, &error)) << error;
  const uintmax_t size = fs::file_size(path);
  // Stores the size in gtest's XML report so it can be followed over time.
  RecordProperty("bytes", std::to_string(size));
  EXPECT_LT(size, 1000000u);
  Replay back;
  ASSERT_EQ(ReadReplayFile(path, &back), ReplayError::None);
  ExpectSameReplay(r, back);
}

// --- crash safety and write errors ----------------------------------------

TEST(ReplayWriter, OnlyThePartFileExistsUntilFinish) {
  TempDir dir;
  const std::string path = dir.File("run.ivr");
  ReplayWriter w;
  // Open writes the header straight away, which is why the path names and the data-file count can
  // be checked after Finish.
  ASSERT_TRUE(w.Open(path, SampleHeader())) << w.error();
  for (int i = 0; i < 100; ++i) ASSERT_TRUE(w.Frame(PlainFrame(i))) << w.error();
  ASSERT_TRUE(w.Checkpoint({100, {{"ships", 5}}})) << w.error();
  // While recording, data goes only to the .part file, so a crash leaves no file under the final
  // name.
  EXPECT_TRUE(Exists(path + ".part"));
  EXPECT_FALSE(Exists(path));
  // Finish gives the .part file its final name.
  ASSERT_TRUE(w.Finish()) << w.error();
  EXPECT_FALSE(Exists(path + ".part"));
  EXPECT_TRUE(Exists(path));
  Replay back;
  ASSERT_EQ(ReadReplayFile(path, &back), ReplayError::None);
  EXPECT_EQ(back.frames.size(), 100u);
  EXPECT_EQ(back.checkpoints.size(), 1u);
  // The three data files of SampleHeader's header.
  EXPECT_EQ(back.dataFiles.size(), 3u);
  // Finished means closed.
  EXPECT_FALSE(w.Frame(PlainFrame(1)));
  EXPECT_FALSE(w.error().empty());
}

TEST(ReplayWriter, FinishReplacesAnOlderRecordingOfTheSameName) {
  TempDir dir;
  const std::string path = dir.File("run.ivr");
  // An unrelated file already holds the name, and the replay must replace it completely.
  dir.Write("run.ivr", "an older recording");
  Replay r = SampleReplay();
  std::string error;
  ASSERT_TRUE(WriteReplayFile(path, r, &error)) << error;
  EXPECT_EQ(ReadBytes(path), Encode(r));
}

TEST(ReplayWriter, AbandonAndDestructionRemoveThePartFile) {
  TempDir dir;
  const std::string path = dir.File("run.ivr");
  {
    ReplayWriter w;
    ASSERT_TRUE(w.Open(path, SampleHeader())) << w.error();
    ASSERT_TRUE(w.Frame(PlainFrame(1)));
    ASSERT_TRUE(Exists(path + ".part"));
    // Abandon deletes the .part file at once and closes the writer, so the next Frame fails.
    w.Abandon();
    EXPECT_FALSE(Exists(path + ".part"));
    EXPECT_FALSE(w.Frame(PlainFrame(2)));
  }
  {
    ReplayWriter w;
    ASSERT_TRUE(w.Open(path, SampleHeader())) << w.error();
    ASSERT_TRUE(w.Frame(PlainFrame(1)));
    ASSERT_TRUE(Exists(path + ".part"));
  }
  EXPECT_FALSE(Exists(path + ".part"));
  EXPECT_FALSE(Exists(path));
}

TEST(ReplayWriter, UnwritableFoldersFailToOpenWithAMessage) {
  TempDir dir;
  dir.Write("plain-file", "x");
  // As root a folder's permissions do not stop us, so the folders here stop
  // everyone: one that is missing, one that is a file, and /proc.
  for (const std::string& path :
       {dir.File("missing/run.ivr"), dir.File("plain-file/run.ivr"), std::string("/proc/run.ivr")}) {
    SCOPED_TRACE(path);
    ReplayWriter w;
    EXPECT_FALSE(w.Open(path, SampleHeader()));
    EXPECT_FALSE(w.isOpen());
    // The message names the .part path, since that is the file that could not be created.
    EXPECT_NE(w.error().find(path + ".part"), std::string::npos) << w.error();
    // A writer that failed to open refuses all later calls, and Finish creates nothing.
    EXPECT_FALSE(w.Frame(PlainFrame(1)));
    EXPECT_FALSE(w.Finish());
  }
}

TEST(ReplayWriter, FailedRenameReportsAndLeavesNoPartFile) {
  TempDir dir;
  const std::string path = dir.File("taken");
  // Renaming a file onto a directory fails, and onto a directory with something in it even more
  // so, so Finish fails at its last step.
  fs::create_directories(path + "/inside");  // a folder with something in it is in the way
  ReplayWriter w;
  ASSERT_TRUE(w.Open(path, SampleHeader())) << w.error();
  ASSERT_TRUE(w.Frame(PlainFrame(1)));
  EXPECT_FALSE(w.Finish());
  // The message names the final path, the target of the rename that failed.
  EXPECT_NE(w.error().find(path), std::string::npos) << w.error();
  EXPECT_FALSE(Exists(path + ".part"));
  // The failed rename leaves the directory in its place.
  EXPECT_TRUE(fs::is_directory(path));
}

// Disk full, as the writer sees it: writes past a file-size limit fail
// (EFBIG). The limit would hit anything else the process writes, so it is
// set in a child process.
struct WriteLimitCase {
  const char* name;
  // Bytes allowed per file by RLIMIT_FSIZE.
  rlim_t limit;
  // Frames the child tries to record.
  int frames;
  bool failsAtFinish;  // everything fitted the writer's buffer until then
};

// Runs in the child: 0 when the failure was reported as it should be.
int RecordUnderLimit(const WriteLimitCase& c) {
  TempDir dir;
  const std::string path = dir.File("full.ivr");
  // With SIGXFSZ ignored, a write past the limit fails with EFBIG instead of killing the process,
  // as POSIX specifies.
  std::signal(SIGXFSZ, SIG_IGN);
  // The soft and hard limits are both set, so the limit cannot be raised again.
  const rlimit limit{c.limit, c.limit};
  // Each way the check can fail returns its own code from 10 to 17, so the death test's exit
  // status names the step that went wrong.
  if (setrlimit(RLIMIT_FSIZE, &limit) != 0) return 10;
  ReplayWriter w;
  if (!w.Open(path, SampleHeader())) return 11;
  int recorded = 0;
  while (recorded < c.frames && w.Frame(PlainFrame(recorded))) ++recorded;
  // Every frame fitted and Finish succeeded, so the limit never took effect, and that counts as a
  // failure.
  if (recorded == c.frames && w.Finish()) return 12;
  // The failure must come in the expected phase: during the frames for WhileRecording, only at
  // Finish for OnlyAtFinish.
  if ((recorded == c.frames) != c.failsAtFinish) return 13;
  if (w.error().find(path + ".part") == std::string::npos) return 14;
  // The message must carry the system's own EFBIG text, so the reason for the failure is passed
  // on.
  if (w.error().find(std::strerror(EFBIG)) == std::string::npos) return 15;
  if (Exists(path) || Exists(path + ".part")) return 16;
  // Failed for good: nothing more is written.
  if (w.Frame(PlainFrame(0)) || w.Finish()) return 17;
  return 0;
}

class ReplayWriterDeathTest : public ::testing::TestWithParam<WriteLimitCase> {};

TEST_P(ReplayWriterDeathTest, WriteErrorsAreReportedAndLeaveNoFile) {
  // Other tests may have left threads running (sound); a fresh process is safer than fork.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The child's return code becomes its exit status. _Exit ends the process without atexit
  // handlers or static destructors, and RecordUnderLimit's TempDir has already been destroyed by
  // then.
  EXPECT_EXIT(std::_Exit(RecordUnderLimit(GetParam())), ::testing::ExitedWithCode(0), "");
}

// At 4096 bytes, 20000 plain frames of about 18 bytes each (360,000 bytes) must run out while
// recording. At 1000 bytes, 100 frames (about 1800 bytes) fit the writer's buffer, so the failure
// only shows when Finish writes it out.
INSTANTIATE_TEST_SUITE_P(
    Replay, ReplayWriterDeathTest,
    ::testing::Values(WriteLimitCase{"WhileRecording", 4096, 20000, false},
                      WriteLimitCase{"OnlyAtFinish", 1000, 100, true}),
    [](const ::testing::TestParamInfo<WriteLimitCase>& info) { return std::string(info.param.name); });

// Records the writer refuses; the recording goes on without them.
struct RefusedCheckpoint {
  const char* name;
  // Offered after two frames, when only a checkpoint at frame 2 with valid parts would be
  // accepted.
  ReplayCheckpoint checkpoint;
};

class ReplayWriterRefuses : public ::testing::TestWithParam<RefusedCheckpoint> {};

TEST_P(ReplayWriterRefuses, BadCheckpointAndKeepsRecording) {
  TempDir dir;
  const std::string path = dir.File("run.ivr");
  ReplayWriter w;
  ASSERT_TRUE(w.Open(path, SampleHeader())) << w.error();
  ASSERT_TRUE(w.Frame(PlainFrame(1)));
  // A valid checkpoint after the first frame, for comparison, and for FrameBehind to collide with.
  ASSERT_TRUE(w.Checkpoint({1, {{"ships", 1}}}));
  ASSERT_TRUE(w.Frame(PlainFrame(2)));
  EXPECT_FALSE(w.Checkpoint(GetParam().checkpoint));
  EXPECT_FALSE(w.error().empty());
  // A refused checkpoint is not fatal: frames and Finish still succeed.
  ASSERT_TRUE(w.Frame(PlainFrame(3))) << w.error();
  ASSERT_TRUE(w.Finish()) << w.error();
  Replay back;
  ASSERT_EQ(ReadReplayFile(path, &back), ReplayError::None);
  EXPECT_EQ(back.frames.size(), 3u);
  // Only the valid checkpoint reaches the file.
  EXPECT_EQ(back.checkpoints.size(), 1u);
}

std::vector<std::pair<std::string, uint64_t>> ManyParts(int n) {
  std::vector<std::pair<std::string, uint64_t>> parts;
  // Names are distinct and short, so only the number of parts can be at fault.
  for (int i = 0; i < n; ++i) parts.push_back({"part" + std::to_string(i), uint64_t(i)});
  return parts;
}

// After two frames a checkpoint must name frame 2 exactly: 3 is ahead, and 1 is behind and already
// used. 33 parts and a 33-byte name are one over the limit of 32, and empty names, control
// characters and repeated names are refused too.
INSTANTIATE_TEST_SUITE_P(
    Replay, ReplayWriterRefuses,
    ::testing::Values(RefusedCheckpoint{"FrameAhead", {3, {}}},
                      RefusedCheckpoint{"FrameBehind", {1, {}}},
                      RefusedCheckpoint{"ThirtyThreeParts", {2, ManyParts(33)}},
                      RefusedCheckpoint{"EmptyName", {2, {{"", 1}}}},
                      RefusedCheckpoint{"NameOf33Bytes", {2, {{std::string(33, 'n'), 1}}}},
                      RefusedCheckpoint{"ControlCharacterInName", {2, {{"sh\nips", 1}}}},
                      RefusedCheckpoint{"SameNameTwice", {2, {{"ships", 1}, {"ships", 2}}}}),
    [](const ::testing::TestParamInfo<RefusedCheckpoint>& info) {
      return std::string(info.param.name);
    });

TEST(ReplayWriter, SecondCheckpointAtTheSameFrameIsRefused) {
  TempDir dir;
  ReplayWriter w;
  ASSERT_TRUE(w.Open(dir.File("run.ivr"), SampleHeader())) << w.error();
  ASSERT_TRUE(w.Checkpoint({0, {}}));
  // Frame 0 already has its checkpoint.
  EXPECT_FALSE(w.Checkpoint({0, {}}));
  ASSERT_TRUE(w.Frame(PlainFrame(1)));
  // The refusal left the writer open, and after a frame a new frame number is accepted.
  EXPECT_TRUE(w.Checkpoint({1, {}})) << w.error();
}

struct RefusedHeader {
  const char* name;
  // Breaks one rule in an otherwise valid SampleHeader.
  std::function<void(Replay&)> spoil;
};

class ReplayWriterRefusesHeader : public ::testing::TestWithParam<RefusedHeader> {};

TEST_P(ReplayWriterRefusesHeader, AndCreatesNoFile) {
  TempDir dir;
  const std::string path = dir.File("run.ivr");
  Replay header = SampleHeader();
  GetParam().spoil(header);
  ReplayWriter w;
  // Open checks the header before touching the disk, so no .part file is made and the message
  // still names the path.
  EXPECT_FALSE(w.Open(path, header));
  EXPECT_NE(w.error().find(path), std::string::npos) << w.error();
  EXPECT_FALSE(Exists(path + ".part"));
  std::vector<uint8_t> bytes;
  std::string error;
  // EncodeReplay checks the header by the same rules.
  EXPECT_FALSE(EncodeReplay(header, &bytes, &error));
  EXPECT_FALSE(error.empty());
}

// A 256-byte name is one more than a one-byte length can hold, and 65 data files is one over the
// 64 accepted in the SixtyFourDataFilesAreFine case.
INSTANTIATE_TEST_SUITE_P(
    Replay, ReplayWriterRefusesHeader,
    ::testing::Values(
        RefusedHeader{"AbsentFileWithAHash", [](Replay& r) { r.dataFiles[1].hash = 5; }},
        RefusedHeader{"SameDataFileTwice", [](Replay& r) { r.dataFiles[1].name = r.dataFiles[0].name; }},
        RefusedHeader{"EmptyDataFileName", [](Replay& r) { r.dataFiles[0].name.clear(); }},
        RefusedHeader{"DataFileNameOf256Bytes",
                      [](Replay& r) { r.dataFiles[0].name = std::string(256, 'd'); }},
        RefusedHeader{"SixtyFiveDataFiles",
                      [](Replay& r) {
                        r.dataFiles.clear();
                        for (int i = 0; i < 65; ++i) r.dataFiles.push_back({"f" + std::to_string(i), false, 0});
                      }},
        RefusedHeader{"TextureIds", [](Replay& r) { r.textureIds = {1}; }}),
    [](const ::testing::TestParamInfo<RefusedHeader>& info) { return std::string(info.param.name); });

TEST(ReplayFile, CheckpointsThatDoNotFitTheFramesAreNotEncoded) {
  // SampleReplay has 8 frames and its second-to-last checkpoint is at frame 5, so 9 is past the
  // end and 3 comes before its predecessor.
  for (uint32_t frame : {9u, 3u}) {
    Replay r = SampleReplay();
    r.checkpoints.back().frame = frame;  // past the end, or before its predecessor
    std::vector<uint8_t> bytes;
    std::string error;
    EXPECT_FALSE(EncodeReplay(r, &bytes, &error)) << frame;
    TempDir dir;
    // WriteReplayFile refuses as well and leaves neither the final file nor the .part file behind.
    EXPECT_FALSE(WriteReplayFile(dir.File("r.ivr"), r, &error)) << frame;
    EXPECT_FALSE(Exists(dir.File("r.ivr"))) << frame;
    EXPECT_FALSE(Exists(dir.File("r.ivr.part"))) << frame;
  }
}

// --- damaged and foreign files --------------------------------------------

TEST(ReplayFile, EveryCutOfAValidReplayIsCaught) {
  const std::vector<uint8_t> whole = Encode(SampleReplay());
  ASSERT_GT(whole.size(), 200u);
  // Every prefix shorter than the whole file, from empty up to one byte short.
  for (size_t n = 0; n < whole.size(); ++n) {
    // An exact-size copy, so that reading past the cut shows up under ASan.
    const std::vector<uint8_t> cut(whole.begin(), whole.begin() + static_cast<ptrdiff_t>(n));
    Replay r;
    const ReplayError e = ParseReplay(cut.data(), cut.size(), &r);
    // Fewer than 8 bytes cannot hold the magic, so such a prefix is not a replay. Any longer
    // prefix is cut short, even one that ends between two records, because the end record is
    // required.
    EXPECT_EQ(e, n < 8 ? ReplayError::NotAReplay : ReplayError::CutShort) << "cut at " << n;
    // A failed parse leaves no frames behind.
    EXPECT_TRUE(r.frames.empty());
  }
}

struct BadFile {
  const char* name;
  std::function<std::vector<uint8_t>()> bytes;
  ReplayError error;
};

// A fresh encoding for each case, so patches never touch one shared buffer.
std::vector<uint8_t> Valid() { return Encode(SampleReplay()); }

// Where the first frame record starts in SampleReplay's bytes (after the
// header and the checkpoint at frame 0).
size_t FirstFrameAt() {
  const Replay r = SampleHeader();
  size_t at = 8 + 4 + 7 * 4 + 1 + kReplayKeyCount + 4;
  // Each data file takes a length byte, its name, a present flag and an eight-byte hash.
  for (const ReplayDataFile& f : r.dataFiles) at += 1 + f.name.size() + 1 + 8;
  at += 4;  // the seed
  // Steps over the checkpoint at frame 0: tag, four-byte frame number, zero part count.
  return at + 1 + 4 + 1;
}

// The end hash is not recomputed, so a change to any byte it covers should fail the checksum. The
// Version cases show that the version is checked before that.
std::vector<uint8_t> Patched(size_t at, std::vector<uint8_t> with) {
  std::vector<uint8_t> b = Valid();
  std::copy(with.begin(), with.end(), b.begin() + static_cast<ptrdiff_t>(at));
  return b;
}

// Static so that the instance range and the test names both index the same list. A texture count
// of 0xFFFFFFFF is refused as corrupt outright, while 65536 gets past that check and then finds
// too few bytes, so it is cut short.
const std::vector<BadFile>& BadFiles() {
  static const std::vector<BadFile> cases = {
      {"Empty", [] { return std::vector<uint8_t>{}; }, ReplayError::NotAReplay},
      {"ShorterThanTheMagic", [] { return std::vector<uint8_t>{'I', 'V', 'R', 'E', 'P', 'L', 'A'}; },
       ReplayError::NotAReplay},
      {"OtherMagic", [] { return Patched(0, {'I', 'V', 'R', 'E', 'P', 'L', 'A', 'X'}); },
       ReplayError::NotAReplay},
      {"TextFile",
       [] {
         // Text that starts nothing like the magic must be refused before any field is read.
         const std::string t = "Fullscreen 0\nScreenwidth 800\n";
         return std::vector<uint8_t>(t.begin(), t.end());
       },
       ReplayError::NotAReplay},
      {"Version6", [] { return Patched(8, {6, 0, 0, 0}); }, ReplayError::OtherVersion},
      {"Version0", [] { return Patched(8, {0, 0, 0, 0}); }, ReplayError::OtherVersion},
      {"FlippedByteInAFrameClock",
       [] {
         std::vector<uint8_t> b = Valid();
         // FirstFrameAt + 2 steps over the tag and flag byte of the first frame; +3 lands inside
         // frameFactor.
         b.at(FirstFrameAt() + 2 + 3) ^= 0x10;  // inside frameFactor
         return b;
       },
       ReplayError::Corrupted},
      {"FlippedByteInTheSeed",
       [] {
         std::vector<uint8_t> b = Valid();
         // Back over the six-byte checkpoint and the four-byte seed.
         const size_t seedAt = FirstFrameAt() - 6 - 4;
         b.at(seedAt) ^= 0x01;
         return b;
       },
       ReplayError::Corrupted},
      {"TrailingByte",
       [] {
         std::vector<uint8_t> b = Valid();
         // A byte after the end record is corrupt, not ignored.
         b.push_back(0);
         return b;
       },
       ReplayError::Corrupted},
      {"WrongChecksum",
       [] {
         std::vector<uint8_t> b = Valid();
         // The last byte is the hash's most significant byte, since it is stored little-endian.
         b.back() ^= 0x80;
         return b;
       },
       ReplayError::Corrupted},
      {"WrongFrameCountAtTheEnd",
       [] {
         std::vector<uint8_t> b = Valid();
         // The lowest byte of the end record's frame count, so the count claims one frame more.
         b.at(b.size() - 12) += 1;
         return b;
       },
       ReplayError::Corrupted},
      {"EndRecordMissing",
       [] {
         std::vector<uint8_t> b = Valid();
         // Removes the whole 13-byte end record; what is left is a file cut short, not a corrupt
         // one.
         b.resize(b.size() - 13);
         return b;
       },
       ReplayError::CutShort},
      {"UnknownTag", [] { return Patched(FirstFrameAt(), {'X'}); }, ReplayError::Corrupted},
      {"UnknownFrameFlag",
       [] { return FullHead().U8('F').U8(0x10).F64(0.5).F64(1).End(1).bytes(); },
       ReplayError::Corrupted},
      {"HugeDataFileCount", [] { return Head().U32(0xFFFFFFFF).End(0).bytes(); },
       ReplayError::Corrupted},
      {"HugeTextureCount", [] { return Head(4).U32(0).U32(1).U32(0xFFFFFFFF).End(0).bytes(); },
       ReplayError::Corrupted},
      {"MoreTextureIdsThanBytes", [] { return Head(4).U32(0).U32(1).U32(65536).End(0).bytes(); },
       ReplayError::CutShort},
      {"EmptyDataFileName", [] { return WithDataFiles(1, [](Bytes& b) { b.U8(0).U8(0).U64(0); }); },
       ReplayError::Corrupted},
      {"ControlCharacterInDataFileName",
       [] { return WithDataFiles(1, [](Bytes& b) { b.Name("Data/\x01.ivd").U8(0).U64(0); }); },
       ReplayError::Corrupted},
      {"PresentFlagOf2", [] { return WithDataFiles(1, [](Bytes& b) { b.Name("a").U8(2).U64(0); }); },
       ReplayError::Corrupted},
      {"AbsentFileWithAHash",
       [] { return WithDataFiles(1, [](Bytes& b) { b.Name("a").U8(0).U64(1); }); },
       ReplayError::Corrupted},
      {"SameDataFileTwice",
       [] {
         return WithDataFiles(2, [](Bytes& b) { b.Name("a").U8(0).U64(0).Name("a").U8(0).U64(0); });
       },
       ReplayError::Corrupted},
      {"SixtyFourDataFilesAreFine",
       [] {
         return WithDataFiles(64, [](Bytes& b) {
           // 64 data files, the most accepted.
           for (int i = 0; i < 64; ++i) b.Name("f" + std::to_string(i)).U8(1).U64(i);
         });
       },
       ReplayError::None},
      {"SixtyFiveDataFiles",
       [] {
         return WithDataFiles(65, [](Bytes& b) {
           // 65 data files, one over the limit.
           for (int i = 0; i < 65; ++i) b.Name("f" + std::to_string(i)).U8(1).U64(i);
         });
       },
       ReplayError::Corrupted},
      {"ThirtyThreeParts",
       [] {
         Bytes b = FullHead();
         // A checkpoint with 33 parts, one more than the most accepted.
         b.U8('C').U32(0).U8(33);
         for (int i = 0; i < 33; ++i) b.Name("p" + std::to_string(i)).U64(0);
         return b.End(0).bytes();
       },
       ReplayError::Corrupted},
      {"PartNameOf33Bytes",
       [] { return FullHead().U8('C').U32(0).U8(1).Name(std::string(33, 'p')).U64(0).End(0).bytes(); },
       ReplayError::Corrupted},
      {"SamePartTwice",
       [] {
         // The same part name twice within one checkpoint.
         return FullHead().U8('C').U32(0).U8(2).Name("p").U64(0).Name("p").U64(1).End(0).bytes();
       },
       ReplayError::Corrupted},
      {"CheckpointAheadOfTheFrames",
       [] { return FullHead().U8('C').U32(1).U8(0).End(0).bytes(); }, ReplayError::Corrupted},
      {"TwoCheckpointsAtOneFrame",
       [] { return FullHead().U8('C').U32(0).U8(0).U8('C').U32(0).U8(0).End(0).bytes(); },
       ReplayError::Corrupted},
      {"HandBuiltAndFine",
       [] {
         // A valid file by hand: a checkpoint before any frame and one after the second, so the
         // rule on checkpoint frames is shown passing, not only failing.
         Bytes b = FullHead();
         b.U8('C').U32(0).U8(0);
         ClockFrame(b, 1);
         ClockFrame(b, 2);
         b.U8('C').U32(2).U8(1).Name("p").U64(0);
         return b.End(2).bytes();
       },
       ReplayError::None},
  };
  return cases;
}

class ReplayBadFile : public ::testing::TestWithParam<size_t> {};

TEST_P(ReplayBadFile, GivesItsErrorKind) {
  const BadFile& c = BadFiles()[GetParam()];
  TempDir dir;
  const std::string path = dir.File("bad.ivr");
  // Goes through a real file, so ReadReplayFile's path is covered as well as ParseReplay.
  WriteBytes(path, c.bytes());
  Replay r;
  // A leftover frame that a failed read must clear.
  r.frames.push_back({});
  const ReplayError e = ReadReplayFile(path, &r);
  EXPECT_EQ(e, c.error);
  if (e != ReplayError::None) {
    EXPECT_TRUE(r.frames.empty());
    // Every error kind's message has to name the file it is about.
    const std::string text = ReplayErrorText(e, path, r.version);
    EXPECT_NE(text.find(path), std::string::npos) << text;
  }
}

// One instance per entry, named by the case, so a failure names its file.
INSTANTIATE_TEST_SUITE_P(Replay, ReplayBadFile, ::testing::Range<size_t>(0, BadFiles().size()),
                         [](const ::testing::TestParamInfo<size_t>& info) {
                           return std::string(BadFiles()[info.param].name);
                         });

TEST(ReplayFile, AnotherVersionIsNamedInTheMessage) {
  TempDir dir;
  const std::string path = dir.File("new.ivr");
  // Only the version field changes, which is enough for OtherVersion, since the version is checked
  // before the checksum.
  WriteBytes(path, Patched(8, {6, 0, 0, 0}));
  Replay r;
  ASSERT_EQ(ReadReplayFile(path, &r), ReplayError::OtherVersion);
  // The version read is kept even though the read failed, so the message can name it.
  EXPECT_EQ(r.version, 6u);
  const std::string text = ReplayErrorText(ReplayError::OtherVersion, path, r.version);
  EXPECT_NE(text.find("version 6"), std::string::npos) << text;
  // The range the reader accepts, 1 to 5.
  EXPECT_NE(text.find("versions 1 to 5"), std::string::npos) << text;
  EXPECT_NE(text.find(path), std::string::npos) << text;
}

TEST(ReplayFile, FoldersMissingPathsAndPipesAreUnreadable) {
  TempDir dir;
  fs::create_directory(dir.File("folder.ivr"));
  ASSERT_EQ(mkfifo(dir.File("pipe.ivr").c_str(), 0600), 0);  // must not wait for a writer
  // A directory, a missing file, a missing parent folder and a pipe all count as unreadable.
  for (const std::string& path : {dir.File("folder.ivr"), dir.File("missing.ivr"),
                                  dir.File("missing/deeper.ivr"), dir.File("pipe.ivr")}) {
    Replay r;
    EXPECT_EQ(ReadReplayFile(path, &r), ReplayError::Unreadable) << path;
  }
}

// Far larger than any recording: only its first bytes are read (the files
// are sparse, so this costs no disk).
TEST(ReplayFile, HugeFilesAreTurnedDownWithoutReadingThem) {
  TempDir dir;
  struct Case {
    const char* name;
    std::vector<uint8_t> start;
    ReplayError error;
  };
  // Both files are one byte over 256 MiB. A file whose first bytes are a replay is refused as
  // corrupt; a file with foreign first bytes is still "not a replay", so the magic is judged
  // first.
  for (const Case& c : {Case{"replay.ivr", Valid(), ReplayError::Corrupted},
                        Case{"video.mkv", {0x1A, 0x45, 0xDF, 0xA3, 0, 0, 0, 0}, ReplayError::NotAReplay}}) {
    const std::string path = dir.File(c.name);
    WriteBytes(path, c.start);
    // Resizing only sets the length, and the new bytes are zeros.
    fs::resize_file(path, (256u << 20) + 1);
    Replay r;
    EXPECT_EQ(ReadReplayFile(path, &r), c.error) << c.name;
  }
}

TEST(ReplayFile, ErrorTextsAreOneLineEachNamingTheFile) {
  const std::string path = "/home/pilot/replays/dogfight one.ivr";
  std::vector<std::string> texts;
  // All five failing kinds get the same path and version 4.
  for (ReplayError e : {ReplayError::Unreadable, ReplayError::NotAReplay, ReplayError::OtherVersion,
                        ReplayError::CutShort, ReplayError::Corrupted}) {
    const std::string text = ReplayErrorText(e, path, 4);
    EXPECT_NE(text.find(path), std::string::npos) << text;
    EXPECT_EQ(text.find('\n'), std::string::npos) << text;
    // No two kinds share a message.
    for (const std::string& other : texts) EXPECT_NE(text, other);
    texts.push_back(text);
  }
  // texts[3] is CutShort, and texts[2] is OtherVersion with the version 4 that was passed in.
  EXPECT_NE(texts[3].find("crash"), std::string::npos) << texts[3];
  EXPECT_NE(texts[2].find("version 4"), std::string::npos) << texts[2];
}

// --- data files -----------------------------------------------------------

const char* const kEightDataFiles[] = {
    "Data/Engines.ivd", "Data/HyperDrives.ivd", "Data/Player.ivd", "Data/Reactors.ivd",
    "Data/Sensors.ivd", "Data/Ships.ivd",       "Data/Turrets.ivd", "Data/Weapons.ivd"};

void WriteEightDataFiles(const TempDir& dir) {
  // Each file's contents include its own name, so all eight hashes differ.
  for (const char* name : kEightDataFiles) dir.Write(name, std::string("contents of ") + name);
}

TEST(ReplayDataFiles, HashesTheEightFilesByTheirBytes) {
  TempDir dir;
  WriteEightDataFiles(dir);
  // Returns the eight files in the same order as kEightDataFiles, paths relative to the folder
  // given.
  const std::vector<ReplayDataFile> files = HashDataFiles(dir.path());
  ASSERT_EQ(files.size(), 8u);
  for (size_t i = 0; i < 8; ++i) {
    EXPECT_EQ(files[i].name, kEightDataFiles[i]);
    EXPECT_TRUE(files[i].present);
    const std::string text = std::string("contents of ") + kEightDataFiles[i];
    // The hash is FNV-1a over the bytes read, checked against the shared Fnv1a64.
    EXPECT_EQ(files[i].hash, Fnv1a64(text.data(), text.size())) << files[i].name;
  }
  // Each file has its own bytes, so its own hash.
  EXPECT_NE(files[0].hash, files[1].hash);
}

struct DataChange {
  const char* name;
  std::function<void(const TempDir&)> change;
  std::vector<std::string> differing;
};

class ReplayDataFileChange : public ::testing::TestWithParam<DataChange> {};

TEST_P(ReplayDataFileChange, NamesTheFilesThatDiffer) {
  TempDir dir;
  WriteEightDataFiles(dir);
  // Hashes taken before the change play the part of the recording.
  const std::vector<ReplayDataFile> recorded = HashDataFiles(dir.path());
  GetParam().change(dir);
  const std::vector<ReplayDataFile> current = HashDataFiles(dir.path());
  // Files are compared by name, presence and hash; the result lists the differing names.
  EXPECT_EQ(DifferingDataFiles(recorded, current), GetParam().differing);
  // And the other way round: a file that appeared differs as well.
  EXPECT_EQ(DifferingDataFiles(current, recorded), GetParam().differing);
}

// Rewriting the same bytes is no change, since only the contents count. A folder or a pipe in a
// file's place counts as a change. With two changes the result follows the list order, HyperDrives
// before Weapons, not the order of the changes.
INSTANTIATE_TEST_SUITE_P(
    Replay, ReplayDataFileChange,
    ::testing::Values(
        DataChange{"Unchanged", [](const TempDir&) {}, {}},
        DataChange{"RewrittenWithTheSameBytes",
                   [](const TempDir& d) { d.Write("Data/Ships.ivd", "contents of Data/Ships.ivd"); },
                   {}},
        DataChange{"OneByteChanged",
                   [](const TempDir& d) { d.Write("Data/Ships.ivd", "contents of Data/Ships.ivD"); },
                   {"Data/Ships.ivd"}},
        DataChange{"Emptied", [](const TempDir& d) { d.Write("Data/Player.ivd", ""); },
                   {"Data/Player.ivd"}},
        DataChange{"Missing",
                   [](const TempDir& d) { fs::remove(d.File("Data/Turrets.ivd")); },
                   {"Data/Turrets.ivd"}},
        DataChange{"AFolderInItsPlace",
                   [](const TempDir& d) {
                     fs::remove(d.File("Data/Engines.ivd"));
                     fs::create_directory(d.File("Data/Engines.ivd"));
                   },
                   {"Data/Engines.ivd"}},
        DataChange{"APipeInItsPlace",
                   [](const TempDir& d) {
                     fs::remove(d.File("Data/Sensors.ivd"));
                     mkfifo(d.File("Data/Sensors.ivd").c_str(), 0600);
                   },
                   {"Data/Sensors.ivd"}},
        DataChange{"TwoChanged",
                   [](const TempDir& d) {
                     d.Write("Data/Weapons.ivd", "x");
                     fs::remove(d.File("Data/HyperDrives.ivd"));
                   },
                   {"Data/HyperDrives.ivd", "Data/Weapons.ivd"}}),
    [](const ::testing::TestParamInfo<DataChange>& info) { return std::string(info.param.name); });

TEST(ReplayDataFiles, MissingFilesAreAbsentWithoutAHash) {
  TempDir dir;
  // An empty folder: all eight files are absent, with hash 0, the same rule the writer applies to
  // absent files.
  for (const ReplayDataFile& f : HashDataFiles(dir.path())) {
    EXPECT_FALSE(f.present) << f.name;
    EXPECT_EQ(f.hash, 0u) << f.name;
  }
}

TEST(ReplayDataFiles, FilesOnlyOneSideListsDiffer) {
  const std::vector<ReplayDataFile> a = {{"Data/Ships.ivd", true, 1}, {"Data/Old.ivd", false, 0}};
  const std::vector<ReplayDataFile> b = {{"Data/Ships.ivd", true, 1}, {"Data/New.ivd", false, 0}};
  // Names on only one side differ; the first list's extras come before the second's.
  EXPECT_EQ(DifferingDataFiles(a, b), (std::vector<std::string>{"Data/Old.ivd", "Data/New.ivd"}));
}

TEST(ReplayDataFiles, MessageNamesTheReplayAndEveryFile) {
  const std::string text =
      DifferingDataFilesText("dogfight.ivr", {"Data/Ships.ivd", "Data/Weapons.ivd"});
  for (const char* part : {"dogfight.ivr", "Data/Ships.ivd", "Data/Weapons.ivd"})
    EXPECT_NE(text.find(part), std::string::npos) << text;
  // One line naming the replay and each differing file.
  EXPECT_EQ(text.find('\n'), std::string::npos) << text;
}

TEST(ReplayDataFiles, HashesRecordedInAReplayComeBack) {
  TempDir dir;
  WriteEightDataFiles(dir);
  Replay r = SampleHeader();
  r.dataFiles = HashDataFiles(dir.path());
  const std::vector<uint8_t> bytes = Encode(r);
  Replay back;
  ASSERT_EQ(ParseReplay(bytes.data(), bytes.size(), &back), ReplayError::None);
  // The hashes survive encoding, so a replay recorded against these files matches them when played
  // back.
  EXPECT_TRUE(DifferingDataFiles(back.dataFiles, HashDataFiles(dir.path())).empty());
}

// The fuzzer's seeds must stay valid replays as the format moves on.
TEST(ReplayFile, FuzzSeedsAreValidReplays) {
  // IV_SOURCE_DIR is a path to the source tree given to the build.
  const fs::path folder = fs::path(IV_SOURCE_DIR) / "fuzz/corpus/fuzz_replay";
  int valid = 0;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
    // The hand-made seeds; the inputs the fuzzer added (named by their hash)
    // are mostly broken files on purpose.
    if (entry.path().extension() != ".ivr") continue;
    Replay r;
    EXPECT_EQ(ReadReplayFile(entry.path().string(), &r), ReplayError::None) << entry.path();
    EXPECT_FALSE(r.frames.empty()) << entry.path();
    ++valid;
  }
  // At least three hand-made seeds must exist, so an empty folder cannot pass.
  EXPECT_GE(valid, 3);
}

}  // namespace

namespace {

// A game loaded while recording is kept in the replay after its frame (and
// after that frame's checkpoint), its bytes as they were.
TEST(ReplayLoads, AreKeptAfterTheirFrameAndChecked) {
  Replay r = SampleHeader();
  r.settings = {0, 800, 600, 1, 0, 1, 0};
  for (int i = 0; i < 5; ++i) r.frames.push_back(PlainFrame(0.1 * i));
  r.checkpoints.push_back({2, {{"ships", 1}}});
  // A load after frame 2, stored after that frame's checkpoint.
  r.loads.push_back({2, {'I', 'V', 'S', 'A', 'V', 'E', 1, 2, 3}});
  // Frame 5 equals the frame count, so a load after the last frame is accepted.
  r.loads.push_back({5, {9, 8, 7}});
  const std::vector<uint8_t> bytes = Encode(r);
  Replay back;
  ASSERT_EQ(ParseReplay(bytes.data(), bytes.size(), &back), ReplayError::None);
  ASSERT_EQ(back.loads.size(), 2u);
  EXPECT_EQ(back.loads[0].frame, 2u);
  EXPECT_EQ(back.loads[0].save, r.loads[0].save);
  EXPECT_EQ(back.loads[1].frame, 5u);
  EXPECT_EQ(back.loads[1].save, r.loads[1].save);
  // Loads keep their frames and bytes, so re-encoding gives the same file.
  EXPECT_EQ(Encode(back), bytes);
  // Its values are a save's, checked before a frame is played.
  EXPECT_EQ(ReplayValueProblem(back).rfind("after frame 2: the loaded game: ", 0), 0u)
      << ReplayValueProblem(back);

  struct Case {
    const char* name;
    std::vector<ReplayLoad> loads;
  };
  // 6 is past the five frames, two loads at one frame are refused, and so is an empty save.
  const Case refused[] = {
      {"PastTheFrames", {{6, {1}}}},
      {"TwiceAtOneFrame", {{2, {1}}, {2, {2}}}},
      {"Empty", {{1, {}}}},
  };
  for (const Case& c : refused) {
    Replay bad = r;
    bad.loads = c.loads;
    std::vector<uint8_t> out;
    std::string error;
    EXPECT_FALSE(EncodeReplay(bad, &out, &error)) << c.name;
    EXPECT_FALSE(error.empty()) << c.name;
  }

  // Read back: a load out of step with its frames, or in a file of a version
  // that had none, is a damaged file.
  std::vector<uint8_t> early = bytes;
  // The load tag followed by frame 2 as four little-endian bytes.
  const uint8_t loadTag[] = {'L', 2, 0, 0, 0};
  auto at = std::search(early.begin(), early.end(), std::begin(loadTag), std::end(loadTag));
  ASSERT_NE(at, early.end());
  at[1] = 1;  // names frame 1 where two frames have passed
  Replay damaged;
  EXPECT_EQ(ParseReplay(early.data(), early.size(), &damaged), ReplayError::Corrupted);
  std::vector<uint8_t> older = bytes;
  // Version 3 knows no load record, so the same bytes must now be refused.
  older[8] = 3;  // a version 3 file knows no load record
  EXPECT_EQ(ParseReplay(older.data(), older.size(), &damaged), ReplayError::Corrupted);
}

}  // namespace
