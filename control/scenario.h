// The scripted defence mission.
#pragma once
#include <cstdint>

extern float scenarioClock;
extern bool briefingTriggered;
extern bool briefingShown;
extern bool wave50Sent, wave95Sent, wave150Sent, reinforcementsSent, finalWaveSent;
extern bool missionWon;

void RunScenario();

void ResetScenarioState();
