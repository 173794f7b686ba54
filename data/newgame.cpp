// Not built yet.
#include "data/newgame.h"

int32_t shipDesignIndex = 0;

void LoadPlayerProfile() {}
void NewGame() {}
void ResetProfileState() { shipDesignIndex = 0; }
