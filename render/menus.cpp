// Not built yet: the overlay's menu steps draw nothing.
#include "render/menus.h"

void DrawControlsLegend() {}
void DrawOptionsButton() {}
void DrawFreePlayRows() {}
void DrawOptionsMenu() {}
void DrawBriefing() {}
void DrawEndTexts() {}
