// Not built yet.
#include "control/tracking.h"

void TrackPlayerShip() {}
