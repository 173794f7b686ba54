/*
 * Tests the field reader and the section scanner. ReadField takes a label and then one value: an
 * integer, a real, a 0/1 flag or a word. On success it skips the rest of that line. On a malformed
 * value it sets the stream's fail state, and once the stream has failed, later reads return false.
 * ScanDataFile hands the stream to a handler for each exact header word it knows and stops when
 * the stream fails.
 */
#include <cmath>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

#include "data/reader.h"

namespace {

struct IntegerCase {
  const char* value;
  // Whether ReadField succeeds. On failure the target keeps its initial -1, which is why expected
  // is -1 there.
  bool stored;
  int32_t expected;
};

TEST(DataReader, IntegerValues) {
  const IntegerCase cases[] = {
      {"42", true, 42},
      {"-17", true, -17},
      {"+5", true, 5},
      {"12.5", true, 12},  // stops at the point; the rest of the line is dropped
      {"0x10", true, 0},   // no hexadecimal prefix
      {"010", true, 10},   // no octal either
      {"7abc", true, 7},
      {"2147483647", true, 2147483647},
      {"-2147483648", true, -2147483647 - 1},
      {"2147483648", false, -1},  // outside 32 bits: malformed
      {"-2147483649", false, -1},
      {"99999999999999999999", false, -1},
      {"speed", false, -1},
      {"-", false, -1},
      {"- 5", false, -1},
      {"", false, -1},
  };
  for (const IntegerCase& c : cases) {
    SCOPED_TRACE(c.value);
    // Trailing words after the value check that they are skipped, and "next" checks that reading
    // resumes on the following line.
    std::istringstream in(std::string("label ") + c.value + " trailing words\nnext\n");
    int32_t value = -1;
    EXPECT_EQ(ReadField(in, value), c.stored);
    EXPECT_EQ(value, c.expected);
    // The return value must agree with the stream's fail state in both directions.
    EXPECT_EQ(!in.fail(), c.stored);
    if (c.stored) {
      std::string word;
      ASSERT_TRUE(ReadWord(in, word));
      EXPECT_EQ(word, "next");  // the rest of the value's line was skipped
    }
  }
}

struct RealCase {
  const char* value;
  bool stored;
  float expected;
};

TEST(DataReader, RealValues) {
  const RealCase cases[] = {
      {"3", true, 3.0f},
      {"2.5", true, 2.5f},
      {"-0.125", true, -0.125f},
      {"+4.", true, 4.0f},
      {"-1.5e2", true, -150.0f},
      {"1E+2x", true, 100.0f},
      {"2.5.7", true, 2.5f},
      {"1e-3", true, 0.001f},
      {"0x1p3", true, 0.0f},  // no hexadecimal reals: reads the 0
      {"inf", false, -1.0f},
      {"-inf", false, -1.0f},
      {"nan", false, -1.0f},
      {"infinity", false, -1.0f},
      {"1e", false, -1.0f},
      {"1e39", false, -1.0f},  // beyond a 32-bit float
      {"width", false, -1.0f},
      {"", false, -1.0f},
  };
  for (const RealCase& c : cases) {
    SCOPED_TRACE(c.value);
    std::istringstream in(std::string("label ") + c.value + " // note\nnext\n");
    float value = -1.0f;
    EXPECT_EQ(ReadField(in, value), c.stored);
    EXPECT_FLOAT_EQ(value, c.expected);
    EXPECT_EQ(!in.fail(), c.stored);
  }
}

// "1.9" reads as the integer 1 and is accepted. 2, -1 and 256 parse as numbers but are out of
// range, so the flag keeps its sentinel 7.
TEST(DataReader, FlagAcceptsOnlyZeroAndOne) {
  const IntegerCase cases[] = {
      {"0", true, 0}, {"1", true, 1}, {"1.9", true, 1}, {"+1", true, 1},
      {"2", false, 7}, {"-1", false, 7}, {"256", false, 7}, {"yes", false, 7},
  };
  for (const IntegerCase& c : cases) {
    SCOPED_TRACE(c.value);
    std::istringstream in(std::string("autoTarget ") + c.value + "\n");
    uint8_t flag = 7;
    EXPECT_EQ(ReadField(in, flag), c.stored);
    EXPECT_EQ(flag, c.expected);
    EXPECT_EQ(!in.fail(), c.stored);
  }
}

TEST(DataReader, WordValueMayStandOnTheNextLine) {
  // The label stands alone before "\r\n", so the word is found on the next line, and "ignored
  // here" is dropped with the rest of that line.
  std::istringstream in("texture\r\n   img/hull.bmp ignored here\nlabel2 second\n");
  std::string word;
  ASSERT_TRUE(ReadField(in, word));
  EXPECT_EQ(word, "img/hull.bmp");
  ASSERT_TRUE(ReadField(in, word));
  EXPECT_EQ(word, "second");
}

TEST(DataReader, LongWordsAreCutWithoutTouchingTheNextWord) {
  std::string longWord(400, 'w');
  // The word is cut to kMaxWordLength 'w's. The surplus and the glued x go with the rest of the
  // line, so "short" is still read whole.
  std::istringstream in("label " + longWord + "x\nname short\n");
  std::string word;
  ASSERT_TRUE(ReadField(in, word));
  EXPECT_EQ(word, std::string(kMaxWordLength, 'w'));
  ASSERT_TRUE(ReadField(in, word));
  EXPECT_EQ(word, "short");
}

TEST(DataReader, AfterAFailureNumbersKeepTheirValueAndWordsAreEmpty) {
  // After "oops" fails, b's valid 5 is never parsed. Numbers keep their values, and the word is
  // cleared.
  std::istringstream in("a oops\nb 5\nc name\n");
  int32_t first = 11, second = 22;
  std::string word = "old";
  EXPECT_FALSE(ReadField(in, first));
  EXPECT_FALSE(ReadField(in, second));
  EXPECT_FALSE(ReadField(in, word));
  EXPECT_EQ(first, 11);
  EXPECT_EQ(second, 22);
  EXPECT_EQ(word, "");
}

TEST(DataReader, EndOfFileWithoutLineEndStillGivesTheValue) {
  std::istringstream in("hull 250");
  int32_t hull = 0;
  EXPECT_TRUE(ReadField(in, hull));
  EXPECT_EQ(hull, 250);
}

// A scan that records which section ran with which single integer value.
struct Scan {
  // Entries of the form "name=value" in the order the handlers ran, where -1 means the value
  // failed or was missing.
  std::vector<std::string> runs;
  void Run(const std::string& text) {
    std::istringstream in(text);
    // Each handler skips the rest of its header line, then records one integer field even when it
    // fails.
    auto handler = [this](const char* name) {
      return [this, name](std::istream& s) {
        SkipRestOfLine(s);
        int32_t value = -1;
        ReadField(s, value);
        runs.push_back(std::string(name) + "=" + std::to_string(value));
      };
    };
    ScanDataFile(in, {{"[A]", handler("A")}, {"[B]", handler("B")}});
  }
};

struct ScanCase {
  const char* name;
  const char* text;
  std::vector<std::string> runs;
};

TEST(DataReader, ScanFindsSectionsByExactHeaderWords) {
  const ScanCase cases[] = {
      {"two kinds", "[A]\nv 1\n[B]\nv 2\n[A]\nv 3\n", {"A=1", "B=2", "A=3"}},
      {"rest of header line ignored", "[A] // [B] 9\nv 1\n", {"A=1"}},
      {"comment hides a header", "// [A]\n[B]\nv 2\n", {"B=2"}},
      {"comment glued", "//[A] v 5\n[A]\nv 1\n", {"A=1"}},
      {"case and glued characters", "[a]\nv 1\n[A]x\nv 2\nx[A]\nv 3\n[A]\nv 4\n", {"A=4"}},
      {"stray words", "hello there 5\n[A]\nv 1\n junk junk\n[B]\nv 2\n", {"A=1", "B=2"}},
      {"malformed stops the file", "[A]\nv x\n[B]\nv 2\n", {"A=-1"}},
      {"cut short by end of file", "[B]\nv", {"B=-1"}},
      {"no line end at the end", "[A]\nv 7", {"A=7"}},
      {"empty", "", {}},
      {"only comments", "// a\n//b c\n", {}},
      {"CR LF lines", "[A]\r\nv 1\r\n[B]\r\nv 2\r\n", {"A=1", "B=2"}},
  };
  for (const ScanCase& c : cases) {
    SCOPED_TRACE(c.name);
    Scan scan;
    scan.Run(c.text);
    EXPECT_EQ(scan.runs, c.runs);
  }
}

TEST(DataReader, CommentInsideASectionIsReadAsAField) {
  // "//" is the label and "note" the value: a number field fails there.
  Scan scan;
  scan.Run("[A]\n// note\nv 1\n[B]\nv 2\n");
  EXPECT_EQ(scan.runs, std::vector<std::string>{"A=-1"});
}

TEST(DataReader, ScanStopsOnAnAlreadyFailedStream) {
  std::istringstream in("[A]\nv 1\n");
  // With the stream already failed, the scan ends before looking for any header.
  in.setstate(std::ios::failbit);
  int runs = 0;
  ScanDataFile(in, {{"[A]", [&](std::istream&) { ++runs; }}});
  EXPECT_EQ(runs, 0);
}

}  // namespace
