// The mission: the script the game plays when the Scenario setting is on
// (read from a mission file, see docs/mission-format.md) and its state as it
// runs. Whether the mission is played at all is a setting.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Outside a mission (and before one is read) the resource crates of the
// defence mission are what is protected: ships of this design, eight of
// them, and fewer than four left is a failure.
constexpr int32_t kCrateDesign = 2;
constexpr int32_t kCrateCount = 8;
constexpr int32_t kCratesToSurvive = 4;

// Without a Mission setting, Scenario 1 plays this one.
constexpr const char* kDefaultMission = "defence";

// A name that can only mean a file in the missions folder: letters, digits,
// '-' and '_', 1 to 64 of them.
bool GoodMissionName(const std::string& name);

// A coordinate of a group: a number, or one of the wave's two random draws
// (A, B), either negated.
struct MissionCoord {
  enum Kind : uint8_t { Fixed, DrawA, MinusA, DrawB, MinusB };
  Kind kind = Fixed;
  float value = 0;  // when Fixed
};

// COUNT ships of one design for one team at one spot.
struct MissionGroup {
  int32_t count = 0;
  std::string designName;
  int32_t design = -1;  // -1: no such design in the catalogue; never created
  int32_t team = 0;
  MissionCoord x, y;
  int32_t line = 0;  // in the file, for messages
};

// One entry of the timeline: sent once the time has passed.
struct MissionWave {
  float time = 0;  // seconds after the briefing closed
  // The two draws, each -(Random() % (drawMax - drawMin) + drawMin), A first.
  bool draws = false;
  int32_t drawMin = 0, drawMax = 0;
  std::vector<MissionGroup> groups;
  int32_t line = 0;
};

enum class MissionGoal : uint8_t {
  Destroy,  // the last wave is in and no ship of team 1 is left
  Survive,  // the time has passed
  Reach,    // the player's ship is within the radius of the point
};

struct MissionScript {
  bool loaded = false;
  std::string name;   // the file's name without folder and ".ivm"
  std::string title;  // optional
  std::string next;   // the campaign's next mission; empty: the last one
  std::vector<MissionGroup> start;
  // The protected design (-1: none) and how many of it must survive.
  std::string protectedName;
  int32_t protectedDesign = -1;
  int32_t mustSurvive = 0;
  float briefingAfter = 2;
  std::string heading;
  std::vector<std::string> text, orders;
  std::vector<MissionWave> timeline;
  MissionGoal goal = MissionGoal::Destroy;
  float goalTime = 0;                        // Survive
  float reachX = 0, reachY = 0, reachRadius = 0;  // Reach
  float timeLimit = 0;                       // failure when it passes first; 0: none
  std::string successText, failureText;      // empty: the usual texts
};

// The mission's state as it runs.
struct MissionState {
  float scenarioClock = 0;
  bool briefingTriggered = false;
  bool briefingShown = false;
  // One flag per timeline entry, in the file's order.
  std::vector<uint8_t> waveSent;
  bool missionWon = false;
  // Protected ships left (one less each time one's wreck is removed).
  int32_t crateCount = kCrateCount;
  // What is protected and how many must be left: the defence mission's crates
  // unless a mission being played says otherwise.
  int32_t protectedDesign = kCrateDesign;
  int32_t cratesToSurvive = kCratesToSurvive;
};

// The state of `script` at its start.
MissionState StartMissionState(const MissionScript& script);
// Takes `script` as the mission of this game: its timeline flags, and when it
// is played, what it protects.
void UseMission(MissionScript& mission, MissionState& state, const MissionScript& script,
                bool played);
