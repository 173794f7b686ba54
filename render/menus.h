// Controls legend, options menu, free-play rows, briefing and end texts.
#pragma once
#include <cstdint>

extern int32_t cameraMode;
extern int32_t backgroundDetail;
extern int32_t planetDetail;
extern int32_t particleLevel;
extern bool optionsMenuOpen;
extern bool pointerOverControl;
extern int32_t spawnTeam;
extern int32_t spawnDesign;

// The overlay's menu steps, each called at its fixed place of DrawOverlay.
void DrawControlsLegend();
void DrawOptionsButton();
void DrawFreePlayRows();
void DrawOptionsMenu();
void DrawBriefing();
void DrawEndTexts();

void ResetMenuState();
