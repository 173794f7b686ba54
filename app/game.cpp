// Not built yet.
#include "app/game.h"

int32_t exitCode = 0;

bool PumpMessage() { return true; }
void RunGame() {}
void ShutdownWorld() {}
int ProgramEntry() { return exitCode; }
