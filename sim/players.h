// The players of one game: their views, who is still playing, the rules that
// ask about every player, and players joining and leaving. Player 0 is the
// host; the others take seats after it that keep their index for the whole
// game, also after they leave.
#pragma once
#include <cstdint>
#include <vector>

#include "sim/game.h"

// A view's size in pixels.
struct ViewSize {
  int32_t width = 0, height = 0;
};

// The player's own view, or the settings' size while the game has set none.
ViewSize PlayerView(const Game& game, const Player& player);

// Still in the game: not gone.
inline bool Playing(const Player& player) { return !player.gone; }

// The world point lies inside the player's view, widened by the zoom.
bool InPlayerView(const Game& game, const Player& player, float px, float py);

// Some player flies this ship (spectators fly none).
bool FlownByAPlayer(const Game& game, int32_t shipIndex);

// The ship that takes over for a player who lost theirs: the last living ship
// of team 0 that no other player flies; -1 when there is none.
int32_t HeirShip(const Game& game, int32_t playerIndex);

// Every player has lost their ship (a player who left has none).
bool NoPlayerHasShip(const Game& game);

// Each player after the first starts this far east of the host's start,
// times their index, so no two ships start on top of each other.
constexpr float kJoinSpacing = 150.0f;

// A player's ship at (x, y) on team 0: their design, or design 0 when the
// catalogue lacks it (a profile may name any). The new ship's index, or -1
// when the catalogue has no ship design at all.
int32_t CreatePlayerShip(Game& game, int32_t designIndex, float x, float y);

// A player joins with a view of the given size: a new ship of the host's
// design on team 0 beside the host's start, with their camera on it. The
// new player's index.
int32_t AddPlayer(Game& game, int32_t viewWidth, int32_t viewHeight);

// The player (not the host) leaves: their ship goes on under a computer
// pilot that escorts the host, and their seat stays, gone.
void RemovePlayer(Game& game, int32_t playerIndex);

// A new game keeps the seats of the game before it: each player after the
// host who is still playing joins again with their view; a seat left empty
// stays empty.
void RejoinPlayers(Game& game, const std::vector<Player>& before);
