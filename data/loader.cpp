// The design catalogue: one section handler per header word of each design
// file. Every handler reads its fields in file order, adds the images they
// name to the catalogue in that order, and appends its record even when the
// stream failed part-way (the fields not read stay zero; an image whose name
// could not be read is the empty name).
#include <cstring>
#include <string>

#include "data/designs.h"
#include "data/layout.h"
#include "data/reader.h"

namespace {

// The catalogue being filled, and the owners of the entries that follow them
// in the file being read. Entries with no owner yet (before the first
// "[Ship]" or "[Turret]") are read and dropped.
struct Loading {
  DesignCatalogue& catalogue;
  ShipDesign* currentShipDesign = nullptr;
  TurretDesign* currentTurretDesign = nullptr;
};

char* CopyText(const std::string& text) {
  char* copy = new char[text.size() + 1];
  std::memcpy(copy, text.c_str(), text.size() + 1);
  return copy;
}

void ReadEngine(Loading& loading, std::istream& in) {
  SkipRestOfLine(in);
  auto* d = new EngineDesign;
  std::string exhaust;
  ReadRecord<kEngineSection>(in, d->field1, d->thrust, d->drag, d->turnThrust, d->turnDrag,
                             d->field6, d->exhaustLifetime, d->exhaustInterval, d->exhaustWidth,
                             d->exhaustHeight, exhaust);
  d->exhaustTexture = AddDesignImage(loading.catalogue, exhaust);
  loading.catalogue.engineDesigns.push_back(d);
}

void ReadWeapon(Loading& loading, std::istream& in) {
  SkipRestOfLine(in);
  auto* d = new WeaponDesign;
  std::string image;
  ReadRecord<kWeaponSection>(in, d->field1, d->field2, d->damage, d->maxCharge, d->impactForce,
                             d->shotCost, d->rechargeAmount, d->refireDelay, d->rechargeDelay,
                             d->rechargeInterval, d->range, d->blastSpeed, d->burstSize,
                             d->blastKind, d->blastSpin, d->spriteLayers, d->halfWidth,
                             d->halfHeight, image);
  d->texture = AddDesignImage(loading.catalogue, image);
  loading.catalogue.weaponDesigns.push_back(d);
}

void ReadTurret(Loading& loading, std::istream& in) {
  SkipRestOfLine(in);
  auto* d = new TurretDesign;
  std::string image;
  ReadRecord<kTurretSection>(in, d->field1, d->weaponDesignIndex, d->autoTarget, d->turnSpeed,
                             d->halfWidth, d->halfHeight, image);
  d->texture = AddDesignImage(loading.catalogue, image);
  loading.catalogue.turretDesigns.push_back(d);
  loading.currentTurretDesign = d;
}

void ReadBarrel(Loading& loading, std::istream& in) {
  SkipRestOfLine(in);
  auto* barrel = new ComponentSlot;
  barrel->kind = Weapon;
  ReadRecord<kBarrelSection>(in, barrel->group, barrel->mountAngle, barrel->mountDistance);
  if (loading.currentTurretDesign)
    loading.currentTurretDesign->barrels.push_back(barrel);
  else
    delete barrel;
}

void ReadSensor(Loading& loading, std::istream& in) {
  SkipRestOfLine(in);
  auto* d = new SensorDesign;
  ReadRecord<kSensorSection>(in, d->field1, d->field2, d->field3, d->field4);
  loading.catalogue.sensorDesigns.push_back(d);
}

void ReadReactor(Loading& loading, std::istream& in) {
  SkipRestOfLine(in);
  auto* d = new ReactorDesign;
  ReadRecord<kReactorSection>(in, d->field1, d->field2, d->field3);
  loading.catalogue.reactorDesigns.push_back(d);
}

void ReadHyperDrive(Loading& loading, std::istream& in) {
  SkipRestOfLine(in);
  auto* d = new HyperDriveDesign;
  ReadRecord<kHyperDriveSection>(in, d->field1, d->field2, d->field3, d->field4, d->field5,
                                 d->field6);
  loading.catalogue.hyperDriveDesigns.push_back(d);
}

void ReadShip(Loading& loading, std::istream& in) {
  SkipRestOfLine(in);
  auto* d = new ShipDesign;
  std::string text1, text2, debris, hull, bump;
  ReadRecord<kShipSection>(in, d->field1, d->halfWidth, d->halfHeight, text1, text2, d->mass,
                           d->hull, d->field8, d->damageStages, d->field10, d->hitDebrisSize,
                           d->wreckDebrisSize, debris, hull, bump);
  d->debrisTexture = AddDesignImage(loading.catalogue, debris);
  d->texture = AddDesignImage(loading.catalogue, hull);
  d->text1 = CopyText(text1);
  d->text2 = CopyText(text2);
  // A bump value starting with the digit 0 means the hull has no normal map.
  if (!bump.empty() && bump[0] == '0') {
    d->hasBumpTexture = 0;
  } else {
    d->hasBumpTexture = 1;
    d->bumpTexture = AddDesignImage(loading.catalogue, bump);
  }
  loading.catalogue.shipDesigns.push_back(d);
  loading.currentShipDesign = d;
}

// A component entry of Data/Ships.ivd, mounted on the ship design read last.
template <ComponentKind Kind, const SectionLayout& Section>
void ReadComponent(Loading& loading, std::istream& in) {
  SkipRestOfLine(in);
  auto* c = new ComponentSlot;
  c->kind = Kind;
  if constexpr (Kind == Weapon)
    ReadRecord<Section>(in, c->designIndex, c->group, c->mountAngle, c->mountDistance, c->facing);
  else if constexpr (Kind == Turret)
    ReadRecord<Section>(in, c->designIndex, c->mountAngle, c->mountDistance, c->facing,
                        c->arcWidth);
  else if constexpr (Kind == EC)
    ReadRecord<Section>(in, c->mountAngle, c->mountDistance);
  else  // sensor, engine, reactor, hyperdrive
    ReadRecord<Section>(in, c->designIndex, c->mountAngle, c->mountDistance);
  if (loading.currentShipDesign)
    loading.currentShipDesign->components.push_back(c);
  else
    delete c;
}

using SectionRead = void (*)(Loading&, std::istream&);

SectionRead SectionReader(const SectionLayout* section) {
  if (section == &kEngineSection) return ReadEngine;
  if (section == &kWeaponSection) return ReadWeapon;
  if (section == &kTurretSection) return ReadTurret;
  if (section == &kBarrelSection) return ReadBarrel;
  if (section == &kSensorSection) return ReadSensor;
  if (section == &kReactorSection) return ReadReactor;
  if (section == &kHyperDriveSection) return ReadHyperDrive;
  if (section == &kShipSection) return ReadShip;
  if (section == &kSensorMountSection) return ReadComponent<Sensor, kSensorMountSection>;
  if (section == &kWeaponMountSection) return ReadComponent<Weapon, kWeaponMountSection>;
  if (section == &kTurretMountSection) return ReadComponent<Turret, kTurretMountSection>;
  if (section == &kEngineMountSection) return ReadComponent<Engine, kEngineMountSection>;
  if (section == &kReactorMountSection) return ReadComponent<Reactor, kReactorMountSection>;
  if (section == &kHyperDriveMountSection)
    return ReadComponent<HyperDrive, kHyperDriveMountSection>;
  if (section == &kEcMountSection) return ReadComponent<EC, kEcMountSection>;
  return nullptr;
}

}  // namespace

void LoadDesigns(DesignCatalogue& catalogue) {
  // The seven design files are read one after the other through one stream.
  std::ifstream designStream;
  // The files, their order and their headers come from the layout tables.
  for (const FileLayout& layout : DesignFileLayouts()) {
    Loading loading{catalogue};
    std::vector<DataSection> sections;
    for (const SectionLayout* section : layout.sections) {
      const SectionRead read = SectionReader(section);
      sections.push_back({section->header, [&loading, read](std::istream& in) {
                            if (read) read(loading, in);
                          }});
    }
    ScanDataFileAt(layout.path, designStream, sections);
  }
}
