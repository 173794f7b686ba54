// Not built yet.
#include "app/settings.h"

void ReadSettings() { ReadSettingsFrom("IronVeil.ini"); }
void ReadSettingsFrom(const char*) {}
