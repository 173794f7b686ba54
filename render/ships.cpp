// Not built yet.
#include "render/ships.h"

void DrawShips() {}
