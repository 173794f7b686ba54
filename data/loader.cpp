// The design catalogue: one section handler per header word of each design
// file. Every handler reads its fields in file order, loads texture values as
// soon as they are read, and appends its record even when the stream failed
// part-way (the fields not read stay zero).
#include <cstring>
#include <string>

#include "data/design_textures.h"
#include "data/designs.h"
#include "data/reader.h"

namespace {

// Owners of the entries that follow them in the file being read. Entries with
// no owner yet (before the first "[Ship]" or "[Turret]") are read and dropped.
ShipDesign* currentShipDesign = nullptr;
TurretDesign* currentTurretDesign = nullptr;

TextureId ReadTextureField(std::istream& in) {
  std::string name;
  ReadField(in, name);
  return LoadDesignTexture(name);
}

char* CopyText(const std::string& text) {
  char* copy = new char[text.size() + 1];
  std::memcpy(copy, text.c_str(), text.size() + 1);
  return copy;
}

void ReadEngine(std::istream& in) {
  SkipRestOfLine(in);
  auto* d = new EngineDesign;
  ReadField(in, d->field1);
  ReadField(in, d->thrust);
  ReadField(in, d->drag);
  ReadField(in, d->turnThrust);
  ReadField(in, d->turnDrag);
  ReadField(in, d->field6);
  ReadField(in, d->exhaustLifetime);
  ReadField(in, d->exhaustInterval);
  ReadField(in, d->exhaustWidth);
  ReadField(in, d->exhaustHeight);
  d->exhaustTexture = ReadTextureField(in);
  engineDesigns.push_back(d);
}

void ReadWeapon(std::istream& in) {
  SkipRestOfLine(in);
  auto* d = new WeaponDesign;
  ReadField(in, d->field1);
  ReadField(in, d->field2);
  ReadField(in, d->damage);
  ReadField(in, d->maxCharge);
  ReadField(in, d->impactForce);
  ReadField(in, d->shotCost);
  ReadField(in, d->rechargeAmount);
  ReadField(in, d->refireDelay);
  ReadField(in, d->rechargeDelay);
  ReadField(in, d->rechargeInterval);
  ReadField(in, d->range);
  ReadField(in, d->blastSpeed);
  ReadField(in, d->burstSize);
  ReadField(in, d->blastKind);
  ReadField(in, d->blastSpin);
  ReadField(in, d->spriteLayers);
  ReadField(in, d->halfWidth);
  ReadField(in, d->halfHeight);
  d->texture = ReadTextureField(in);
  weaponDesigns.push_back(d);
}

void ReadTurret(std::istream& in) {
  SkipRestOfLine(in);
  auto* d = new TurretDesign;
  ReadField(in, d->field1);
  ReadField(in, d->weaponDesignIndex);
  ReadField(in, d->autoTarget);
  ReadField(in, d->turnSpeed);
  ReadField(in, d->halfWidth);
  ReadField(in, d->halfHeight);
  d->texture = ReadTextureField(in);
  turretDesigns.push_back(d);
  currentTurretDesign = d;
}

void ReadBarrel(std::istream& in) {
  SkipRestOfLine(in);
  auto* barrel = new ComponentSlot;
  barrel->kind = Weapon;
  ReadField(in, barrel->group);
  ReadField(in, barrel->mountAngle);
  ReadField(in, barrel->mountDistance);
  if (currentTurretDesign)
    currentTurretDesign->barrels.push_back(barrel);
  else
    delete barrel;
}

void ReadSensor(std::istream& in) {
  SkipRestOfLine(in);
  auto* d = new SensorDesign;
  ReadField(in, d->field1);
  ReadField(in, d->field2);
  ReadField(in, d->field3);
  ReadField(in, d->field4);
  sensorDesigns.push_back(d);
}

void ReadReactor(std::istream& in) {
  SkipRestOfLine(in);
  auto* d = new ReactorDesign;
  ReadField(in, d->field1);
  ReadField(in, d->field2);
  ReadField(in, d->field3);
  reactorDesigns.push_back(d);
}

void ReadHyperDrive(std::istream& in) {
  SkipRestOfLine(in);
  auto* d = new HyperDriveDesign;
  ReadField(in, d->field1);
  ReadField(in, d->field2);
  ReadField(in, d->field3);
  ReadField(in, d->field4);
  ReadField(in, d->field5);
  ReadField(in, d->field6);
  hyperDriveDesigns.push_back(d);
}

void ReadShip(std::istream& in) {
  SkipRestOfLine(in);
  auto* d = new ShipDesign;
  std::string text;
  ReadField(in, d->field1);
  ReadField(in, d->halfWidth);
  ReadField(in, d->halfHeight);
  ReadField(in, text);
  d->text1 = CopyText(text);
  ReadField(in, text);
  d->text2 = CopyText(text);
  ReadField(in, d->mass);
  ReadField(in, d->hull);
  ReadField(in, d->field8);
  ReadField(in, d->damageStages);
  ReadField(in, d->field10);
  ReadField(in, d->hitDebrisSize);
  ReadField(in, d->wreckDebrisSize);
  d->debrisTexture = ReadTextureField(in);
  d->texture = ReadTextureField(in);
  // A bump value starting with the digit 0 means the hull has no normal map.
  std::string bump;
  ReadField(in, bump);
  if (!bump.empty() && bump[0] == '0') {
    d->hasBumpTexture = 0;
  } else {
    d->hasBumpTexture = 1;
    d->bumpTexture = LoadDesignTexture(bump);
  }
  shipDesigns.push_back(d);
  currentShipDesign = d;
}

// A component entry of Data/Ships.ivd, mounted on the ship design read last.
void ReadComponent(std::istream& in, ComponentKind kind) {
  SkipRestOfLine(in);
  auto* c = new ComponentSlot;
  c->kind = kind;
  switch (kind) {
    case Weapon:
      ReadField(in, c->designIndex);
      ReadField(in, c->group);
      ReadField(in, c->mountAngle);
      ReadField(in, c->mountDistance);
      ReadField(in, c->facing);
      break;
    case Turret:
      ReadField(in, c->designIndex);
      ReadField(in, c->mountAngle);
      ReadField(in, c->mountDistance);
      ReadField(in, c->facing);
      ReadField(in, c->arcWidth);
      break;
    case EC:
      ReadField(in, c->mountAngle);
      ReadField(in, c->mountDistance);
      break;
    default:  // sensor, engine, reactor, hyperdrive
      ReadField(in, c->designIndex);
      ReadField(in, c->mountAngle);
      ReadField(in, c->mountDistance);
      break;
  }
  if (currentShipDesign)
    currentShipDesign->components.push_back(c);
  else
    delete c;
}

std::function<void(std::istream&)> Component(ComponentKind kind) {
  return [kind](std::istream& in) { ReadComponent(in, kind); };
}

struct DesignFile {
  const char* path;
  std::vector<DataSection> sections;
};

// Later files refer to earlier ones by index, so this order is fixed.
const std::vector<DesignFile>& DesignFiles() {
  static const std::vector<DesignFile> files = {
      {"Data/Engines.ivd", {{"[Engine]", ReadEngine}}},
      {"Data/Weapons.ivd", {{"[Weapon]", ReadWeapon}}},
      {"Data/Turrets.ivd", {{"[Turret]", ReadTurret}, {"[Weapon]", ReadBarrel}}},
      {"Data/Sensors.ivd", {{"[Sensor]", ReadSensor}}},
      {"Data/Reactors.ivd", {{"[Reactor]", ReadReactor}}},
      {"Data/HyperDrives.ivd", {{"[HyperDrive]", ReadHyperDrive}}},
      {"Data/Ships.ivd",
       {{"[Ship]", ReadShip},
        {"[Sensor]", Component(Sensor)},
        {"[Weapon]", Component(Weapon)},
        {"[Turret]", Component(Turret)},
        {"[Engine]", Component(Engine)},
        {"[Reactor]", Component(Reactor)},
        {"[HyperDrive]", Component(HyperDrive)},
        {"[EC]", Component(EC)}}},
  };
  return files;
}

}  // namespace

void LoadDesigns() {
  if (designStream.is_open()) designStream.close();
  designStream.clear();
  for (const DesignFile& file : DesignFiles()) {
    currentShipDesign = nullptr;
    currentTurretDesign = nullptr;
    // A missing file leaves the stream failed, so the scan reads nothing.
    designStream.open(file.path);
    ScanDataFile(designStream, file.sections);
    designStream.close();
    designStream.clear();
  }
  currentShipDesign = nullptr;
  currentTurretDesign = nullptr;
}
