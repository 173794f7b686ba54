// One reset for the whole game, and the services the program installs into
// the lower layers.
#pragma once

// Puts every global of every layer back to its initial value (tests use it
// between cases): the clock and its origin, the random generator, the
// settings, the shared state of every domain, the world, the catalogue, the
// texture names, the exit code, and the platform's message queue, sound log
// and message-box hook. The game's own services are installed again.
void ResetGameState();

// The design-image loader and the pointer's unprojection, both through GL.
void InstallGameHooks();
