// Which ship the player controls, and the player globals copied from it.
#pragma once

void TrackPlayerShip();
