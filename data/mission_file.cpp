/*
 * Turns mission text into a MissionScript line by line, with every problem tied to its line, and
 * then matches the script's design names to catalogue indices. ParseMission resets the script and
 * hands each line to a Reader. The Reader keeps the current section, the single-valued words
 * already met and the open wave. A new header closes the previous wave, and Finish runs the checks
 * that need the whole file. ResolveMissionDesigns runs after parsing. ReadMissionFile,
 * MissionChain and LoadGameMission build on these to read a file, follow its next links and
 * install the game's mission.
 */
#include "data/mission_file.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <sstream>

#include "core/files.h"
#include "core/settings.h"
#include "data/designs.h"
#include "data/suggest.h"

namespace {

// What the briefing panel has room for, in today's layout.
constexpr size_t kMaxTextLines = 13;
constexpr size_t kMaxOrderLines = 4;
constexpr size_t kMaxLineLength = 120;
constexpr size_t kMaxTitleLength = 80;
// These caps also appear as literal numbers in the Problem messages below ("1 to 100", "36000",
// "-1000000 to 1000000", "1000"), so changing one means changing its message too.
constexpr int32_t kMaxGroupCount = 100;
constexpr int32_t kMaxTeam = 2;
constexpr float kMaxCoordinate = 1e6f;
constexpr float kMaxSeconds = 36000;  // ten hours
constexpr size_t kMaxWaves = 1000;
constexpr size_t kMaxGroups = 1000;

// Section names and words are compared exactly, case included. The word lists are what each
// section accepts, and ClosestWord draws its suggestions from them.
const std::vector<std::string> kSections = {"Mission", "Start", "Briefing", "Wave"};
const std::vector<std::string> kMissionWords = {"title",   "protect", "goal", "limit",
                                                "success", "failure", "next"};
const std::vector<std::string> kStartWords = {"ships"};
const std::vector<std::string> kBriefingWords = {"after", "heading", "text", "orders"};
const std::vector<std::string> kWaveWords = {"at", "draw", "ships"};

std::string Quoted(const std::string& s) { return "\"" + s + "\""; }

// Strips only spaces and tabs, so other white space such as a carriage return stays; ParseMission
// drops a trailing CR before this runs.
std::string Trim(const std::string& s) {
  size_t b = 0, e = s.size();
  while (b < e && (s[b] == ' ' || s[b] == '\t')) ++b;
  while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t')) --e;
  return s.substr(b, e - b);
}

// Splits on any white space, and a word starting with // ends the list, so "ships 1 a 0 5 5 //
// escort" gives six words. A // inside a word, as in "a//b", stays part of that word.
std::vector<std::string> Words(const std::string& s) {
  std::istringstream in(s);
  std::vector<std::string> words;
  for (std::string w; in >> w;) {
    if (w.rfind("//", 0) == 0) break;  // a comment after the values
    words.push_back(w);
  }
  return words;
}

// A whole word that is a finite decimal number.
bool Number(const std::string& word, float* out) {
  if (word.empty()) return false;
  // Only digits, signs and dots pass, which refuses forms strtod would take: "inf", "nan", hex and
  // exponents such as "1e5".
  for (char c : word)
    if (!(std::isdigit(static_cast<unsigned char>(c)) || c == '-' || c == '+' || c == '.'))
      return false;
  // errno is cleared so that only an ERANGE from this strtod call can fail the word.
  errno = 0;
  char* end = nullptr;
  const double v = std::strtod(word.c_str(), &end);
  // end must reach the word's end, so "1-2" fails because strtod stops after the 1. Values beyond
  // 1e9 are refused before the cast to float.
  if (end != word.c_str() + word.size() || errno != 0 || !std::isfinite(v) ||
      std::fabs(v) > 1e9)
    return false;
  *out = static_cast<float>(v);
  return true;
}

// Whole only when written without a dot, so "3.0" fails although it equals 3. The value passes
// through float, which is exact up to 2^24; the callers' caps (100, 2, 100000, 1000000) stay below
// that.
bool WholeNumber(const std::string& word, int32_t* out) {
  float v;
  if (!Number(word, &v) || v != std::floor(v) || word.find('.') != std::string::npos) return false;
  *out = static_cast<int32_t>(v);
  return true;
}

// Only bytes 0x20 to 0x7e pass, so a tab inside a text value and any non-ASCII byte, UTF-8
// included, are refused.
bool Printable(const std::string& s) {
  return std::all_of(s.begin(), s.end(), [](char c) { return c >= 0x20 && c <= 0x7e; });
}

// Parse state for one file. script and problems point at the caller's objects. section is empty
// before the first header and "?" after a bad one. wave points at the last timeline entry while a
// [Wave] is open.
struct Reader {
  MissionScript* script = nullptr;
  std::vector<MissionProblem>* problems = nullptr;
  std::string section;
  int32_t line = 0;
  std::set<std::string> seen;  // single-valued words of [Mission] and [Briefing] met
  bool briefingSeen = false;
  int32_t briefingLine = 0;
  MissionWave* wave = nullptr;
  // Set only by a valid "at" line of the open wave; EndWave reports a wave that ends without one.
  bool waveHasTime = false;

  // Records at the current line; EndWave and Finish move line first when the problem belongs
  // elsewhere.
  void Problem(const std::string& text) { problems->push_back({line, text}); }

  // A word that may appear once in its section.
  bool Once(const std::string& word) {
    // Keys are "section/word". Header erases the two Wave keys at each [Wave], so only [Mission]
    // and [Briefing] words are limited to once per file.
    if (seen.insert(section + "/" + word).second) return true;
    Problem(Quoted(word) + " is given twice in [" + section + "]");
    return false;
  }

  // Accepts 0 to kMaxSeconds inclusive. On failure out keeps its value and the message names the
  // value with `what`.
  bool Seconds(const std::string& word, const std::string& what, float* out) {
    float v;
    if (!Number(word, &v) || v < 0 || v > kMaxSeconds) {
      Problem(what + " " + Quoted(word) + " is not a number of seconds from 0 to 36000");
      return false;
    }
    *out = v;
    return true;
  }

  // The draw tokens are matched before numbers and stored as a kind with value 0. Outside a wave
  // with a draw line they are a problem, not a number.
  bool Coordinate(const std::string& word, bool drawsAllowed, MissionCoord* out) {
    static const std::pair<const char*, MissionCoord::Kind> draws[] = {
        {"A", MissionCoord::DrawA}, {"-A", MissionCoord::MinusA},
        {"B", MissionCoord::DrawB}, {"-B", MissionCoord::MinusB}};
    for (const auto& d : draws) {
      if (word != d.first) continue;
      if (!drawsAllowed) {
        Problem(Quoted(word) + " stands for a random draw, and only a wave with a draw line has one");
        return false;
      }
      *out = {d.second, 0};
      return true;
    }
    float v;
    if (!Number(word, &v) || std::fabs(v) > kMaxCoordinate) {
      Problem("the position " + Quoted(word) +
              " is neither a number from -1000000 to 1000000 nor A, -A, B or -B");
      return false;
    }
    *out = {MissionCoord::Fixed, v};
    return true;
  }

  // ships COUNT DESIGN TEAM X Y
  void Ships(const std::vector<std::string>& w, std::vector<MissionGroup>* into, bool draws) {
    if (w.size() != 6) {
      Problem("\"ships\" takes five values: count, design, team, x and y");
      return;
    }
    MissionGroup g;
    // Each check returns at its first failure, so a ships line reports at most one problem and
    // adds no group. The count is checked first, then the team, then x and y.
    g.line = line;
    g.designName = w[2];
    if (!WholeNumber(w[1], &g.count) || g.count < 1 || g.count > kMaxGroupCount) {
      Problem("the count " + Quoted(w[1]) + " is not a whole number from 1 to 100");
      return;
    }
    if (!WholeNumber(w[3], &g.team) || g.team < 0 || g.team > kMaxTeam) {
      Problem("the team " + Quoted(w[3]) + " is not 0, 1 or 2");
      return;
    }
    if (!Coordinate(w[4], draws, &g.x) || !Coordinate(w[5], draws, &g.y)) return;
    // A full list reports and drops the extra line, and the groups already read stay.
    if (into->size() >= kMaxGroups) {
      Problem("more than 1000 groups of ships in one list");
      return;
    }
    into->push_back(g);
  }

  void EndWave() {
    if (!wave) return;
    // The wave is checked at its header's line, and the current line is then restored so later
    // problems keep their place.
    const int32_t at = line;
    line = wave->line;
    if (!waveHasTime) Problem("a [Wave] needs an \"at\" line: its time after the briefing closed");
    if (wave->groups.empty()) Problem("a [Wave] without ships");
    line = at;
    wave = nullptr;
  }

  void Header(const std::string& name) {
    EndWave();
    if (std::find(kSections.begin(), kSections.end(), name) == kSections.end()) {
      // When nothing is near (an empty answer), the message lists all four sections instead of a
      // suggestion.
      const std::string close = ClosestWord(name, kSections);
      Problem("unknown section [" + name + "]" +
              (close.empty() ? "; a mission knows [Mission] [Start] [Briefing] [Wave]"
                             : ": did you mean [" + close + "]?"));
      section = "?";
      return;
    }
    section = name;
    // A second [Briefing] is reported but still read. Its lines add to the same script fields, and
    // its single words meet the earlier Once keys.
    if (name == "Briefing") {
      if (briefingSeen) Problem("a second [Briefing]; a mission has one");
      briefingSeen = true;
      briefingLine = line;
    }
    if (name == "Wave") {
      // The 1001st [Wave] is refused before an entry is added, and "?" makes its lines skip
      // silently.
      if (script->timeline.size() >= kMaxWaves) {
        Problem("more than 1000 waves");
        section = "?";
        return;
      }
      // Forgetting the previous wave's at and draw lets each [Wave] have its own; ships lines are
      // never counted by Once.
      seen.erase("Wave/at");
      seen.erase("Wave/draw");
      script->timeline.emplace_back();
      // Taken after emplace_back, so it points at the new last element even if the vector's
      // storage moved.
      wave = &script->timeline.back();
      wave->line = line;
      waveHasTime = false;
    }
  }

  // Text to the end of the line, as it stands.
  bool Text(const std::string& rest, size_t limit, std::string* out) {
    // Printability is checked before length, so an overlong line with a bad character reports only
    // the character. On failure out is untouched.
    if (!Printable(rest)) {
      Problem("the text holds a character the game's fonts cannot draw (only printable ASCII)");
      return false;
    }
    if (rest.size() > limit) {
      Problem("the text is " + std::to_string(rest.size()) + " characters long; at most " +
              std::to_string(limit) + " fit");
      return false;
    }
    *out = rest;
    return true;
  }

  void MissionLine(const std::string& word, const std::vector<std::string>& w,
                   const std::string& rest) {
    if (word == "title") {
      if (Once(word)) Text(rest, kMaxTitleLength, &script->title);
    } else if (word == "success") {
      if (Once(word)) Text(rest, kMaxLineLength, &script->successText);
    } else if (word == "failure") {
      if (Once(word)) Text(rest, kMaxLineLength, &script->failureText);
    } else if (word == "next") {
      // A repeated word keeps the first value, because Once fails and nothing is stored.
      if (!Once(word)) return;
      if (w.size() != 2 || !GoodMissionName(w[1]))
        Problem("\"next\" takes one mission name (letters, digits, - and _)");
      else
        script->next = w[1];
    } else if (word == "protect") {
      if (!Once(word)) return;
      int32_t n = 0;
      if (w.size() != 3 || !WholeNumber(w[2], &n) || n < 0 || n > 100000) {
        Problem("\"protect\" takes a design and how many of it must survive (0 or more)");
        return;
      }
      // The design is kept as written; Finish compares it with [Start] names, and
      // ResolveMissionDesigns turns it into an index.
      script->protectedName = w[1];
      script->mustSurvive = n;
    } else if (word == "limit") {
      if (!Once(word)) return;
      if (w.size() != 2 || !Seconds(w[1], "the limit", &script->timeLimit)) return;
      // Seconds accepts 0, so a zero limit is reported here. The 0 stays stored, and Finish treats
      // a limit of 0 as no limit.
      if (script->timeLimit <= 0) Problem("a limit of 0 s ends the mission before it starts");
    } else if (word == "goal") {
      if (!Once(word)) return;
      // The kind fixes the word count, so a known kind with the wrong count falls to the last
      // branch, e.g. "goal survive" without its seconds.
      const std::string kind = w.size() > 1 ? w[1] : "";
      if (kind == "destroy" && w.size() == 2) {
        script->goal = MissionGoal::Destroy;
      } else if (kind == "survive" && w.size() == 3) {
        script->goal = MissionGoal::Survive;
        Seconds(w[2], "the time to survive", &script->goalTime);
      } else if (kind == "reach" && w.size() == 5) {
        script->goal = MissionGoal::Reach;
        MissionCoord x, y;
        float r = 0;
        // Passing false refuses the draw letters, since the goal's position is fixed.
        if (!Coordinate(w[2], false, &x) || !Coordinate(w[3], false, &y)) return;
        script->reachX = x.value;
        script->reachY = y.value;
        if (!Number(w[4], &r) || r <= 0 || r > kMaxCoordinate)
          Problem("the radius " + Quoted(w[4]) + " is not a number above 0");
        script->reachRadius = r;
      } else {
        Problem("\"goal\" is one of: destroy; survive SECONDS; reach X Y RADIUS");
      }
    }
  }

  void BriefingLine(const std::string& word, const std::vector<std::string>& w,
                    const std::string& rest) {
    if (word == "after") {
      if (!Once(word)) return;
      if (w.size() != 2)
        Problem("\"after\" takes the seconds before the briefing shows");
      else
        Seconds(w[1], "the briefing's delay", &script->briefingAfter);
    } else if (word == "heading") {
      if (Once(word)) Text(rest, kMaxLineLength, &script->heading);
    } else if (word == "text" || word == "orders") {
      // text and orders may repeat. Each adds one line until the panel's room (13 or 4) is used,
      // and every line beyond that is reported.
      std::vector<std::string>& lines = word == "text" ? script->text : script->orders;
      const size_t room = word == "text" ? kMaxTextLines : kMaxOrderLines;
      if (lines.size() >= room) {
        Problem("the briefing has room for " + std::to_string(room) + " \"" + word + "\" lines");
        return;
      }
      std::string t;
      if (Text(rest, kMaxLineLength, &t)) lines.push_back(t);
    }
  }

  void WaveLine(const std::string& word, const std::vector<std::string>& w) {
    if (word == "at") {
      if (!Once(word)) return;
      // Needs both the right word count and a valid time. With the wrong count Seconds is never
      // reached, so only the count message appears.
      waveHasTime = w.size() == 2 && Seconds(w[1], "the wave's time", &wave->time);
      if (w.size() != 2) Problem("\"at\" takes the seconds after the briefing closed");
      if (!waveHasTime) return;
      const size_t n = script->timeline.size();
      // The open wave is last in timeline, so n-2 is the one listed before it. "at 30" after a
      // wave at 60 is reported, while equal times are allowed.
      if (n >= 2 && wave->time < script->timeline[n - 2].time)
        Problem("the wave at " + w[1] + " s comes after one at a later time (line " +
                std::to_string(script->timeline[n - 2].line) +
                "): waves are listed in the order of their times");
    } else if (word == "draw") {
      if (!Once(word)) return;
      int32_t lo = 0, hi = 0;
      // For example "draw 500 2000" passes, while "draw 500 500" fails because the farthest must
      // exceed the nearest.
      if (w.size() != 3 || !WholeNumber(w[1], &lo) || !WholeNumber(w[2], &hi) || lo < 0 ||
          hi <= lo || hi > 1000000) {
        Problem("\"draw\" takes the nearest and farthest distance, whole numbers with 0 <= nearest < farthest <= 1000000");
        return;
      }
      // ships lines read before the draw line see draws as false, so a wave using A or B positions
      // must give its draw line first.
      wave->draws = true;
      wave->drawMin = lo;
      wave->drawMax = hi;
    } else if (word == "ships") {
      Ships(w, &wave->groups, wave->draws);
    }
  }

  void Line(const std::string& raw) {
    const std::string s = Trim(raw);
    // Only a line that starts with // after trimming is skipped here; a // later on the line is
    // cut by Words.
    if (s.empty() || s.rfind("//", 0) == 0) return;
    if (s.front() == '[') {
      // At least one character must stand between the brackets, so "[]" and "[Wave" are refused,
      // and "?" skips their lines.
      if (s.back() != ']' || s.size() < 3) {
        Problem("a section header is a name in brackets, such as [Wave]");
        section = "?";
        return;
      }
      Header(s.substr(1, s.size() - 2));
      return;
    }
    const std::vector<std::string> w = Words(s);
    if (w.empty()) return;  // only other white space (form feeds, vertical tabs)
    const std::string& word = w.front();
    // rest is the trimmed text after the first space or tab, kept whole for text values, any //
    // included. For example "title  Defend the base" gives "Defend the base".
    const size_t restAt = s.find_first_of(" \t");
    const std::string rest = restAt == std::string::npos ? "" : Trim(s.substr(restAt));
    // Each line before any header is reported, unlike the lines of an unknown section.
    if (section.empty()) {
      Problem(Quoted(word) + " comes before any section; start with [Mission]");
      return;
    }
    if (section == "?") return;  // the unknown section was reported once
    // Only the four known names reach here, so the last branch is [Wave].
    const std::vector<std::string>& known = section == "Mission"    ? kMissionWords
                                            : section == "Start"    ? kStartWords
                                            : section == "Briefing" ? kBriefingWords
                                                                    : kWaveWords;
    if (std::find(known.begin(), known.end(), word) == known.end()) {
      const std::string close = ClosestWord(word, known);
      Problem("unknown word " + Quoted(word) + " in [" + section + "]" +
              (close.empty() ? "" : ": did you mean " + Quoted(close) + "?"));
      return;
    }
    if (section == "Mission") MissionLine(word, w, rest);
    // [Start] accepts only "ships", so its lines go straight to Ships with draws off.
    if (section == "Start") Ships(w, &script->start, false);
    if (section == "Briefing") BriefingLine(word, w, rest);
    if (section == "Wave") WaveLine(word, w);
  }

  // What only the whole file shows.
  void Finish() {
    EndWave();
    line = 0;
    if (!briefingSeen || script->heading.empty())
      Problem("no briefing: a mission needs a [Briefing] with a \"heading\"");
    // Sums the counts of [Start] groups whose design name equals the protected name exactly. For
    // example, lines with 3 and 2 give 5, so "protect X 6" is reported.
    int32_t guarded = 0;
    for (const MissionGroup& g : script->start)
      if (!script->protectedName.empty() && g.designName == script->protectedName) guarded += g.count;
    if (script->mustSurvive > guarded)
      Problem("\"protect\" asks for " + std::to_string(script->mustSurvive) + " " +
              script->protectedName + " to survive, but [Start] has only " + std::to_string(guarded));
    // The last listed wave, which is the latest whenever the order rule above holds.
    const float last = script->timeline.empty() ? 0 : script->timeline.back().time;
    if (script->goal == MissionGoal::Destroy && script->timeline.empty())
      Problem("the goal \"destroy\" waits for the last wave, and there is no [Wave]");
    if (script->timeLimit > 0) {
      if (script->goal == MissionGoal::Survive && script->goalTime >= script->timeLimit)
        Problem("the goal can never be met: the limit ends the mission before the time to survive");
      if (script->goal == MissionGoal::Destroy && last >= script->timeLimit)
        Problem("the goal can never be met: the limit ends the mission before the last wave comes");
    }
  }
};

}  // namespace

std::string MissionFilePath(const std::string& name) {
  return std::string(kMissionFolder) + "/" + name + ".ivm";
}

void ParseMission(const std::string& text, MissionScript* script,
                  std::vector<MissionProblem>* problems) {
  *script = MissionScript{};
  Reader r;
  r.script = script;
  r.problems = problems;
  std::istringstream in(text);
  for (std::string raw; std::getline(in, raw);) {
    ++r.line;
    // A trailing carriage return is dropped, so CRLF files read the same as LF files.
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    r.Line(raw);
  }
  ++r.line;
  r.Finish();
  // True only when the list is empty, counting any problems passed in.
  script->loaded = problems->empty();
}

void ResolveMissionDesigns(const std::vector<std::string>& designNames, MissionScript* script,
                           std::vector<MissionProblem>* problems) {
  // Takes the first exact, case-sensitive match, so of two designs with one name the earlier index
  // wins. A miss stores -1 and a problem that may carry a suggestion.
  auto resolve = [&](const std::string& name, int32_t line, int32_t* design) {
    const auto it = std::find(designNames.begin(), designNames.end(), name);
    *design = it == designNames.end() ? -1 : static_cast<int32_t>(it - designNames.begin());
    if (*design >= 0) return;
    const std::string close = ClosestWord(name, designNames);
    problems->push_back({line, "no ship design is called " + Quoted(name) +
                                   (close.empty() ? "" : ": did you mean " + Quoted(close) + "?")});
  };
  for (MissionGroup& g : script->start) resolve(g.designName, g.line, &g.design);
  for (MissionWave& w : script->timeline)
    for (MissionGroup& g : w.groups) resolve(g.designName, g.line, &g.design);
  // The protected name is resolved without a problem: an unknown name simply leaves -1.
  script->protectedDesign = -1;
  if (!script->protectedName.empty()) {
    const auto it = std::find(designNames.begin(), designNames.end(), script->protectedName);
    if (it != designNames.end()) script->protectedDesign = static_cast<int32_t>(it - designNames.begin());
  }
}

bool ReadMissionFile(const std::string& path, const std::string& name, MissionScript* script,
                     std::vector<MissionProblem>* problems) {
  std::vector<uint8_t> bytes;
  if (ReadWholeFile(path, &bytes) != FileRead::Ok) {
    problems->push_back({0, "cannot be read (missing, a folder, or no permission)"});
    *script = MissionScript{};
    return false;
  }
  ParseMission(std::string(bytes.begin(), bytes.end()), script, problems);
  // Set after parsing because ParseMission resets the whole script.
  script->name = name;
  return problems->empty();
}

// Only .ivm files whose stem passes GoodMissionName are listed. Sorting is by byte, so uppercase
// names come before lowercase ones.
std::vector<std::string> ListMissions(const std::string& folder) {
  std::vector<std::string> names;
  std::error_code ec;
  for (const auto& entry :
       std::filesystem::directory_iterator(folder + "/" + kMissionFolder, ec)) {
    const std::filesystem::path p = entry.path();
    if (p.extension() == ".ivm" && GoodMissionName(p.stem().string()))
      names.push_back(p.stem().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::vector<std::string> MissionChain(const std::string& folder, const std::string& name) {
  std::vector<std::string> chain;
  std::string at = name;
  // Ends at a name already in the chain, so a cycle a → b → a gives a, b. It also ends at a name
  // GoodMissionName refuses.
  while (GoodMissionName(at) &&
         std::find(chain.begin(), chain.end(), at) == chain.end()) {
    chain.push_back(at);
    MissionScript script;
    std::vector<MissionProblem> problems;
    // A file with any problem ends the chain after its own name has been added.
    if (!ReadMissionFile(folder + "/" + MissionFilePath(at), at, &script, &problems)) break;
    at = script.next;
  }
  return chain;
}

std::string GameMissionPath(const Settings& settings) {
  // A command-line file is used exactly as given; otherwise the path is missions/NAME.ivm,
  // relative to the working folder.
  return settings.missionFile.empty() ? MissionFilePath(settings.missionName)
                                      : settings.missionFile;
}

bool LoadGameMission(const Settings& settings, const DesignCatalogue& catalogue,
                     MissionScript& mission, MissionState& state,
                     std::vector<MissionProblem>* problems) {
  MissionScript script;
  if (!ReadMissionFile(GameMissionPath(settings), settings.missionName, &script, problems)) {
    // On failure the game's mission becomes the empty script, and its state is started from that.
    mission = MissionScript{};
    state = StartMissionState(mission);
    return false;
  }
  std::vector<std::string> names;
  // A null design or name becomes an empty string, which keeps every other name at its catalogue
  // index.
  for (const ShipDesign* d : catalogue.shipDesigns) names.push_back(d && d->text1 ? d->text1 : "");
  std::vector<MissionProblem> unknown;  // reported by the checker; such groups are skipped
  ResolveMissionDesigns(names, &script, &unknown);
  // The script is installed even when some designs are missing; those groups keep design -1.
  UseMission(mission, state, script, settings.scenarioMode);
  return true;
}
