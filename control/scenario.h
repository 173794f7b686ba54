// The scripted defence mission.
#pragma once

void RunScenario();

// The end texts' rules, each on its own (both can show at once): failure
// when the mission's player ship is lost or too few crates are left; success
// when the mission is won with the player's ship alive.
bool FailureShown();
bool SuccessShown();
// How the game stands: a failure shown counts first.
enum Outcome { Undecided = 0, Victory = 1, Failure = 2 };
Outcome GameOutcome();
