// Not built yet.
#include "control/commands.h"

void ApplyPlayerCommands() {}
void ShipCommands() {}
void PointerCommands() {}
