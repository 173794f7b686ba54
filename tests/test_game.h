// The game the tests step: one value shared by the cases of a test program,
// put back to a fresh game by ResetGameState between them.
#pragma once
#include "sim/game.h"

inline Game game;
