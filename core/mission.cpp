#include "core/mission.h"

float scenarioClock = 0;
bool briefingTriggered = false;
bool briefingShown = false;
bool wave50Sent = false, wave95Sent = false, wave150Sent = false, reinforcementsSent = false,
     finalWaveSent = false;
bool missionWon = false;
int32_t crateCount = kCrateCount;

void ResetMissionState() {
  scenarioClock = 0;
  briefingTriggered = briefingShown = false;
  wave50Sent = wave95Sent = wave150Sent = reinforcementsSent = finalWaveSent = false;
  missionWon = false;
  crateCount = kCrateCount;
}
