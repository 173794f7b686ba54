// The scripted defence mission.
#pragma once
#include "sim/game.h"

void RunScenario(Game& game);

// The end texts' rules, each on its own (both can show at once): failure
// when every player has lost their ship or too few crates are left; success
// when the mission is won with some player's ship alive.
bool FailureShown(const Game& game);
bool SuccessShown(const Game& game);
// How the game stands: a failure shown counts first.
enum Outcome { Undecided = 0, Victory = 1, Failure = 2 };
Outcome GameOutcome(const Game& game);
