/*
 * Writes and reads the save file: eight magic bytes, a 32-bit version, the data files' hashes,
 * every field of the game, and a 64-bit FNV-1a checksum of all the bytes before it. One template
 * per record is instantiated with Out to write and with In to read, so both directions visit the
 * same fields in the same order, and that order is the file layout. ParseSave checks the magic,
 * the version and the checksum before it believes any value. It then rejects leftover bytes, bad
 * data-file entries and values no game could hold. RestoreSave reloads the designs and the mission
 * and checks every index against them. ParseSaveHere and ReadSaveFile also compare the data-file
 * hashes with the working directory's.
 */
#include "app/save/save_file.h"

#include <cmath>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <type_traits>
#include <utility>

#include "core/bindings.h"
#include "core/files.h"
#include "core/fnv1a.h"
#include "core/part_file.h"
#include "data/designs.h"
#include "data/mission_file.h"
#include "data/profile.h"

namespace {

// A file that does not begin with these eight bytes is NotASave, whatever follows.
constexpr uint8_t kMagic[8] = {'I', 'V', 'S', 'A', 'V', 'E', 0x1A, '\n'};
// The longest text a save may hold. In::Text rejects a longer length before it takes any bytes.
constexpr size_t kMaxText = 4096;
// The most players a save may list. A larger count is Corrupted.
constexpr size_t kMaxPlayers = 4;
// The clock and the pointer within what a recording may hold.
constexpr double kMaxGameTime = 1e7;
// The range of a signed 16-bit value. CheckValues rejects a stored pointer position outside it.
constexpr int32_t kMinPointer = -32768, kMaxPointer = 32767;
constexpr int32_t kMaxViewSide = 32767;  // as the settings allow

// Writes little-endian fields.
class Out {
 public:
  // Lets shared templates such as Enum and Game_ choose a direction at compile time, whatever the
  // constness of the field.
  static constexpr bool kWriting = true;
  std::vector<uint8_t> bytes;
  // Player_ and Game_ read this to leave out the fields that only version 2 has when an older
  // layout is asked for.
  uint32_t version = kSaveVersion;  // the layout written

  void U8(const uint8_t& v) { bytes.push_back(v); }
  void Flag(const bool& v) { bytes.push_back(v ? 1 : 0); }
  // Least significant byte first: 0x01020304 is written as 04 03 02 01.
  void U32(const uint32_t& v) {
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(v >> (8 * i)));
  }
  void U64(const uint64_t& v) {
    for (int i = 0; i < 8; ++i) bytes.push_back(static_cast<uint8_t>(v >> (8 * i)));
  }
  void I32(const int32_t& v) { U32(static_cast<uint32_t>(v)); }
  // Floats go out as their raw bit patterns, so every value, NaN and infinities included, reads
  // back bit for bit. CheckValues decides afterwards which values are acceptable.
  void F32(const float& v) {
    uint32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    U32(bits);
  }
  void F64(const double& v) {
    uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    U64(bits);
  }
  void Text(const std::string& s) {
    // The length is cast to 32 bits, and the bytes follow with no terminator.
    const uint32_t n = static_cast<uint32_t>(s.size());
    U32(n);
    bytes.insert(bytes.end(), s.begin(), s.end());
  }
  // A list's length; the reader sizes the list from it.
  template <class List>
  bool Count(const List& list, size_t, size_t) {
    // The limits apply only when reading, so writing puts out any length. The reader must receive
    // the same order of Count calls.
    U32(static_cast<uint32_t>(list.size()));
    return true;
  }
  // Always true, so shared code can test io.ok() in either direction, as Game_ does after each
  // ship.
  bool ok() const { return true; }
};

// Reads what Out wrote. Running out of bytes is CutShort; a length beyond its
// limit, or more records than the bytes left could hold, is Corrupted.
class In {
 public:
  static constexpr bool kWriting = false;
  In(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  // ParseSave sets this from the file's version before the body is read.
  uint32_t version = kSaveVersion;  // the layout read

  size_t left() const { return size_ - pos_; }
  SaveError error() const { return error_; }
  bool ok() const { return error_ == SaveError::None; }
  // Only the first failure is kept, so the reported error is the cause rather than a later effect
  // of reading past it.
  void Fail(SaveError e) {
    if (error_ == SaveError::None) error_ = e;
  }

  // After a failed take the value is 0 instead of a read. A caller checks ok() where a value
  // decides what is read next.
  void U8(uint8_t& v) {
    const uint8_t* p = Take(1);
    v = p ? p[0] : 0;
  }
  // A flag is 0 or 1: any other byte is a damaged file.
  void Flag(bool& v) {
    uint8_t b = 0;
    U8(b);
    if (b > 1) Fail(SaveError::Corrupted);
    v = b == 1;
  }
  void U32(uint32_t& v) {
    const uint8_t* p = Take(4);
    v = 0;
    if (p)
      for (int i = 3; i >= 0; --i) v = (v << 8) | p[i];
  }
  void U64(uint64_t& v) {
    const uint8_t* p = Take(8);
    v = 0;
    if (p)
      for (int i = 7; i >= 0; --i) v = (v << 8) | p[i];
  }
  void I32(int32_t& v) {
    uint32_t u = 0;
    U32(u);
    v = static_cast<int32_t>(u);
  }
  void F32(float& v) {
    uint32_t bits = 0;
    U32(bits);
    std::memcpy(&v, &bits, sizeof v);
  }
  void F64(double& v) {
    uint64_t bits = 0;
    U64(bits);
    std::memcpy(&v, &bits, sizeof v);
  }
  void Text(std::string& s) {
    uint32_t n = 0;
    U32(n);
    if (!ok()) return;
    // A length over kMaxText is Corrupted. A length within the limit but past the end of the data
    // is CutShort, from Take.
    if (n > kMaxText) return Fail(SaveError::Corrupted);
    const uint8_t* p = Take(n);
    if (p) s.assign(reinterpret_cast<const char*>(p), n);
  }
  template <class List>
  bool Count(List& list, size_t max, size_t leastBytesEach) {
    uint32_t n = 0;
    U32(n);
    if (!ok()) return false;
    // Checked before resizing, so a count the remaining bytes cannot back never grows the list.
    // Example: 10 turrets of at least 62 bytes need 620 bytes; with 500 left that is CutShort. A
    // count above max is Corrupted whatever is left.
    if (n > max || static_cast<uint64_t>(n) * leastBytesEach > left()) {
      Fail(n > max ? SaveError::Corrupted : SaveError::CutShort);
      return false;
    }
    list.resize(n);
    return true;
  }

 private:
  // After any failure every take returns null, so one error stops all further reading and later
  // fields keep their zeros.
  const uint8_t* Take(size_t n) {
    if (!ok()) return nullptr;
    if (n > left()) {
      Fail(SaveError::CutShort);
      return nullptr;
    }
    const uint8_t* p = data_ + pos_;
    pos_ += n;
    return p;
  }

  const uint8_t* data_;
  size_t size_;
  size_t pos_ = 0;
  SaveError error_ = SaveError::None;
};

// One list of fields for both directions: G is `const Game` when writing,
// `Game` when reading. A record reached through a ship's pointer is not
// const even when writing, so whether a field is written or read goes by
// IO::kWriting, never by the constness of the field.
template <class IO, class S>
void Settings_(IO& io, S& s) {
  // The order of these calls is the order on disk. Moving or inserting one without a version check
  // stops existing files from reading back the same.
  io.Flag(s.fullscreen);
  io.I32(s.screenWidth);
  io.I32(s.screenHeight);
  io.Flag(s.bumpMaps);
  io.Flag(s.debugOverlay);
  io.Flag(s.scenarioMode);
  io.Flag(s.soundsEnabled);
  io.I32(s.vsync);
  io.I32(s.maxFps);
  // Every binding is an int32, in the array's order, so the file holds one value per action.
  for (auto& key : s.keyBindings) io.I32(key);
  io.Text(s.missionName);
  io.Text(s.missionFile);
}

// Three flags, three bytes per look. That is the least per record that Count assumes for the
// designs' looks below.
template <class IO, class L>
void Look(IO& io, L& l) {
  io.Flag(l.over);
  io.Flag(l.chosen);
  io.Flag(l.plainFace);
}

template <class IO, class P>
void Player_(IO& io, P& p) {
  for (auto& k : p.keys) io.U8(k);
  io.I32(p.wheelDelta);
  io.I32(p.cursorX);
  io.I32(p.cursorY);
  io.F64(p.mouseWorldX);
  io.F64(p.mouseWorldY);
  // Written one byte each, in exactly this listed order.
  for (auto* f : {&p.leftClicked, &p.turretFireHeld, &p.leftLatch, &p.rightLatch,
                  &p.nextShipLatch, &p.previousShipLatch, &p.turretToggleLatch,
                  &p.pointerOverControl, &p.screenshotWanted, &p.screenshotLatch,
                  &p.quickSaveWanted, &p.quickSaveLatch, &p.quickLoadWanted, &p.quickLoadLatch})
    io.Flag(*f);
  io.U8(p.cursorOverShip);
  io.I32(p.playerShipIndex);
  io.Flag(p.playerHasShip);
  io.Flag(p.spectating);
  io.F32(p.playerX);
  io.F32(p.playerY);
  io.F32(p.playerHeading);
  io.I32(p.playerTeam);
  io.Flag(p.turretMode);
  io.I32(p.spawnTeam);
  io.I32(p.spawnDesign);
  io.I32(p.shipDesignIndex);
  for (auto* f : {&p.cameraX, &p.cameraY, &p.cameraTargetX, &p.cameraTargetY, &p.zoom,
                  &p.zoomSmoothed, &p.cameraShake, &p.cursorRingAngleA, &p.cursorRingAngleB,
                  &p.frameView.x, &p.frameView.y, &p.frameView.zoom})
    io.F32(*f);
  auto& o = p.overlayLook;
  io.Flag(o.optionsButtonOver);
  for (auto& l : o.team) Look(io, l);
  Look(io, o.spectate);
  if (io.Count(o.designs, kSaveMaxSlots, 3))
    for (auto& l : o.designs) Look(io, l);
  io.Flag(o.menuShown);
  Look(io, o.menuClose);
  for (auto& row : o.optionRows)
    for (auto& l : row) Look(io, l);
  io.Flag(o.briefingShown);
  Look(io, o.briefingClose);
  io.Flag(o.pointerOverShip);
  // A version 1 file ends each player here. ParseSave then calls FillVersion1 to supply what
  // follows.
  if (io.version < 2) return;
  io.I32(p.viewWidth);
  io.I32(p.viewHeight);
  io.F32(p.startX);
  io.F32(p.startY);
  for (auto* f : {&p.pauseLatch, &p.leaving, &p.gone}) io.Flag(*f);
}

// An enum field as its int32_t value.
template <class IO, class T>
void Enum(IO& io, T& v) {
  // Reading turns any int32 into the enum without a range check. CheckValues, CheckExplosion and
  // CheckShip reject kinds outside the known ones afterwards.
  if constexpr (IO::kWriting) {
    const int32_t i = static_cast<int32_t>(v);
    io.I32(i);
  } else {
    int32_t i = 0;
    io.I32(i);
    v = static_cast<T>(i);
  }
}

template <class IO, class E>
void Explosion_(IO& io, E& e) {
  Enum(io, e.kind);
  io.F32(e.direction);
  io.F64(e.drift.x);
  io.F64(e.drift.y);
  for (auto* f : {&e.x, &e.y, &e.lifetime, &e.speed, &e.size, &e.age, &e.growthDivisor,
                  &e.maxSize, &e.spin, &e.relAngle, &e.relDistance, &e.red, &e.green, &e.blue,
                  &e.offsetX, &e.offsetY})
    io.F32(*f);
}

template <class IO, class P>
void Puff_(IO& io, P& p) {
  io.I32(p.engineDesign);
  Enum(io, p.fireKind);
  for (auto* f : {&p.width, &p.height, &p.x, &p.y, &p.lifetime, &p.birthTime, &p.direction,
                  &p.growth})
    io.F32(*f);
}

template <class IO, class S>
void Ship_(IO& io, S& s) {
  // These flags are plain bytes rather than Flag, so a stored 2 reads back as 2 and is then
  // rejected by CheckShip.
  for (auto* f : {&s.thrusting, &s.cmdForward, &s.cmdBackward, &s.cmdTurnLeft, &s.cmdTurnRight})
    io.U8(*f);
  for (auto* f : {&s.designIndex, &s.state, &s.team, &s.aiMode, &s.weaponGroup, &s.targetIndex,
                  &s.damageStage, &s.weaponGroupCount})
    io.I32(*f);
  for (auto* f : {&s.x, &s.y, &s.heading, &s.thrustGlow, &s.vx, &s.vy, &s.turnRate, &s.hull})
    io.F32(*f);
  // The last argument is the least number of bytes one record takes. For a sensor that is an int32
  // and two floats, 12 bytes.
  if (io.Count(s.sensors, kSaveMaxSlots, 12))
    for (auto& c : s.sensors) {
      io.I32(c.designIndex);
      io.F32(c.mountAngle);
      io.F32(c.mountDistance);
    }
  if (io.Count(s.weapons, kSaveMaxSlots, 32))
    for (auto& w : s.weapons) {
      for (auto* f : {&w.designIndex, &w.group, &w.charge}) io.I32(*f);
      for (auto* f : {&w.mountAngle, &w.mountDistance, &w.fireAngle, &w.lastShotTime,
                      &w.lastRechargeTime})
        io.F32(*f);
    }
  // 62 bytes per turret: six int32s, two single bytes and nine floats.
  if (io.Count(s.turrets, kSaveMaxSlots, 62))
    for (auto& t : s.turrets) {
      for (auto* f : {&t.designIndex, &t.turretMode, &t.targetIndex, &t.turnSpeed, &t.barrelGroup,
                      &t.barrelGroupCount})
        io.I32(*f);
      io.U8(t.hasTarget);
      io.U8(t.onTarget);
      for (auto* f : {&t.x, &t.y, &t.mountAngle, &t.mountDistance, &t.aimAngle, &t.arcWidth,
                      &t.restAngle, &t.lastShotTime, &t.lastSearchTime})
        io.F32(*f);
    }
  if (io.Count(s.engines, kSaveMaxSlots, 20))
    for (auto& e : s.engines) {
      io.I32(e.designIndex);
      for (auto* f : {&e.mountAngle, &e.mountDistance, &e.health, &e.lastPuffTime}) io.F32(*f);
    }
  if (io.Count(s.fires, kSaveMaxEffects, 36))
    for (auto& f : s.fires) {
      Enum(io, f.kind);
      for (auto* v : {&f.angle, &f.distance, &f.startTime, &f.lifetime, &f.puffInterval,
                      &f.lastPuffTime, &f.puffLifetime, &f.puffGrowth})
        io.F32(*v);
    }
  if (io.Count(s.attachedParticles, kSaveMaxEffects, 84))
    for (auto& e : s.attachedParticles) Explosion_(io, e);
  if (io.Count(s.exhaustPuffs, kSaveMaxEffects, 40))
    for (auto& p : s.exhaustPuffs) Puff_(io, p);
  if (io.Count(s.smokePuffs, kSaveMaxEffects, 40))
    for (auto& p : s.smokePuffs) Puff_(io, p);
}

template <class IO, class G>
void Game_(IO& io, G& g) {
  Settings_(io, g.settings);
  // The random state and the whole clock are stored, so a loaded game goes on from the same random
  // sequence and time.
  io.U32(g.random.randomState);
  auto& c = g.clock;
  io.F64(c.gameTime);
  io.F64(c.frameFactor);
  io.I32(c.framesThisSecond);
  io.I32(c.framesPerSecond);
  io.F64(c.fpsSampleTime);
  io.Flag(c.clockPaused);
  io.F64(c.heldSeconds);
  io.Flag(c.pauseLatch);
  // pausedBy is on disk only from version 2 onwards.
  if (io.version >= 2) io.I32(c.pausedBy);
  auto& o = g.options;
  for (auto* f : {&o.cameraMode, &o.backgroundDetail, &o.planetDetail, &o.particleLevel,
                  &o.particleDivisor})
    io.I32(*f);
  io.Flag(o.optionsMenuOpen);
  // Kept in the file, though a load through RestoreOver puts the running session back over it.
  io.Flag(g.session.seeded);
  io.U32(g.session.seedBase);
  io.U32(g.session.restarts);
  auto& m = g.missionState;
  io.F32(m.scenarioClock);
  io.Flag(m.briefingTriggered);
  io.Flag(m.briefingShown);
  // One byte per wave flag. CheckValues requires each to be 0 or 1, and CheckIndices requires as
  // many as the mission timeline has entries.
  if (io.Count(m.waveSent, kSaveMaxWaves, 1))
    for (auto& w : m.waveSent) io.U8(w);
  io.Flag(m.missionWon);
  io.I32(m.crateCount);
  io.I32(m.protectedDesign);
  io.I32(m.cratesToSurvive);
  if (io.Count(g.players, kMaxPlayers, 256))
    for (auto& p : g.players) Player_(io, p);
  if (io.Count(g.world.ships, kSaveMaxShips, 97)) {
    for (auto& s : g.world.ships) {
      // Reading allocates each ship. Writing goes through the pointers the world already holds.
      if constexpr (!IO::kWriting) s = new Ship;
      Ship_(io, *s);
      // Reading stops at the first failure, so the ships after it are not allocated.
      if (!io.ok()) break;
    }
  }
  if (io.Count(g.world.blasts, kSaveMaxEffects, 41))
    for (auto& b : g.world.blasts) {
      io.U8(b.alive);
      for (auto* f : {&b.designIndex, &b.ownerIndex, &b.ownerTeam}) io.I32(*f);
      for (auto* f : {&b.x, &b.y, &b.heading, &b.dirX, &b.dirY, &b.startX, &b.startY}) io.F32(*f);
    }
  if (io.Count(g.world.debris, kSaveMaxEffects, 68))
    for (auto& d : g.world.debris) {
      io.I32(d.frameA);
      io.I32(d.frameB);
      io.I32(d.design);
      for (auto* f : {&d.x, &d.y, &d.width, &d.height, &d.direction}) io.F32(*f);
      io.F64(d.drift.x);
      io.F64(d.drift.y);
      for (auto* f : {&d.lifetime, &d.speed, &d.rotation, &d.spinRate, &d.birthTime}) io.F32(*f);
    }
  if (io.Count(g.world.explosions, kSaveMaxEffects, 84))
    for (auto& e : g.world.explosions) Explosion_(io, e);
}

template <class IO, class F>
void DataFiles_(IO& io, F& files) {
  // 14 bytes at least per entry: a 4-byte length, one name byte (empty names are rejected later),
  // a flag byte and an 8-byte hash.
  if (io.Count(files, kReplayMaxDataFiles, 14))
    for (auto& f : files) {
      io.Text(f.name);
      io.Flag(f.present);
      io.U64(f.hash);
    }
}

std::string Quoted(const std::string& s) { return "\"" + s + "\""; }

// Only printable ASCII, 0x20 to 0x7E, passes. Any control or non-ASCII byte fails.
bool Printable(const std::string& s) {
  for (unsigned char c : s)
    if (c < 0x20 || c > 0x7E) return false;
  return true;
}

// False for NaN and infinities, since isfinite is tested before the magnitude.
bool Finite(double v, double limit) { return std::isfinite(v) && std::fabs(v) <= limit; }

// The first value no game could hold, named; "" when there is none.
class Checker {
 public:
  std::string problem;
  // Keeps only the first failing message, so the problem reported is the earliest check in call
  // order. The returned bool lets a caller act on one result.
  bool Need(bool good, const std::string& what) {
    if (!good && problem.empty()) problem = what;
    return good;
  }
};

std::string N(int64_t v) { return std::to_string(v); }

void CheckSettings(const Settings& s, Checker& c) {
  c.Need(s.screenWidth >= 1 && s.screenWidth <= kMaxViewSide,
         "the settings: the screen width is " + N(s.screenWidth));
  c.Need(s.screenHeight >= 1 && s.screenHeight <= kMaxViewSide,
         "the settings: the screen height is " + N(s.screenHeight));
  // vsync must lie from kVsyncDriverDefault up to 1, and the frame-rate cap may be 0.
  c.Need(s.vsync >= kVsyncDriverDefault && s.vsync <= 1, "the settings: vsync is " + N(s.vsync));
  c.Need(s.maxFps >= 0, "the settings: the frame-rate cap is " + N(s.maxFps));
  // Each action's key must be one the game can bind. The message names the action's setting and
  // the stored key.
  for (int a = 0; a < kActionCount; ++a)
    c.Need(BindableKey(s.keyBindings[static_cast<size_t>(a)]),
           std::string("the settings: ") + ActionSettingName(static_cast<Action>(a)) +
               " is key " + N(s.keyBindings[static_cast<size_t>(a)]));
  c.Need(GoodMissionName(s.missionName), "the settings: the mission name is not one");
  c.Need(Printable(s.missionFile), "the settings: the mission file's path is not printable");
}

// World values a game holds: finite and within a billion units (the farthest
// world point a replay may hold); a heading the helm keeps within two turns.
constexpr double kMaxWorldValue = 1e9;
constexpr float kMaxHeading = 720;
constexpr float kMaxTurnRate = 10000;

// Floats passed here are widened to double. Every value must be finite and within kMaxWorldValue.
bool WorldValues(std::initializer_list<double> values) {
  for (double v : values)
    if (!Finite(v, kMaxWorldValue)) return false;
  return true;
}

void CheckExplosion(const Explosion& e, const std::string& at, Checker& c) {
  // The kind must lie in the enum's span from FlameParticle to SparkParticle.
  c.Need(e.kind >= FlameParticle && e.kind <= SparkParticle, at + ": the kind is " + N(e.kind));
  c.Need(WorldValues({e.direction, e.drift.x, e.drift.y, e.x, e.y, e.lifetime, e.speed, e.size,
                      e.age, e.growthDivisor, e.maxSize, e.spin, e.relAngle, e.relDistance, e.red,
                      e.green, e.blue, e.offsetX, e.offsetY}),
         at + ": a value is not finite or beyond a billion");
}

void CheckPuff(const Puff& p, const std::string& at, Checker& c) {
  c.Need(WorldValues({p.width, p.height, p.x, p.y, p.lifetime, p.birthTime, p.direction,
                      p.growth}),
         at + ": a value is not finite or beyond a billion");
}

// Checks every ship value that can be judged without the catalogue. Design indices are left to
// CheckIndices.
void CheckShip(const Ship& s, const std::string& at, Checker& c) {
  c.Need(WorldValues({s.x, s.y, s.thrustGlow, s.vx, s.vy, s.hull}),
         at + ": a place, speed or hull value is not finite or beyond a billion");
  c.Need(s.heading >= -kMaxHeading && s.heading <= kMaxHeading,
         at + ": the heading is " + std::to_string(s.heading));
  c.Need(s.turnRate >= -kMaxTurnRate && s.turnRate <= kMaxTurnRate,
         at + ": the turn rate is " + std::to_string(s.turnRate));
  for (const SensorSlot& x : s.sensors)
    c.Need(WorldValues({x.mountAngle, x.mountDistance}), at + ": a sensor's mount is not finite");
  for (const WeaponSlot& x : s.weapons)
    c.Need(WorldValues({x.mountAngle, x.mountDistance, x.fireAngle, x.lastShotTime,
                        x.lastRechargeTime}),
           at + ": a weapon's value is not finite or beyond a billion");
  for (const TurretSlot& x : s.turrets)
    c.Need(WorldValues({x.x, x.y, x.mountAngle, x.mountDistance, x.aimAngle, x.arcWidth,
                        x.restAngle, x.lastShotTime, x.lastSearchTime}),
           at + ": a turret's value is not finite or beyond a billion");
  for (const EngineSlot& x : s.engines)
    c.Need(WorldValues({x.mountAngle, x.mountDistance, x.health, x.lastPuffTime}),
           at + ": an engine's value is not finite or beyond a billion");
  for (const DamageFire& f : s.fires)
    c.Need(WorldValues({f.angle, f.distance, f.startTime, f.lifetime, f.puffInterval,
                        f.lastPuffTime, f.puffLifetime, f.puffGrowth}),
           at + ": a fire's value is not finite or beyond a billion");
  for (const Explosion& e : s.attachedParticles) CheckExplosion(e, at + ": a particle", c);
  for (const Puff& p : s.exhaustPuffs) CheckPuff(p, at + ": an exhaust puff", c);
  for (const Puff& p : s.smokePuffs) CheckPuff(p, at + ": a smoke puff", c);
  for (uint8_t f : {s.thrusting, s.cmdForward, s.cmdBackward, s.cmdTurnLeft, s.cmdTurnRight})
    c.Need(f <= 1, at + ": an order flag is " + N(f));
  // Only the four named states pass, and the same holds below for the named pilot and turret modes
  // (or 0).
  c.Need(s.state == Alive || s.state == Disabled || s.state == Exploding || s.state == Destroyed,
         at + ": the state is " + N(s.state));
  c.Need(s.team >= 0 && s.team <= 2, at + ": the team is " + N(s.team));
  c.Need(s.aiMode == 0 || s.aiMode == Idle || s.aiMode == Attacking || s.aiMode == Escorting,
         at + ": the pilot's mode is " + N(s.aiMode));
  // The group must fall below its count: a count of 3 allows groups 0, 1 and 2.
  c.Need(s.weaponGroupCount >= 1 && s.weaponGroupCount <= static_cast<int32_t>(kSaveMaxSlots),
         at + ": the weapon group count is " + N(s.weaponGroupCount));
  c.Need(s.weaponGroup >= 0 && s.weaponGroup < s.weaponGroupCount,
         at + ": the weapon group is " + N(s.weaponGroup));
  c.Need(s.damageStage >= 0, at + ": the damage stage is " + N(s.damageStage));
  c.Need(s.targetIndex >= -1, at + ": the target is ship " + N(s.targetIndex));
  for (size_t i = 0; i < s.turrets.size(); ++i) {
    const TurretSlot& t = s.turrets[i];
    const std::string tat = at + ": turret " + N(static_cast<int64_t>(i));
    c.Need(t.turretMode == 0 || t.turretMode == TurretIdle || t.turretMode == Tracking,
           tat + ": the mode is " + N(t.turretMode));
    c.Need(t.barrelGroupCount >= 1 && t.barrelGroupCount <= static_cast<int32_t>(kSaveMaxSlots),
           tat + ": the barrel group count is " + N(t.barrelGroupCount));
    c.Need(t.barrelGroup >= 0 && t.barrelGroup < t.barrelGroupCount,
           tat + ": the barrel group is " + N(t.barrelGroup));
    // Both turret target flags are plain bytes, so each is limited to 0 or 1 here.
    c.Need(t.hasTarget <= 1 && t.onTarget <= 1, tat + ": a target flag is not 0 or 1");
    c.Need(t.targetIndex >= -1, tat + ": the target is ship " + N(t.targetIndex));
  }
  for (const DamageFire& f : s.fires)
    c.Need(f.kind == SmallFire || f.kind == LargeFire, at + ": a fire's kind is " + N(f.kind));
  // Exhaust puffs must carry NoFire, while smoke puffs may carry any kind from NoFire to
  // LargeFire.
  for (const Puff& p : s.exhaustPuffs)
    c.Need(p.fireKind == NoFire, at + ": an exhaust puff has fire kind " + N(p.fireKind));
  for (const Puff& p : s.smokePuffs)
    c.Need(p.fireKind >= NoFire && p.fireKind <= LargeFire,
           at + ": a smoke puff's fire kind is " + N(p.fireKind));
}

// Every value that can be judged without the catalogue.
std::string CheckValues(const Game& g) {
  Checker c;
  CheckSettings(g.settings, c);
  const Clock& k = g.clock;
  // The game time must lie from 0 to kMaxGameTime, and the frame factor may reach ten times that,
  // in either sign.
  c.Need(Finite(k.gameTime, kMaxGameTime) && k.gameTime >= 0,
         "the clock: the game time is " + std::to_string(k.gameTime));
  c.Need(Finite(k.frameFactor, kMaxGameTime * 10),
         "the clock: the frame factor is " + std::to_string(k.frameFactor));
  c.Need(Finite(k.fpsSampleTime, kMaxGameTime), "the clock: the frame-rate sample time");
  c.Need(Finite(k.heldSeconds, kMaxGameTime), "the clock: the time held paused");
  c.Need(k.framesThisSecond >= 0 && k.framesPerSecond >= 0, "the clock: a frame count below 0");
  const Options& o = g.options;
  c.Need(o.cameraMode == Free || o.cameraMode == Locked,
         "the options: the camera mode is " + N(o.cameraMode));
  c.Need(o.backgroundDetail >= 1 && o.backgroundDetail <= 4,
         "the options: the background detail is " + N(o.backgroundDetail));
  c.Need(o.planetDetail >= 1 && o.planetDetail <= 3,
         "the options: the planet detail is " + N(o.planetDetail));
  c.Need(o.particleLevel == 0 || o.particleLevel == 1 || o.particleLevel == 2 ||
             o.particleLevel == 4,
         "the options: the particle level is " + N(o.particleLevel));
  // Example: level 2 needs divisor 2, level 4 divisor 4, and level 0 divisor 5.
  c.Need(o.particleDivisor == (o.particleLevel == 0 ? 5 : o.particleLevel),
         "the options: the particle divisor is " + N(o.particleDivisor));
  const MissionState& m = g.missionState;
  c.Need(Finite(m.scenarioClock, kMaxGameTime), "the mission: its clock");
  for (uint8_t w : m.waveSent) c.Need(w <= 1, "the mission: a wave's flag is " + N(w));
  c.Need(m.protectedDesign >= -1, "the mission: the protected design is " + N(m.protectedDesign));
  c.Need(m.cratesToSurvive >= 0, "the mission: the ships to keep are " + N(m.cratesToSurvive));
  // With no players, the pausedBy check below fails too, but Need keeps only this first message.
  c.Need(!g.players.empty(), "the players: there are none");
  for (size_t i = 0; i < g.players.size(); ++i) {
    const Player& p = g.players[i];
    const std::string at = "player " + N(static_cast<int64_t>(i) + 1);
    for (uint8_t key : p.keys) c.Need(key <= 1, at + ": a key is " + N(key));
    c.Need(p.cursorOverShip <= 1, at + ": the pointer-over-ship flag is " + N(p.cursorOverShip));
    for (int32_t v : {p.cursorX, p.cursorY})
      c.Need(v >= kMinPointer && v <= kMaxPointer, at + ": the pointer is at " + N(v));
    c.Need(p.playerShipIndex >= -1, at + ": the ship flown is " + N(p.playerShipIndex));
    c.Need(p.playerTeam >= 0 && p.playerTeam <= 2, at + ": the team is " + N(p.playerTeam));
    c.Need(p.spawnTeam >= 0 && p.spawnTeam <= 2, at + ": the spawn team is " + N(p.spawnTeam));
    c.Need(p.spawnDesign >= 0, at + ": the spawn design is " + N(p.spawnDesign));
    c.Need(WorldValues({p.mouseWorldX, p.mouseWorldY, p.playerX, p.playerY, p.playerHeading,
                        p.cameraX, p.cameraY, p.cameraTargetX, p.cameraTargetY, p.zoom,
                        p.zoomSmoothed, p.cameraShake, p.cursorRingAngleA, p.cursorRingAngleB,
                        p.frameView.x, p.frameView.y, p.frameView.zoom, p.startX, p.startY}),
           at + ": a place, camera or pointer value is not finite or beyond a billion");
    // 0: the settings' size, as in a game the program has not started.
    for (int32_t v : {p.viewWidth, p.viewHeight})
      c.Need(v >= 0 && v <= kMaxViewSide, at + ": a side of the view is " + N(v));
    // Player 1 can never be marked as gone, and a player who has gone may not fly a ship.
    c.Need(i > 0 || !p.gone, at + ": the host has left");
    c.Need(!p.gone || !p.playerHasShip, at + ": has left but flies a ship");
  }
  // pausedBy must index a listed player. The message counts players from 1.
  c.Need(k.pausedBy >= 0 && static_cast<size_t>(k.pausedBy) < g.players.size(),
         "the clock: paused by player " + N(int64_t{k.pausedBy} + 1));
  // Messages count ships, shots, debris and particles from 0, and players from 1.
  for (size_t i = 0; i < g.world.ships.size(); ++i)
    CheckShip(*g.world.ships[i], "ship " + N(static_cast<int64_t>(i)), c);
  for (size_t i = 0; i < g.world.blasts.size(); ++i) {
    const Blast& b = g.world.blasts[i];
    const std::string at = "shot " + N(static_cast<int64_t>(i));
    c.Need(b.alive <= 1, at + ": the alive flag is " + N(b.alive));
    c.Need(b.ownerTeam >= 0 && b.ownerTeam <= 2, at + ": the owner's team is " + N(b.ownerTeam));
    c.Need(WorldValues({b.x, b.y, b.heading, b.dirX, b.dirY, b.startX, b.startY}),
           at + ": a value is not finite or beyond a billion");
  }
  for (size_t i = 0; i < g.world.debris.size(); ++i) {
    const Debris& d = g.world.debris[i];
    c.Need(WorldValues({d.x, d.y, d.width, d.height, d.direction, d.drift.x, d.drift.y,
                        d.lifetime, d.speed, d.rotation, d.spinRate, d.birthTime}),
           "debris " + N(static_cast<int64_t>(i)) + ": a value is not finite or beyond a billion");
  }
  for (size_t i = 0; i < g.world.explosions.size(); ++i)
    CheckExplosion(g.world.explosions[i], "particle " + N(static_cast<int64_t>(i)), c);
  return c.problem;
}

// The indices the state holds, against the catalogue and the mission read.
std::string CheckIndices(const Game& g) {
  // Needs the catalogue and the mission already loaded, so RestoreSave calls it only after
  // LoadDesigns and LoadGameMission.
  Checker c;
  const DesignCatalogue& d = g.catalogue;
  // True for 0 up to n - 1. A negative index fails before the cast, so it can never wrap to a
  // large size.
  const auto in = [](int32_t i, size_t n) { return i >= 0 && static_cast<size_t>(i) < n; };
  // The stored wave flags must match the freshly read mission's timeline one for one.
  c.Need(g.missionState.waveSent.size() == g.mission.timeline.size(),
         "the mission: " + N(static_cast<int64_t>(g.missionState.waveSent.size())) +
             " wave flags for a timeline of " +
             N(static_cast<int64_t>(g.mission.timeline.size())));
  for (size_t i = 0; i < g.players.size(); ++i) {
    const Player& p = g.players[i];
    // A spawn design of 0 passes even when the catalogue has no ship designs.
    c.Need(p.spawnDesign == 0 || in(p.spawnDesign, d.shipDesigns.size()),
           "player " + N(static_cast<int64_t>(i) + 1) + ": no ship design " + N(p.spawnDesign));
  }
  for (size_t i = 0; i < g.world.ships.size(); ++i) {
    const Ship& s = *g.world.ships[i];
    const std::string at = "ship " + N(static_cast<int64_t>(i));
    c.Need(in(s.designIndex, d.shipDesigns.size()), at + ": no ship design " + N(s.designIndex));
    for (const SensorSlot& x : s.sensors)
      c.Need(in(x.designIndex, d.sensorDesigns.size()),
             at + ": no sensor design " + N(x.designIndex));
    for (const WeaponSlot& x : s.weapons)
      c.Need(in(x.designIndex, d.weaponDesigns.size()),
             at + ": no weapon design " + N(x.designIndex));
    for (const TurretSlot& x : s.turrets)
      c.Need(in(x.designIndex, d.turretDesigns.size()),
             at + ": no turret design " + N(x.designIndex));
    for (const EngineSlot& x : s.engines)
      c.Need(in(x.designIndex, d.engineDesigns.size()),
             at + ": no engine design " + N(x.designIndex));
    for (const Puff& p : s.exhaustPuffs)
      c.Need(in(p.engineDesign, d.engineDesigns.size()),
             at + ": an exhaust puff of no engine design " + N(p.engineDesign));
  }
  for (size_t i = 0; i < g.world.debris.size(); ++i)
    c.Need(in(g.world.debris[i].design, d.shipDesigns.size()),
           "debris " + N(static_cast<int64_t>(i)) + ": no ship design " +
               N(g.world.debris[i].design));
  for (size_t i = 0; i < g.world.blasts.size(); ++i)
    c.Need(in(g.world.blasts[i].designIndex, d.weaponDesigns.size()),
           "shot " + N(static_cast<int64_t>(i)) + ": no weapon design " +
               N(g.world.blasts[i].designIndex));
  return c.problem;
}

std::vector<std::string> MissionsOf(const Settings& s, const std::string& folder) {
  // Outside scenario mode, no mission files are named for hashing alongside the data files.
  if (!s.scenarioMode) return {};
  return MissionChain(folder, s.missionName);
}

// A save of version 1 kept neither the views nor the starts: every player
// then had the settings' view, and the start is taken where they are.
void FillVersion1(Game& g) {
  for (Player& p : g.players) {
    p.viewWidth = g.settings.screenWidth;
    p.viewHeight = g.settings.screenHeight;
    p.startX = p.playerX;
    p.startY = p.playerY;
  }
}

}  // namespace

std::vector<uint8_t> EncodeSave(const Game& game, const std::vector<ReplayDataFile>& dataFiles,
                                uint32_t version) {
  // The version chooses the layout: below 2, Player_ and Game_ leave out the version-2 fields.
  Out out;
  out.version = version;
  out.bytes.assign(std::begin(kMagic), std::end(kMagic));
  out.U32(version);
  DataFiles_(out, dataFiles);
  Game_(out, game);
  // The checksum covers the magic and the version as well, and goes last, little-endian.
  out.U64(Fnv1a64(out.bytes.data(), out.bytes.size()));
  return std::move(out.bytes);
}

SaveError ParseSave(const uint8_t* data, size_t size, SavedGame* out, std::string* problem) {
  problem->clear();
  // A file shorter than the magic, or one not starting with it, is NotASave before anything else
  // is read.
  if (size < sizeof kMagic || std::memcmp(data, kMagic, sizeof kMagic) != 0)
    return SaveError::NotASave;
  In in(data + sizeof kMagic, size - sizeof kMagic);
  // Fewer than four bytes after the magic makes this CutShort.
  in.U32(out->version);
  if (!in.ok()) return in.error();
  if (out->version < kOldestSaveVersion || out->version > kSaveVersion)
    return SaveError::OtherVersion;
  // The checksum covers every byte before it: a damaged file is named as
  // such before any of its values is believed.
  if (size < sizeof kMagic + 4 + 8) return SaveError::CutShort;
  uint64_t stored = 0;
  // The stored checksum is the last 8 bytes, little-endian as Out wrote it. The size check above
  // guarantees at least 20 bytes: 8 of magic, 4 of version and 8 of checksum.
  for (int i = 7; i >= 0; --i) stored = (stored << 8) | data[size - 8 + static_cast<size_t>(i)];
  if (Fnv1a64(data, size - 8) != stored) return SaveError::Corrupted;
  // The body lies between the version and the checksum, so neither is read again as a field.
  In body(data + sizeof kMagic + 4, size - sizeof kMagic - 4 - 8);
  // Set before reading, so a version 1 file stops each player and the clock where that layout
  // ends.
  body.version = out->version;
  DataFiles_(body, out->dataFiles);
  out->game = Game{};
  // Cleared, so the players list is built only from the count in the file.
  out->game.players.clear();
  Game_(body, out->game);
  if (!body.ok()) return body.error();
  // Bytes left over after the last field make the file Corrupted, even with a right checksum.
  if (body.left() != 0) return SaveError::Corrupted;
  if (out->version < 2) FillVersion1(out->game);
  // Every entry needs a printable name of 1 to kReplayMaxDataFileName bytes, and an absent file
  // must carry hash 0.
  for (const ReplayDataFile& f : out->dataFiles)
    if (f.name.empty() || f.name.size() > kReplayMaxDataFileName || !Printable(f.name) ||
        (!f.present && f.hash != 0))
      return SaveError::Corrupted;
  *problem = CheckValues(out->game);
  // The values are judged only after the whole form has passed. Indices against the catalogue wait
  // for RestoreSave.
  return problem->empty() ? SaveError::None : SaveError::Corrupted;
}

std::vector<std::string> SaveDataDiffers(const SavedGame& saved, const std::string& folder) {
  // Hashes the folder's data files, and in scenario mode the saved mission's chain, then names
  // every entry that differs from the save's.
  return DifferingDataFiles(saved.dataFiles,
                            HashDataFiles(folder, MissionsOf(saved.game.settings, folder)));
}

SaveError RestoreSave(SavedGame&& saved, Game* game, std::string* problem) {
  Game& g = saved.game;
  // What a new game reads, read again: the designs and the mission.
  LoadDesigns(g.catalogue);
  std::vector<MissionProblem> missionProblems;
  // LoadGameMission writes the mission state, so the saved progress is set aside and put back
  // after it.
  MissionState progress = std::move(g.missionState);
  LoadGameMission(g.settings, g.catalogue, g.mission, g.missionState, &missionProblems);
  g.missionState = std::move(progress);
  *problem = CheckIndices(g);
  // On failure *game is untouched. Only a save whose indices all pass is moved in.
  if (!problem->empty()) return SaveError::Corrupted;
  *game = std::move(g);
  return SaveError::None;
}

SaveError ParseSaveHere(const std::vector<uint8_t>& bytes, SavedGame* out, std::string* problem) {
  const SaveError error = ParseSave(bytes.data(), bytes.size(), out, problem);
  if (error != SaveError::None) return error;
  // Compares against the working directory, where WriteSaveFile took its hashes.
  const std::vector<std::string> differing = SaveDataDiffers(*out, ".");
  if (differing.empty()) return SaveError::None;
  // Example: differing names X and Y give the problem "X, Y", which SaveErrorText puts inside its
  // parentheses.
  for (const std::string& name : differing) *problem += (problem->empty() ? "" : ", ") + name;
  return SaveError::OtherData;
}

// Any failure of ReadWholeFile is Unreadable, and the problem stays empty for it.
SaveError ReadSaveFile(const std::string& path, SavedGame* out, std::string* problem) {
  problem->clear();
  std::vector<uint8_t> bytes;
  if (ReadWholeFile(path, &bytes) != FileRead::Ok) return SaveError::Unreadable;
  return ParseSaveHere(bytes, out, problem);
}

// The data files are hashed in the working directory, the same place ParseSaveHere compares
// against when loading.
bool WriteSaveFile(const std::string& path, const Game& game, std::string* error) {
  const std::vector<uint8_t> bytes =
      EncodeSave(game, HashDataFiles(".", MissionsOf(game.settings, ".")));
  int err = 0;
  // WriteWholeFile reports its error number through err, which strerror turns into the reason.
  if (WriteWholeFile(path, bytes.data(), bytes.size(), &err)) return true;
  *error = "cannot write the save " + Quoted(path) + ": " + std::strerror(err);
  return false;
}

std::string SaveErrorText(SaveError error, const std::string& path, const std::string& problem) {
  const std::string p = Quoted(path);
  switch (error) {
    case SaveError::None:
      return "";
    case SaveError::Unreadable:
      return "The save " + p + " cannot be read.";
    case SaveError::NotASave:
      return "The file " + p + " is not a saved game.";
    case SaveError::OtherVersion:
      return "The save " + p + " is of a version this game cannot load.";
    case SaveError::CutShort:
      return "The save " + p + " is cut short; it cannot be loaded.";
    case SaveError::Corrupted:
      // A named problem replaces the generic sentence, with the path unquoted.
      if (!problem.empty()) return path + ": " + problem;
      return "The save " + p + " is damaged; it cannot be loaded.";
    case SaveError::OtherData:
      return "The save " + p + " was made with other data files (" + problem +
             "); it would not go on the same.";
  }
  return "";
}

// OtherData exits with 4, and every other failure with 3.
int SaveExitCode(SaveError error) {
  switch (error) {
    case SaveError::None:
      return 0;
    case SaveError::OtherData:
      return 4;
    default:
      return 3;
  }
}
