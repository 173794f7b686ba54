// A replay that is whole, with its checksum right, but holds one value the
// game could never have recorded is refused when read, naming the frame and
// the field. Each case changes one value of a committed recording, just
// inside its range (read as before) and just outside (refused).
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "app/replay/file.h"
#include "app/replay/values.h"
#include "platform/messages.h"

namespace {

// Reads the committed free-play recording on the first call only and keeps it in a function-local
// static, so later calls return the same object; callers copy it before changing anything.
// EXPECT_EQ rather than ASSERT lets the first call still return if the read fails, and that
// failure is reported.
const Replay& Committed() {
  static Replay replay;
  static bool read = false;
  if (!read) {
    EXPECT_EQ(ReadReplayFile(IV_SOURCE_DIR "/tests/replays/free-play.ivr", &replay),
              ReplayError::None);
    read = true;
  }
  return replay;
}

// The committed recording as the current format holds it: without the
// texture names only older files keep.
Replay CommittedNow() {
  // A copy, so clearing the texture ids never touches the cached recording that the texture-id
  // test still needs.
  Replay r = Committed();
  r.textureIds.clear();
  return r;
}

// The changed replay as bytes (checksum right) and read back with its values checked.
std::string ProblemAfter(const std::function<void(Replay&)>& change, ReplayError* error) {
  // Each case starts from a fresh copy, so one change never carries into the next. Encoding must
  // succeed, which keeps the checksum right, so any refusal comes from the value check in
  // ParseCheckedReplay and not from a damaged file.
  Replay r = CommittedNow();
  change(r);
  std::vector<uint8_t> bytes;
  std::string why;
  EXPECT_TRUE(EncodeReplay(r, &bytes, &why)) << why;
  Replay back;
  std::string problem;
  *error = ParseCheckedReplay(bytes.data(), bytes.size(), &back, &problem);
  return problem;
}

// Both values are built with numeric_limits, so these cases don't depend on floating-point
// division at run time.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Frame 100 (index 99) of the recording.
ReplayFrame& F(Replay& r) { return r.frames[99]; }
// Gives frame 100 a message of the given kind. wParam carries the key, or for size and activation
// messages the first parameter. lParam is set to 1, which leaves bit 30 clear, so a key message is
// not a held key's repeat. Callers that test lParam overwrite it afterwards.
void KeyMessage(ReplayFrame& f, uint32_t message, uint64_t key) {
  f.hasMessage = true;
  f.message = message;
  f.wParam = key;
  f.lParam = 1;
}

// One edit plus the expected outcome. An empty problem means the read must succeed. A non-empty
// problem means it must fail as Corrupted with that exact text, or with text that begins with it
// when wholeLine is false.
struct ValueCase {
  const char* name;
  std::function<void(Replay&)> change;
  std::string problem;  // "" : read as a good replay
  bool wholeLine = true;  // false: the line starts with `problem`
};

// Every recording shipped with the tests must read cleanly through the checked path, so no range
// below may be tighter than real play.
TEST(ReplayValues, TheGamesOwnRecordingsPass) {
  for (const char* name : {"free-play", "mission", "mission-won"}) {
    Replay r;
    std::string problem;
    EXPECT_EQ(ReadCheckedReplay(std::string(IV_SOURCE_DIR "/tests/replays/") + name + ".ivr", &r,
                                &problem),
              ReplayError::None)
        << name << ": " << problem;
  }
}

// Cases come in pairs, one just inside a limit and one just outside, so that moving a bound by one
// in either direction breaks a case.
TEST(ReplayValues, EachRangeJustInsideAndJustOutside) {
  const ValueCase cases[] = {
      // settings
      {"a flag of 1", [](Replay& r) { r.settings.debugOverlay = 1; }, ""},
      {"a flag of 2", [](Replay& r) { r.settings.soundsEnabled = 2; },
       "the settings: Sounds is 2, not 0 or 1"},
      {"the widest window", [](Replay& r) { r.settings.screenWidth = 32767; }, ""},
      {"a window too wide", [](Replay& r) { r.settings.screenWidth = 32768; },
       "the settings: Screenwidth is 32768, outside 1 to 32767"},
      {"a window of no height", [](Replay& r) { r.settings.screenHeight = 0; },
       "the settings: Screenheight is 0, outside 1 to 32767"},
      // the clock
      {"a paused frame", [](Replay& r) { F(r).frameFactor = 0; }, ""},
      {"a frame factor that is not a number", [](Replay& r) { F(r).frameFactor = kNaN; },
       "frame 100: the frame factor is not a number"},
      {"a negative frame factor", [](Replay& r) { F(r).frameFactor = -0.5; },
       "frame 100: the frame factor is negative"},
      {"an infinite frame factor", [](Replay& r) { F(r).frameFactor = kInf; },
       "frame 100: the frame factor inf is more than the game time moved"},
      {"a frame factor past the time it took",
       [](Replay& r) { F(r).frameFactor = (F(r).gameTime - r.frames[98].gameTime) * 10 + 0.01; },
       "frame 100: the frame factor ", false},
      {"a game time that is not a number", [](Replay& r) { F(r).gameTime = kNaN; },
       "frame 100: the game time is not a number"},
      {"an infinite game time", [](Replay& r) { F(r).gameTime = kInf; },
       "frame 100: the game time inf is beyond any recording"},
      {"a game time going back", [](Replay& r) { F(r).gameTime = r.frames[98].gameTime - 0.001; },
       "frame 100: the game time goes back"},
      {"the game time held", [](Replay& r) {
         // Equal game times with a zero frame factor must pass, so the check refuses only time
         // that goes strictly back.
         F(r).gameTime = r.frames[98].gameTime;
         F(r).frameFactor = 0;
       }, ""},
      // the pointer and the window
      {"the pointer at the edge", [](Replay& r) { F(r).pointerX = -32768; F(r).pointerY = 32767; },
       ""},
      {"the pointer past it", [](Replay& r) { F(r).pointerX = -2147483647 - 1; },
       "frame 100: the pointer (-2147483648, " + std::to_string(Committed().frames[99].pointerY) +
           ") is outside any window"},
      {"a minimised window", [](Replay& r) { F(r).clientWidth = 0; F(r).clientHeight = 0; }, ""},
      {"a negative window size", [](Replay& r) { F(r).clientWidth = -1; },
       "frame 100: the window size -1 x " + std::to_string(Committed().frames[99].clientHeight) +
           " is not one a window can have"},
      {"a far world point", [](Replay& r) { F(r).worldX = -1e9; }, ""},
      {"a world point that is not a number", [](Replay& r) { F(r).worldY = kNaN; },
       "frame 100: the world point is not a number"},
      {"a world point past the world", [](Replay& r) { F(r).worldX = 1.0000001e9; },
       "frame 100: the world point is beyond the world"},
      // messages
      {"a key below 256", [](Replay& r) { KeyMessage(F(r), platform::MsgKeyDown, 255); }, ""},
      {"a key of 300", [](Replay& r) { KeyMessage(F(r), platform::MsgKeyDown, 300); },
       "frame 100: the virtual key 300 is not below 256"},
      {"a key of 2^64-1", [](Replay& r) { KeyMessage(F(r), platform::MsgKeyUp, UINT64_MAX); },
       "frame 100: the message's first parameter 18446744073709551615 is out of range"},
      {"an unknown message", [](Replay& r) { KeyMessage(F(r), 274, 0); },
       "frame 100: message 274 is not one the game takes"},
      {"a negative second parameter",
       [](Replay& r) {
         KeyMessage(F(r), platform::MsgSize, 0);
         F(r).lParam = -1;
       },
       "frame 100: the message's second parameter -1 is out of range"},
      {"the largest size", [](Replay& r) {
         KeyMessage(F(r), platform::MsgSize, 0);
         F(r).lParam = 0xFFFFFFFF;
       }, ""},
      {"an activation of 2", [](Replay& r) { KeyMessage(F(r), platform::MsgActivate, 2); },
       "frame 100: the activation 2 is not 0 or 1"},
  };
  // SCOPED_TRACE adds the case name to any failure, because the cases share one loop.
  for (const ValueCase& c : cases) {
    SCOPED_TRACE(c.name);
    ReplayError error = ReplayError::None;
    const std::string problem = ProblemAfter(c.change, &error);
    // Prefix cases are ones whose message ends in a computed number, such as the frame factor just
    // past its limit, so only the start of the text is compared.
    if (!c.wholeLine) {
      EXPECT_EQ(error, ReplayError::Corrupted);
      // rfind with a start position of 0 only matches at position 0, so a result of 0 means the
      // problem begins with the expected text.
      EXPECT_EQ(problem.rfind(c.problem, 0), 0u) << problem;
    } else if (c.problem.empty()) {
      EXPECT_EQ(error, ReplayError::None) << problem;
    } else {
      EXPECT_EQ(error, ReplayError::Corrupted);
      EXPECT_EQ(problem, c.problem);
    }
  }
}

// The texture names an older file keeps are checked as it is read; the
// current format cannot hold them, so the check runs on the record.
TEST(ReplayValues, OlderTextureIdsAreCheckedAsRead) {
  // The cases below write to indexes 0 and 1, so a recording with fewer ids would index out of
  // range.
  ASSERT_GE(Committed().textureIds.size(), 2u);
  const ValueCase cases[] = {
      {"the recorded ones", [](Replay&) {}, ""},
      {"the failure values", [](Replay& r) { r.textureIds[0] = 0; r.textureIds[1] = 0xFFFFFFFFu; },
       ""},
      {"the highest name", [](Replay& r) { r.textureIds[0] = 0xFFFFFF; }, ""},
      {"a name past it", [](Replay& r) { r.textureIds[0] = 0x1000000; },
       "the texture ids: texture id 1 (16777216) is not a texture name"},
      {"a name twice", [](Replay& r) { r.textureIds[1] = r.textureIds[0]; },
       "the texture ids: texture id 2 (" + std::to_string(Committed().textureIds[0]) +
           ") was handed out twice"},
  };
  for (const ValueCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Committed rather than CommittedNow, because these cases need the texture ids. They skip
    // encoding too, since the current format drops the ids, and check the record directly.
    Replay r = Committed();
    c.change(r);
    EXPECT_EQ(ReplayValueProblem(r), c.problem);
  }
}

TEST(ReplayValues, ANewGameStartsTheClockAgain) {
  Replay r = CommittedNow();
  // F2 at frame 100: from there the clock counts from 0.
  KeyMessage(F(r), platform::MsgKeyDown, platform::VkF1 + 1);
  const double back = r.frames[99].gameTime;
  // Shifts frame 100 and every later frame back by the same amount, which keeps their spacing. For
  // example, if frame 100 was at 5.0, every time drops by 4.98, so frame 100 reads 0.02 and frame
  // 101 keeps its gap.
  for (size_t i = 99; i < r.frames.size(); ++i) r.frames[i].gameTime -= back - 0.02;
  // 0.2 is ten times the 0.02 the restarted clock moved. This is the ratio that the "frame factor
  // past the time it took" case goes just beyond.
  F(r).frameFactor = 0.2;
  std::vector<uint8_t> bytes;
  std::string why;
  ASSERT_TRUE(EncodeReplay(r, &bytes, &why)) << why;
  Replay back1;
  std::string problem;
  EXPECT_EQ(ParseCheckedReplay(bytes.data(), bytes.size(), &back1, &problem), ReplayError::None)
      << problem;
  // A held key's repeat (bit 30) is no new game: the time going back is refused.
  r.frames[99].lParam |= 1 << 30;
  // The bytes and the output replay are reused. Only bit 30 of lParam differs from the accepted
  // encoding, so that bit alone turns acceptance into refusal.
  ASSERT_TRUE(EncodeReplay(r, &bytes, &why)) << why;
  EXPECT_EQ(ParseCheckedReplay(bytes.data(), bytes.size(), &back1, &problem),
            ReplayError::Corrupted);
  EXPECT_EQ(problem, "frame 100: the game time goes back");
  // The file name is put in front of the problem text, separated by a colon and a space.
  EXPECT_EQ(CheckedReplayErrorText(ReplayError::Corrupted, "x.ivr", 2, problem),
            "x.ivr: frame 100: the game time goes back");
}

}  // namespace
