/*
 * Frees owned design records and gives bounds-checked lookups and image-name interning for the
 * catalogue. The catalogue owns each raw pointer in its lists: ClearDesigns deletes every record
 * and empties the lists, and both the destructor and move assignment go through it. Ship and
 * turret records free their own slots and text buffers when deleted.
 */
#include "data/designs.h"

#include <utility>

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
  // For a list of three records, indices 0 to 2 give a record, while -1 and 3 give nullptr.
  if (index < 0 || static_cast<size_t>(index) >= list.size()) return nullptr;
  return list[static_cast<size_t>(index)];
}
template <typename T>
void FreeAll(std::vector<T*>& list) {
  for (T* record : list) delete record;
  list.clear();
}
}  // namespace

EngineDesign* FindEngineDesign(const DesignCatalogue& catalogue, int32_t index) {
  return Find(catalogue.engineDesigns, index);
}
WeaponDesign* FindWeaponDesign(const DesignCatalogue& catalogue, int32_t index) {
  return Find(catalogue.weaponDesigns, index);
}
TurretDesign* FindTurretDesign(const DesignCatalogue& catalogue, int32_t index) {
  return Find(catalogue.turretDesigns, index);
}
ShipDesign* FindShipDesign(const DesignCatalogue& catalogue, int32_t index) {
  return Find(catalogue.shipDesigns, index);
}

ImageIndex AddDesignImage(DesignCatalogue& catalogue, const std::string& fileName) {
  // Cut at the first NUL, so "a.bmp\0x" is stored and matched as "a.bmp".
  const std::string name = fileName.c_str();
  // Linear search, first match wins: names a, b, a give indices 0, 1, 0.
  for (size_t i = 0; i < catalogue.images.size(); ++i)
    if (catalogue.images[i] == name) return static_cast<ImageIndex>(i);
  catalogue.images.push_back(name);
  return static_cast<ImageIndex>(catalogue.images.size() - 1);
}

void ClearDesigns(DesignCatalogue& catalogue) {
  FreeAll(catalogue.engineDesigns);
  FreeAll(catalogue.weaponDesigns);
  FreeAll(catalogue.turretDesigns);
  FreeAll(catalogue.sensorDesigns);
  FreeAll(catalogue.reactorDesigns);
  FreeAll(catalogue.hyperDriveDesigns);
  FreeAll(catalogue.shipDesigns);
  catalogue.images.clear();
}

// Members start empty, so the assignment's ClearDesigns frees nothing here.
DesignCatalogue::DesignCatalogue(DesignCatalogue&& other) noexcept { *this = std::move(other); }

DesignCatalogue& DesignCatalogue::operator=(DesignCatalogue&& other) noexcept {
  if (this == &other) return *this;
  // Frees this catalogue's own records first, since overwriting the vectors would leak them.
  ClearDesigns(*this);
  engineDesigns = std::move(other.engineDesigns);
  weaponDesigns = std::move(other.weaponDesigns);
  turretDesigns = std::move(other.turretDesigns);
  sensorDesigns = std::move(other.sensorDesigns);
  reactorDesigns = std::move(other.reactorDesigns);
  hyperDriveDesigns = std::move(other.hyperDriveDesigns);
  shipDesigns = std::move(other.shipDesigns);
  images = std::move(other.images);
  // A moved-from vector is valid but not promised empty, so clearing keeps the source's destructor
  // from freeing records this catalogue now owns.
  other.engineDesigns.clear();
  other.weaponDesigns.clear();
  other.turretDesigns.clear();
  other.sensorDesigns.clear();
  other.reactorDesigns.clear();
  other.hyperDriveDesigns.clear();
  other.shipDesigns.clear();
  other.images.clear();
  return *this;
}

DesignCatalogue::~DesignCatalogue() { ClearDesigns(*this); }
