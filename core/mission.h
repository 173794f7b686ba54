// The scripted defence mission: its timeline, the briefing, the crates and
// the outcome. (Whether the mission is played at all is a setting.)
#pragma once
#include <cstdint>

// The resource crates: ships of this design, eight of them at the start, and
// the mission is lost when fewer than four are left.
constexpr int32_t kCrateDesign = 2;
constexpr int32_t kCrateCount = 8;
constexpr int32_t kCratesToSurvive = 4;

extern float scenarioClock;
extern bool briefingTriggered;
extern bool briefingShown;
extern bool wave50Sent, wave95Sent, wave150Sent, reinforcementsSent, finalWaveSent;
extern bool missionWon;
// Crates left (one less each time a crate's wreck is removed).
extern int32_t crateCount;

void ResetMissionState();
