// Not built yet.
#include "control/scenario.h"

void RunScenario() {}
