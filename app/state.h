// Puts every global of the game back to its initial value (tests use it
// between cases). Each subsystem resets its own globals.
#pragma once

void ResetGameState();
