// The design catalogue: every ship and component design, read once from the
// seven design files. Records are referred to by their index in their list.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// An image a design names: its index in the catalogue's `images`. The
// catalogue keeps file names, never GL names, so two machines with different
// drivers hold the same catalogue; the renderer maps each to its texture. A
// type of its own, so that no texture name can be stored as one.
enum class ImageIndex : int32_t {};

enum ComponentKind : int32_t {
  Sensor = 0,
  Weapon = 1,
  Turret = 2,
  Engine = 3,
  Reactor = 4,
  HyperDrive = 5,
  EC = 6,
};

// One mount point of a ship design, or one barrel of a turret design.
struct ComponentSlot {
  int32_t kind = 0;
  int32_t designIndex = 0;
  int32_t group = 0;
  float mountAngle = 0;
  float mountDistance = 0;
  float facing = 0;
  float arcWidth = 0;
};

struct EngineDesign {
  int32_t field1 = 0;
  int32_t field6 = 0;
  ImageIndex exhaustTexture{};
  int32_t drag = 0;
  int32_t turnDrag = 0;
  float thrust = 0;
  float turnThrust = 0;
  float exhaustLifetime = 0;
  float exhaustInterval = 0;
  float exhaustWidth = 0;
  float exhaustHeight = 0;
};

struct WeaponDesign {
  int32_t field1 = 0;
  int32_t field2 = 0;
  ImageIndex texture{};
  int32_t damage = 0;
  int32_t maxCharge = 0;
  int32_t shotCost = 0;
  int32_t rechargeAmount = 0;
  int32_t impactForce = 0;
  int32_t range = 0;
  int32_t burstSize = 0;
  int32_t blastKind = 0;
  int32_t blastSpeed = 0;
  int32_t blastSpin = 0;
  int32_t spriteLayers = 0;
  float refireDelay = 0;
  float rechargeDelay = 0;
  float rechargeInterval = 0;
  float halfWidth = 0;
  float halfHeight = 0;
};

struct TurretDesign {
  uint8_t autoTarget = 0;
  int32_t field1 = 0;
  ImageIndex texture{};
  int32_t weaponDesignIndex = 0;
  float turnSpeed = 0;
  float halfWidth = 0;
  float halfHeight = 0;
  std::vector<ComponentSlot*> barrels;  // owned
  ~TurretDesign();
};

struct SensorDesign {
  int32_t field1 = 0, field2 = 0, field3 = 0, field4 = 0;
};

struct ReactorDesign {
  int32_t field1 = 0, field2 = 0, field3 = 0;
};

struct HyperDriveDesign {
  int32_t field1 = 0, field2 = 0, field6 = 0, field3 = 0, field4 = 0, field5 = 0;
};

struct ShipDesign {
  uint8_t hasBumpTexture = 0;
  int32_t field1 = 0;
  ImageIndex texture{};
  int32_t mass = 0;
  int32_t hull = 0;
  int32_t damageStages = 0;
  int32_t field10 = 0;
  ImageIndex debrisTexture{};
  int32_t hitDebrisSize = 0;
  int32_t wreckDebrisSize = 0;
  ImageIndex bumpTexture{};
  float halfWidth = 0;
  float halfHeight = 0;
  float field8 = 0;
  char* text1 = nullptr;  // owned
  char* text2 = nullptr;  // owned
  std::vector<ComponentSlot*> components;  // owned
  ~ShipDesign();
};

// The seven design lists, each record owned. Moves, never copies.
struct DesignCatalogue {
  std::vector<EngineDesign*> engineDesigns;
  std::vector<WeaponDesign*> weaponDesigns;
  std::vector<TurretDesign*> turretDesigns;
  std::vector<SensorDesign*> sensorDesigns;
  std::vector<ReactorDesign*> reactorDesigns;
  std::vector<HyperDriveDesign*> hyperDriveDesigns;
  std::vector<ShipDesign*> shipDesigns;
  // The image file names the designs name, in the order first named; one
  // entry per name.
  std::vector<std::string> images;

  DesignCatalogue() = default;
  DesignCatalogue(const DesignCatalogue&) = delete;
  DesignCatalogue& operator=(const DesignCatalogue&) = delete;
  DesignCatalogue(DesignCatalogue&& other) noexcept;
  DesignCatalogue& operator=(DesignCatalogue&& other) noexcept;
  ~DesignCatalogue();
};

// Reads the seven design files from Data/ in their fixed order.
void LoadDesigns(DesignCatalogue& catalogue);

// The index of the image of this file name, added at the end when it is
// new. Names compare as C strings: a name is never longer than its first NUL.
ImageIndex AddDesignImage(DesignCatalogue& catalogue, const std::string& fileName);

// Bounds-checked lookups: nullptr for an index outside its list. A data file
// can name any index, and such an index must never be used.
EngineDesign* FindEngineDesign(const DesignCatalogue& catalogue, int32_t index);
WeaponDesign* FindWeaponDesign(const DesignCatalogue& catalogue, int32_t index);
TurretDesign* FindTurretDesign(const DesignCatalogue& catalogue, int32_t index);
ShipDesign* FindShipDesign(const DesignCatalogue& catalogue, int32_t index);

// Frees every design record of all seven lists (tests; the game frees the
// component lists at shutdown only).
void ClearDesigns(DesignCatalogue& catalogue);
