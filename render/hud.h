// The 2-D overlay: readouts, bars, radar, pointer and the debug counts.
#pragma once

void DrawOverlay();
void DrawDebugOverlay();
