/*
 * Answers questions about a game's players and changes their seats. A view falls back to the
 * settings' screen size, and the checks on views, flown ships and heir ships scan every seat,
 * skipping gone ones. A joining player gets a seat at the end of the list and a new ship, whose
 * index is taken as the ship list's last. A leaving player's seat is replaced in place by a gone
 * seat, so later indices stay put, and their ship is retasked. RejoinPlayers appends seats in the
 * order of the old list, so they keep their old indices only when the game holds just the host at
 * the call.
 */
#include "sim/players.h"

#include "core/player.h"
#include "core/settings.h"
#include "data/designs.h"
#include "sim/world.h"

ViewSize PlayerView(const Game& game, const Player& player) {
  ViewSize view;
  // A size of 0 or below means none was set: viewWidth 0 with a screen width of 800 gives 800.
  view.width = player.viewWidth > 0 ? player.viewWidth : game.settings.screenWidth;
  view.height = player.viewHeight > 0 ? player.viewHeight : game.settings.screenHeight;
  return view;
}

bool InPlayerView(const Game& game, const Player& player, float px, float py) {
  const ViewSize view = PlayerView(game, player);
  const int32_t halfW = view.width / 2;
  const int32_t halfH = view.height / 2;
  // Each side widens by 11 per unit of smoothed zoom: an 800-wide view at zoom 2 passes x within
  // 400 + 22 = 422 of cameraX, and the point on the edge itself is outside.
  const double m = player.zoomSmoothed * 11.0;
  return player.cameraX - (halfW + m) < px && px < player.cameraX + halfW + m &&
         player.cameraY - (halfH + m) < py && py < player.cameraY + halfH + m;
}

bool FlownByAPlayer(const Game& game, int32_t shipIndex) {
  for (const Player& p : game.players) {
    // A spectator may still hold a ship index, so spectators are excluded along with gone seats.
    if (Playing(p) && shipIndex == p.playerShipIndex && !p.spectating) return true;
  }
  return false;
}

int32_t HeirShip(const Game& game, int32_t playerIndex) {
  int32_t last = -1;
  for (size_t i = 0; i < game.world.ships.size(); ++i) {
    const Ship& s = *game.world.ships[i];
    // Exploding and destroyed ships never qualify, while disabled ships of team 0 still do.
    if (s.state == Exploding || s.state == Destroyed || s.team != 0) continue;
    bool taken = false;
    for (size_t k = 0; k < game.players.size(); ++k) {
      const Player& other = game.players[k];
      // The asking player's own seat never marks a ship as taken.
      if (static_cast<int32_t>(k) == playerIndex || !Playing(other)) continue;
      if (other.playerHasShip && !other.spectating &&
          other.playerShipIndex == static_cast<int32_t>(i))
        taken = true;
    }
    // Later indices overwrite earlier ones, so the highest free index wins: free ships 2 and 5
    // give 5.
    if (!taken) last = static_cast<int32_t>(i);
  }
  return last;
}

bool NoPlayerHasShip(const Game& game) {
  for (const Player& p : game.players) {
    if (Playing(p) && p.playerHasShip) return false;
  }
  return true;
}

int32_t CreatePlayerShip(Game& game, int32_t designIndex, float x, float y) {
  // An unknown design falls back to 0, and if design 0 is missing too, no ship is made.
  const int32_t design = FindShipDesign(game.catalogue, designIndex) ? designIndex : 0;
  if (!FindShipDesign(game.catalogue, design)) return -1;
  CreateShip(game, design, 0, x, y);
  return static_cast<int32_t>(game.world.ships.size()) - 1;
}

int32_t AddPlayer(Game& game, int32_t viewWidth, int32_t viewHeight) {
  // Taken before the push, the current count becomes the new seat's index and spaces the start:
  // index 2 starts 300 east of the host.
  const int32_t index = static_cast<int32_t>(game.players.size());
  // Needs the host seat at index 0, whose design and start the newcomer copies.
  const Player& host = game.players[0];
  Player p;
  p.viewWidth = viewWidth;
  p.viewHeight = viewHeight;
  p.shipDesignIndex = host.shipDesignIndex;
  p.startX = host.startX + kJoinSpacing * static_cast<float>(index);
  p.startY = host.startY;
  p.playerX = p.startX;
  p.playerY = p.startY;
  p.mouseWorldX = p.startX;
  p.mouseWorldY = p.startY;
  const int32_t ship = CreatePlayerShip(game, p.shipDesignIndex, p.startX, p.startY);
  // When the catalogue has no ship design, the player joins without a ship.
  if (ship >= 0)
    p.playerShipIndex = ship;
  else
    p.playerHasShip = false;
  p.cameraX = p.cameraTargetX = p.frameView.x = p.startX;
  p.cameraY = p.cameraTargetY = p.frameView.y = p.startY;
  game.players.push_back(p);
  return index;
}

namespace {

// An empty seat: no input, no camera, no ship.
Player GoneSeat(const Player& was) {
  Player seat;
  seat.gone = true;
  seat.playerHasShip = false;
  seat.playerShipIndex = -1;
  seat.viewWidth = was.viewWidth;
  seat.viewHeight = was.viewHeight;
  seat.startX = was.startX;
  seat.startY = was.startY;
  seat.shipDesignIndex = was.shipDesignIndex;
  return seat;
}

}  // namespace

void RemovePlayer(Game& game, int32_t playerIndex) {
  // The host and out-of-range indices are ignored, as is a seat that is already gone.
  if (playerIndex <= 0 || static_cast<size_t>(playerIndex) >= game.players.size()) return;
  Player& p = game.players[static_cast<size_t>(playerIndex)];
  if (!Playing(p)) return;
  if (p.playerHasShip && !p.spectating && ValidShipIndex(game.world.ships, p.playerShipIndex)) {
    // No longer flown, the pilot takes it from the next frame on; until then
    // it already shows as the host's escort.
    Ship& s = *game.world.ships[static_cast<size_t>(p.playerShipIndex)];
    // When the host has no valid ship, or holds this same index, the ship idles instead of
    // escorting.
    const int32_t host = game.players[0].playerShipIndex;
    if (ValidShipIndex(game.world.ships, host) && host != p.playerShipIndex) {
      s.aiMode = Escorting;
      s.targetIndex = host;
    } else {
      s.aiMode = Idle;
    }
  }
  // The seat is overwritten, not erased, so the players after it keep their indices.
  p = GoneSeat(p);
}

void RejoinPlayers(Game& game, const std::vector<Player>& before) {
  // Starts at 1, leaving the new game's host seat as it is.
  for (size_t i = 1; i < before.size(); ++i) {
    const Player& was = before[i];
    if (!Playing(was)) {
      // A gone seat stays gone, so the seats after it keep their positions.
      game.players.push_back(GoneSeat(was));
      continue;
    }
    // A seat still playing gets a fresh ship and start, and only its view size and leaving flag
    // carry over.
    const int32_t index = AddPlayer(game, was.viewWidth, was.viewHeight);
    game.players[static_cast<size_t>(index)].leaving = was.leaving;
  }
}
