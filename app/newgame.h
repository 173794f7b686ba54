// The set-up of a new game: seed, designs, profile, the player's ship.
#pragma once

void NewGame();
