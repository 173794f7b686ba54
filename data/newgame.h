// The player profile (Data/Player.ivd) and the set-up of a new game.
#pragma once
#include <cstdint>

extern int32_t shipDesignIndex;

void LoadPlayerProfile();
void NewGame();

void ResetProfileState();
