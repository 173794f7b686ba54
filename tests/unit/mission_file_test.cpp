#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "data/mission_check.h"
#include "data/mission_file.h"

namespace {

// Design indices follow this order, so Crate resolves to 2 and Razor to 3.
const std::vector<std::string> kDesigns = {"Lancer", "Bastion", "Crate", "Razor"};

// The smallest playable mission, to break one line at a time.
const char* const kMinimal =
    "[Mission]\n"                // 1
    "protect Crate 1\n"          // 2
    "[Start]\n"                  // 3
    "ships 2 Crate 0 0 -100\n"   // 4
    "[Briefing]\n"               // 5
    "heading Go.\n"              // 6
    "[Wave]\n"                   // 7
    "at 10\n"                    // 8
    "ships 3 Razor 1 -2000 0\n"; // 9

// Parses and then resolves into the same script; a caller that passes its own script can inspect
// what was read.
std::vector<MissionProblem> Problems(const std::string& text, MissionScript* script = nullptr) {
  MissionScript local;
  MissionScript* s = script ? script : &local;
  std::vector<MissionProblem> problems;
  ParseMission(text, s, &problems);
  ResolveMissionDesigns(kDesigns, s, &problems);
  return problems;
}

// Replaces only the first occurrence; a pattern that is absent records a failure naming it.
std::string Replaced(const std::string& from, const std::string& to) {
  std::string text = kMinimal;
  const size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  return text.replace(at, from.size(), to);
}

TEST(MissionFile, MinimalReadsAsWritten) {
  MissionScript s;
  ASSERT_TRUE(Problems(kMinimal, &s).empty());
  EXPECT_TRUE(s.loaded);
  EXPECT_EQ(s.protectedDesign, 2);
  EXPECT_EQ(s.mustSurvive, 1);
  ASSERT_EQ(s.start.size(), 1u);
  EXPECT_EQ(s.start[0].count, 2);
  EXPECT_EQ(s.start[0].y.value, -100);
  EXPECT_EQ(s.briefingAfter, 2);  // the default delay
  ASSERT_EQ(s.timeline.size(), 1u);
  EXPECT_EQ(s.timeline[0].time, 10);
  EXPECT_EQ(s.timeline[0].groups[0].design, 3);
  EXPECT_EQ(s.goal, MissionGoal::Destroy);
}

// Each broken file is reported at the line that breaks it, in words that
// name the fault.
TEST(MissionFile, EachFaultAtItsLine) {
  struct Case {
    std::string text;
    int line;
    const char* words;
  } cases[] = {
      {Replaced("ships 3 Razor", "ships 3 Razr"), 9, "did you mean \"Razor\""},
      {Replaced("ships 3 Razor", "ships 3 Dreadnought"), 9, "no ship design is called"},
      {std::string(kMinimal) + "[Wave]\nat 5\nships 1 Razor 1 0 0\n", 11, "order of their times"},
      {Replaced("protect Crate 1", "protect Crate 3"), 0, "[Start] has only 2"},
      {Replaced("[Briefing]\nheading Go.\n", ""), 0, "no briefing"},
      {Replaced("heading Go.\n", "text Go.\n"), 0, "no briefing"},
      {Replaced("at 10", "at -1"), 8, "from 0 to 36000"},
      {Replaced("at 10\n", ""), 7, "needs an \"at\" line"},
      {Replaced("ships 3 Razor 1 -2000 0\n", ""), 7, "without ships"},
      {Replaced("ships 3 Razor 1", "ships 0 Razor 1"), 9, "1 to 100"},
      {Replaced("ships 3 Razor 1", "ships 3 Razor 7"), 9, "not 0, 1 or 2"},
      {Replaced("-2000 0", "A 0"), 9, "only a wave with a draw line"},
      {Replaced("ships 2 Crate 0 0 -100", "ships 2 Crate 0 0 nan"), 4, "neither a number"},
      {Replaced("ships 2 Crate 0 0 -100", "ships 2 Crate 0 0"), 4, "five values"},
      {Replaced("[Wave]", "[Wav]"), 7, "did you mean [Wave]"},
      {Replaced("at 10", "tim 10"), 8, "unknown word \"tim\""},
      {Replaced("protect", "protekt"), 2, "did you mean \"protect\""},
      {Replaced("[Mission]\n", ""), 1, "before any section"},
      {Replaced("protect Crate 1", "goal survive 100\nlimit 50"), 0, "can never be met"},
      {Replaced("protect Crate 1", "limit 5"), 0, "before the last wave"},
      {Replaced("protect Crate 1", "goal reach 0 0 0"), 2, "above 0"},
      {Replaced("protect Crate 1", "goal conquer"), 2, "one of"},
      {Replaced("protect Crate 1", "next ../x"), 2, "one mission name"},
      {Replaced("heading Go.", "heading Go.\nheading Again."), 7, "given twice"},
      {Replaced("heading Go.", "heading G\to."), 6, "printable ASCII"},
      {Replaced("heading Go.", "heading " + std::string(121, 'x')), 6, "at most 120"},
      {Replaced("at 10", "at 10\ndraw 50 50"), 9, "nearest < farthest"},
  };
  // A case passes if any problem has its line and contains its words; on failure every problem is
  // printed.
  for (const Case& c : cases) {
    const std::vector<MissionProblem> problems = Problems(c.text);
    bool found = false;
    for (const MissionProblem& p : problems)
      found |= p.line == c.line && p.text.find(c.words) != std::string::npos;
    std::string all;
    for (const MissionProblem& p : problems) all += std::to_string(p.line) + ": " + p.text + "\n";
    EXPECT_TRUE(found) << "wanted line " << c.line << " \"" << c.words << "\" in:\n" << all;
  }
}

// White space the trimming does not know, alone on a line, is an empty line.
TEST(MissionFile, OtherWhiteSpaceAloneIsAnEmptyLine) {
  // A form feed, a vertical tab and a space make up the line after [Start].
  EXPECT_TRUE(Problems(Replaced("[Start]\n", "[Start]\n\f\v \n")).empty());
}

TEST(MissionFile, BriefingRoomAndEmptyLines) {
  // A bare "text" line keeps an empty entry, and the spaces around "three" are trimmed.
  std::string text = Replaced("heading Go.", "heading Go.\ntext one\ntext\ntext   three  ");
  MissionScript s;
  ASSERT_TRUE(Problems(text, &s).empty());
  EXPECT_EQ(s.text, (std::vector<std::string>{"one", "", "three"}));
  std::string full = "heading Go.";
  for (int i = 0; i < 14; ++i) full += "\ntext line";
  const std::vector<MissionProblem> p = Problems(Replaced("heading Go.", full));
  ASSERT_EQ(p.size(), 1u);
  EXPECT_EQ(p[0].line, 20);  // the fourteenth
  EXPECT_NE(p[0].text.find("room for 13"), std::string::npos);
}

TEST(MissionFile, DrawsAndWindowsLineEnds) {
  // The wave gets a draw range of 1000 to 6000, and its ship's coordinates use the drawn values,
  // -A for x and B for y.
  std::string text = Replaced("ships 3 Razor 1 -2000 0", "draw 1000 6000\nships 3 Razor 1 -A B");
  for (size_t at; (at = text.find('\n')) != std::string::npos && text[at - 1] != '\r';)
    text.replace(at, 1, "\r\n");  // every line ends in CR LF
  MissionScript s;
  ASSERT_TRUE(Problems(text, &s).empty());
  const MissionWave& w = s.timeline[0];
  EXPECT_TRUE(w.draws);
  EXPECT_EQ(w.drawMin, 1000);
  EXPECT_EQ(w.drawMax, 6000);
  EXPECT_EQ(w.groups[0].x.kind, MissionCoord::MinusA);
  EXPECT_EQ(w.groups[0].y.kind, MissionCoord::DrawB);
}

// The worked example of the format's documentation is a mission that reads
// cleanly.
TEST(MissionFile, TheDocumentedExampleReads) {
  // IV_SOURCE_DIR comes from the build; the fenced block that opens with the "Hold the line"
  // comment is cut out, and from + 4 skips its "```" and newline.
  std::ifstream doc(IV_SOURCE_DIR "/docs/mission-format.md");
  ASSERT_TRUE(doc);
  std::stringstream all;
  all << doc.rdbuf();
  const std::string text = all.str();
  const size_t from = text.find("```\n// Hold the line");
  ASSERT_NE(from, std::string::npos);
  const size_t to = text.find("```", from + 3);
  MissionScript s;
  const std::vector<MissionProblem> p = Problems(text.substr(from + 4, to - from - 4), &s);
  // Each problem in the example becomes a separate failure that shows its line.
  for (const MissionProblem& q : p) ADD_FAILURE() << q.line << ": " << q.text;
  EXPECT_EQ(s.title, "Hold the Line");
  EXPECT_EQ(s.goal, MissionGoal::Survive);
  EXPECT_EQ(s.timeline.size(), 3u);
}

TEST(MissionFile, NamesThatCanOnlyMeanTheMissionsFolder) {
  // The accepted names use letters, digits, hyphens and underscores; each rejected one is empty,
  // climbs a folder, has a dot or a space, is absolute or holds a non-ASCII letter.
  for (const char* good : {"defence", "hold-the-line", "M_2", "a"}) EXPECT_TRUE(GoodMissionName(good));
  for (const char* bad : {"", "../Data", "x.ivm", "a b", "/etc/passwd", "ü"})
    EXPECT_FALSE(GoodMissionName(bad)) << bad;
  // Sixty-five plain letters are rejected for length alone.
  EXPECT_FALSE(GoodMissionName(std::string(65, 'a')));
}

TEST(MissionFile, ShipNamesAreTheFourthValueOfEachShip) {
  // The bracket inside the comment line opens no section and [Sensor] values are not counted; each
  // [Ship] section gives its fourth value, whatever its key.
  const std::string ships =
      "// a comment [Ship]\n[Ship]\nfield1 1\nhalfWidth 28\nhalfHeight 28\ntext1 Lancer\n"
      "[Sensor]\ndesignIndex 0\n[Ship]\nf 1\nw 2\nh 3\nname Crate\n";
  EXPECT_EQ(ShipDesignNames(ships), (std::vector<std::string>{"Lancer", "Crate"}));
}

}  // namespace
