// The scripted defence mission.
#pragma once

void RunScenario();

// What the end texts say: failure when the mission's player ship is lost or
// too few crates are left, victory when the mission is won with the player
// alive, otherwise nothing yet.
enum Outcome { Undecided = 0, Victory = 1, Failure = 2 };
Outcome GameOutcome();
