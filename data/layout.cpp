/*
 * Returns the file tables, built once on first call: the seven design files in read order, and the
 * player profile on its own.
 */
#include "data/layout.h"

// Entries hold the addresses of the header's inline section objects, so callers can match a
// section by pointer.
const std::vector<FileLayout>& DesignFileLayouts() {
  static const std::vector<FileLayout> files = {
      {"Data/Engines.ivd", {&kEngineSection}},
      {"Data/Weapons.ivd", {&kWeaponSection}},
      {"Data/Turrets.ivd", {&kTurretSection, &kBarrelSection}},
      {"Data/Sensors.ivd", {&kSensorSection}},
      {"Data/Reactors.ivd", {&kReactorSection}},
      {"Data/HyperDrives.ivd", {&kHyperDriveSection}},
      {"Data/Ships.ivd",
       {&kShipSection, &kSensorMountSection, &kWeaponMountSection, &kTurretMountSection,
        &kEngineMountSection, &kReactorMountSection, &kHyperDriveMountSection, &kEcMountSection}},
  };
  return files;
}

const FileLayout& ProfileFileLayout() {
  static const FileLayout file = {"Data/Player.ivd", {&kPlayerSection}};
  return file;
}
