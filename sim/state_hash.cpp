/*
 * Reduces the game state to 64-bit hashes, split into the parts named by StatePart. StateHasher
 * folds bytes through Fnv1a64, each call chaining on the running value h_, so the same fields fed
 * in the same order give the same hash. HashStatePart writes one part's fields in a fixed order,
 * and each list is preceded by its length. StatePartHashes gives every part its own fresh hasher,
 * while StateHash runs all parts through one hasher in part order. Floats and doubles go in as
 * their raw bits, and debris images go through an optional number table.
 */
#include "sim/state_hash.h"

#include <algorithm>
#include <cstring>

#include "core/clock.h"
#include "core/player.h"
#include "core/mission.h"
#include "core/options.h"
#include "core/random.h"
#include "sim/events.h"
#include "sim/world.h"
#include "sim/effects.h"

// Continues from the current value rather than starting over, so the order of all earlier calls is
// part of the result.
void StateHasher::Bytes(const void* data, size_t size) { h_ = Fnv1a64(data, size, h_); }

// Hashes the bit pattern, not the value: +0 and -0 hash differently, and so do NaNs whose bits
// differ. memcpy reads the bits without breaking aliasing rules.
void StateHasher::Float(float v) {
  uint32_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  Bytes(&bits, sizeof bits);
}

void StateHasher::Double(double v) {
  uint64_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  Bytes(&bits, sizeof bits);
}

// The length goes in first, so the texts "ab" then "c" hash differently from "a" then "bc".
void StateHasher::Text(const std::string& s) {
  Int(static_cast<int64_t>(s.size()));
  Bytes(s.data(), s.size());
}

namespace {

// Shared by the world's particles and each ship's attached particles: the kind, then seventeen
// floats in a fixed order.
void HashExplosion(StateHasher& h, const Explosion& e) {
  h.Int(e.kind);
  for (float f : {e.direction, e.x, e.y, e.lifetime, e.speed, e.size, e.age, e.growthDivisor,
                  e.maxSize, e.spin, e.relAngle, e.relDistance, e.red, e.green, e.blue,
                  e.offsetX, e.offsetY})
    h.Float(f);
}

// kind: the engine design of an exhaust puff, the fire kind of a smoke puff.
void HashPuff(StateHasher& h, const Puff& p, int32_t kind) {
  h.Int(kind);
  for (float f : {p.width, p.height, p.x, p.y, p.lifetime, p.birthTime, p.direction, p.growth})
    h.Float(f);
}

// Every slot list is hashed as its count followed by its entries. A ship with one slot fewer
// therefore differs even if the bytes that follow happen to line up.
void HashShip(StateHasher& h, const Ship& s) {
  for (int64_t v : {int64_t{s.thrusting}, int64_t{s.cmdForward}, int64_t{s.cmdBackward},
                    int64_t{s.cmdTurnLeft}, int64_t{s.cmdTurnRight}, int64_t{s.designIndex},
                    int64_t{s.state}, int64_t{s.team}, int64_t{s.aiMode}, int64_t{s.weaponGroup},
                    int64_t{s.targetIndex}, int64_t{s.damageStage},
                    int64_t{s.weaponGroupCount}})
    h.Int(v);
  for (float f : {s.x, s.y, s.heading, s.thrustGlow, s.vx, s.vy, s.turnRate, s.hull}) h.Float(f);

  h.Int(static_cast<int64_t>(s.sensors.size()));
  for (const SensorSlot& c : s.sensors) {
    h.Int(c.designIndex);
    for (float f : {c.mountAngle, c.mountDistance}) h.Float(f);
  }
  h.Int(static_cast<int64_t>(s.weapons.size()));
  for (const WeaponSlot& w : s.weapons) {
    for (int64_t v : {int64_t{w.designIndex}, int64_t{w.group}, int64_t{w.charge}}) h.Int(v);
    for (float f : {w.mountAngle, w.mountDistance, w.fireAngle, w.lastShotTime,
                    w.lastRechargeTime})
      h.Float(f);
  }
  h.Int(static_cast<int64_t>(s.turrets.size()));
  for (const TurretSlot& t : s.turrets) {
    for (int64_t v : {int64_t{t.designIndex}, int64_t{t.turretMode}, int64_t{t.targetIndex},
                      int64_t{t.turnSpeed}, int64_t{t.barrelGroup},
                      int64_t{t.barrelGroupCount}, int64_t{t.hasTarget}, int64_t{t.onTarget}})
      h.Int(v);
    for (float f : {t.x, t.y, t.mountAngle, t.mountDistance, t.aimAngle,
                    t.arcWidth, t.restAngle, t.lastShotTime, t.lastSearchTime})
      h.Float(f);
  }
  h.Int(static_cast<int64_t>(s.engines.size()));
  for (const EngineSlot& e : s.engines) {
    h.Int(e.designIndex);
    for (float f : {e.mountAngle, e.mountDistance, e.health, e.lastPuffTime}) h.Float(f);
  }
  h.Int(static_cast<int64_t>(s.fires.size()));
  for (const DamageFire& f : s.fires) {
    h.Int(f.kind);
    for (float v : {f.angle, f.distance, f.startTime, f.lifetime,
                    f.puffInterval, f.lastPuffTime, f.puffLifetime, f.puffGrowth})
      h.Float(v);
  }
  h.Int(static_cast<int64_t>(s.attachedParticles.size()));
  for (const Explosion& e : s.attachedParticles) HashExplosion(h, e);
  h.Int(static_cast<int64_t>(s.exhaustPuffs.size()));
  for (const Puff& p : s.exhaustPuffs) HashPuff(h, p, p.engineDesign);
  h.Int(static_cast<int64_t>(s.smokePuffs.size()));
  for (const Puff& p : s.smokePuffs) HashPuff(h, p, p.fireKind);
}

// With an empty table the image index itself is hashed. With a table, an index outside it hashes
// as 0 and an index inside hashes as its entry: a table of 3 and index 5 give 0.
int64_t DebrisImageNumber(ImageIndex image, const ImageHashNumbers& numbers) {
  const int32_t index = static_cast<int32_t>(image);
  if (numbers.empty()) return index;
  if (index < 0 || static_cast<size_t>(index) >= numbers.size()) return 0;
  return numbers[static_cast<size_t>(index)];
}

}  // namespace

// The table is read by the part's value, so its order has to follow StatePart. Any value outside
// [0, kStatePartCount) names "?".
const char* StatePartName(StatePart part) {
  static const char* const kNames[kStatePartCount] = {
      "random", "clock", "input", "player", "view", "options",
      "mission", "ships", "shots", "debris", "particles", "events"};
  return part >= 0 && part < kStatePartCount ? kNames[part] : "?";
}

namespace {

// One player's input state: the click and key latches and the cursor as integers, then the mouse's
// world position as doubles, then the zoom.
void HashInput(StateHasher& h, const Player& player) {
  for (int64_t v :
       {int64_t{player.wheelDelta}, int64_t{player.cursorX}, int64_t{player.cursorY},
        int64_t{player.turretMode}, int64_t{player.turretFireHeld}, int64_t{player.leftClicked},
        int64_t{player.leftLatch}, int64_t{player.rightLatch}, int64_t{player.nextShipLatch},
        int64_t{player.previousShipLatch}, int64_t{player.turretToggleLatch}})
    h.Int(v);
  h.Double(player.mouseWorldX);
  h.Double(player.mouseWorldY);
  h.Float(player.zoom);
}

// One player's seat and ship: the indices and flags first, then position, heading and the two
// cursor ring angles.
void HashPlayer(StateHasher& h, const Player& player) {
  for (int64_t v : {int64_t{player.playerShipIndex}, int64_t{player.playerHasShip},
                    int64_t{player.spectating}, int64_t{player.playerTeam},
                    int64_t{player.spawnTeam}, int64_t{player.spawnDesign}})
    h.Int(v);
  for (float f : {player.playerX, player.playerY, player.playerHeading, player.cursorRingAngleA,
                  player.cursorRingAngleB})
    h.Float(f);
}

// One player's camera: its position and target, the smoothed zoom and the shake.
void HashView(StateHasher& h, const Player& player) {
  for (float f : {player.cameraX, player.cameraY, player.cameraTargetX, player.cameraTargetY,
                  player.zoomSmoothed, player.cameraShake})
    h.Float(f);
}

}  // namespace

// Each part hashes the host as a single-player game always has; only a game of
// several players appends the others' same fields (and what only co-op has:
// the seats, the views and who paused), so single-player hashes never move.
void HashStatePart(const Game& game, StatePart part, StateHasher& h,
                   const ImageHashNumbers& imageNumbers) {
  // The host is players[0], read before any check, so the game must hold at least one player.
  const Player& player = game.players[0];
  const bool coop = game.players.size() > 1;
  switch (part) {
    case RandomPart:
      h.Int(game.random.randomState);
      break;
    case ClockPart:
      for (double d : {game.clock.gameTime, game.clock.frameFactor, game.clock.fpsSampleTime})
        h.Double(d);
      h.Int(game.clock.framesThisSecond);
      h.Int(game.clock.framesPerSecond);
      // The pause fields enter only in co-op, after the fields that a single-player game has
      // always hashed.
      if (coop) {
        h.Int(int64_t{game.clock.clockPaused});
        h.Int(game.clock.pausedBy);
      }
      break;
    case InputPart:
      HashInput(h, player);
      if (coop) {
        for (size_t i = 1; i < game.players.size(); ++i) HashInput(h, game.players[i]);
      }
      break;
    case PlayerPart:
      HashPlayer(h, player);
      if (coop) {
        for (size_t i = 1; i < game.players.size(); ++i) HashPlayer(h, game.players[i]);
        // After every player's HashPlayer fields, the leaving and gone flags of all players, host
        // included, follow in seat order.
        for (const Player& p : game.players) {
          h.Int(int64_t{p.leaving});
          h.Int(int64_t{p.gone});
        }
      }
      break;
    case ViewPart:
      HashView(h, player);
      if (coop) {
        for (size_t i = 1; i < game.players.size(); ++i) HashView(h, game.players[i]);
        for (const Player& p : game.players) {
          h.Int(p.viewWidth);
          h.Int(p.viewHeight);
        }
      }
      break;
    case OptionsPart:
      for (int64_t v : {int64_t{game.options.cameraMode}, int64_t{game.options.particleLevel},
                        int64_t{player.pointerOverControl}, int64_t{game.options.optionsMenuOpen}})
        h.Int(v);
      if (coop) {
        for (size_t i = 1; i < game.players.size(); ++i)
          h.Int(int64_t{game.players[i].pointerOverControl});
      }
      break;
    case MissionPart:
      // The scenario clock goes in as float bits, then the two briefing flags.
      h.Float(game.missionState.scenarioClock);
      h.Int(int64_t{game.missionState.briefingTriggered});
      h.Int(int64_t{game.missionState.briefingShown});
      // Five flags at least, unsent when the timeline is shorter: the
      // hashes of games without a mission stay what they always were.
      for (size_t i = 0; i < std::max<size_t>(game.missionState.waveSent.size(), 5); ++i)
        h.Int(i < game.missionState.waveSent.size() ? int64_t{game.missionState.waveSent[i]} : 0);
      // The particle divisor and the host's cursorOverShip are hashed in this part, not in the
      // options or player parts.
      for (int64_t v :
           {int64_t{game.missionState.missionWon}, int64_t{game.missionState.crateCount},
            int64_t{game.options.particleDivisor}, int64_t{player.cursorOverShip}})
        h.Int(v);
      if (coop) {
        for (size_t i = 1; i < game.players.size(); ++i)
          h.Int(int64_t{game.players[i].cursorOverShip});
      }
      break;
    case ShipsPart:
      // The ship count, then each ship in list order, so reordering ships changes the hash.
      h.Int(static_cast<int64_t>(game.world.ships.size()));
      for (const Ship* s : game.world.ships) HashShip(h, *s);
      break;
    case ShotsPart:
      h.Int(static_cast<int64_t>(game.world.blasts.size()));
      for (const Blast& b : game.world.blasts) {
        for (int64_t v : {int64_t{b.alive}, int64_t{b.designIndex}, int64_t{b.ownerIndex},
                          int64_t{b.ownerTeam}})
          h.Int(v);
        for (float f : {b.x, b.y, b.heading, b.dirX, b.dirY, b.startX, b.startY}) h.Float(f);
      }
      break;
    case DebrisPart:
      h.Int(static_cast<int64_t>(game.world.debris.size()));
      for (const Debris& d : game.world.debris) {
        // The image is first resolved by DebrisImage and then mapped through imageNumbers, so the
        // raw index never enters when a table is given.
        for (int64_t v : {int64_t{d.frameA}, int64_t{d.frameB},
                          DebrisImageNumber(DebrisImage(game, d), imageNumbers)})
          h.Int(v);
        for (float f : {d.x, d.y, d.width, d.height, d.direction, d.lifetime, d.speed,
                        d.rotation, d.spinRate, d.birthTime})
          h.Float(f);
      }
      break;
    case ParticlesPart:
      h.Int(static_cast<int64_t>(game.world.explosions.size()));
      for (const Explosion& e : game.world.explosions) HashExplosion(h, e);
      break;
    case EventsPart: {
      // The sounds the frame started, in order. A shake event shows in the
      // view part: the frame sets cameraShake from it, the last one winning.
      int64_t sounds = 0;
      // The sound count is computed in a first pass so it can go in ahead of the texts. Non-sound
      // events add nothing here.
      for (const FrameEvent& e : game.frameEvents)
        sounds += e.kind == FrameEventKind::Sound ? 1 : 0;
      h.Int(sounds);
      for (const FrameEvent& e : game.frameEvents) {
        // A null sound pointer is hashed as a zero-length text, that is, as its length alone.
        if (e.kind == FrameEventKind::Sound) h.Text(e.sound ? e.sound : "");
      }
      break;
    }
    // A part outside the enum adds nothing and leaves the hasher unchanged.
    default:
      break;
  }
}

// Each part starts from a fresh hasher, so a change in one part leaves every other part's entry
// unchanged.
std::array<uint64_t, kStatePartCount> StatePartHashes(const Game& game,
                                                       const ImageHashNumbers& imageNumbers) {
  std::array<uint64_t, kStatePartCount> hashes{};
  for (int32_t p = 0; p < kStatePartCount; ++p) {
    StateHasher h;
    HashStatePart(game, static_cast<StatePart>(p), h, imageNumbers);
    hashes[static_cast<size_t>(p)] = h.value();
  }
  return hashes;
}

// Chains all parts through a single hasher in part order. The result is not built from the
// per-part values that StatePartHashes returns.
uint64_t StateHash(const Game& game, const ImageHashNumbers& imageNumbers) {
  StateHasher h;
  for (int32_t p = 0; p < kStatePartCount; ++p)
    HashStatePart(game, static_cast<StatePart>(p), h, imageNumbers);
  return h.value();
}
