#include "data/designs.h"

std::vector<EngineDesign*> engineDesigns;
std::vector<WeaponDesign*> weaponDesigns;
std::vector<TurretDesign*> turretDesigns;
std::vector<SensorDesign*> sensorDesigns;
std::vector<ReactorDesign*> reactorDesigns;
std::vector<HyperDriveDesign*> hyperDriveDesigns;
std::vector<ShipDesign*> shipDesigns;

TurretDesign::~TurretDesign() {
  for (ComponentSlot* barrel : barrels) delete barrel;
}

ShipDesign::~ShipDesign() {
  for (ComponentSlot* c : components) delete c;
  delete[] text1;
  delete[] text2;
}

namespace {
template <typename T>
T* Find(const std::vector<T*>& list, int32_t index) {
  if (index < 0 || static_cast<size_t>(index) >= list.size()) return nullptr;
  return list[static_cast<size_t>(index)];
}
template <typename T>
void FreeAll(std::vector<T*>& list) {
  for (T* record : list) delete record;
  list.clear();
}
}  // namespace

EngineDesign* FindEngineDesign(int32_t index) { return Find(engineDesigns, index); }
WeaponDesign* FindWeaponDesign(int32_t index) { return Find(weaponDesigns, index); }
TurretDesign* FindTurretDesign(int32_t index) { return Find(turretDesigns, index); }
ShipDesign* FindShipDesign(int32_t index) { return Find(shipDesigns, index); }

void ClearDesigns() {
  FreeAll(engineDesigns);
  FreeAll(weaponDesigns);
  FreeAll(turretDesigns);
  FreeAll(sensorDesigns);
  FreeAll(reactorDesigns);
  FreeAll(hyperDriveDesigns);
  FreeAll(shipDesigns);
}
