// Not built yet.
#include "render/hud.h"

void DrawOverlay() {}
void DrawDebugOverlay() {}
