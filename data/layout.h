// The layout of every data file: the section headers each file knows and the
// field lines of each section, in the order they are read. The loader reads
// its records through these tables (a record's members are checked against
// them when it compiles), so the data checker and the format reference can
// follow the very same ones.
#pragma once
#include <cstddef>
#include <cstdint>
#include <istream>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "data/reader.h"

enum class FieldType {
  Integer,        // optional sign and digits, 32 bits
  Real,           // decimal real, 32-bit float
  Flag,           // exactly 0 or 1
  Word,           // one word, kept as text
  Image,          // an image file name; the catalogue keeps it
  OptionalImage,  // an image file name, or a word starting with 0 for none
};

struct FieldLayout {
  const char* label;
  FieldType type;
};

struct SectionLayout {
  const char* header;
  const FieldLayout* fields;
  size_t fieldCount;
  // The section whose last record this one belongs to (a ship's components,
  // a turret's barrels); nullptr for a record of its own.
  const SectionLayout* owner;
};

struct FileLayout {
  const char* path;  // relative to the game folder
  std::vector<const SectionLayout*> sections;
};

inline constexpr FieldLayout kEngineFields[] = {
    {"field1", FieldType::Integer},          {"thrust", FieldType::Real},
    {"drag", FieldType::Integer},            {"turnThrust", FieldType::Real},
    {"turnDrag", FieldType::Integer},        {"field6", FieldType::Integer},
    {"exhaustLifetime", FieldType::Real},    {"exhaustInterval", FieldType::Real},
    {"exhaustWidth", FieldType::Real},       {"exhaustHeight", FieldType::Real},
    {"exhaustTexture", FieldType::Image},
};

inline constexpr FieldLayout kWeaponFields[] = {
    {"field1", FieldType::Integer},         {"field2", FieldType::Integer},
    {"damage", FieldType::Integer},         {"maxCharge", FieldType::Integer},
    {"impactForce", FieldType::Integer},    {"shotCost", FieldType::Integer},
    {"rechargeAmount", FieldType::Integer}, {"refireDelay", FieldType::Real},
    {"rechargeDelay", FieldType::Real},     {"rechargeInterval", FieldType::Real},
    {"range", FieldType::Integer},          {"blastSpeed", FieldType::Integer},
    {"burstSize", FieldType::Integer},      {"blastKind", FieldType::Integer},
    {"blastSpin", FieldType::Integer},      {"spriteLayers", FieldType::Integer},
    {"halfWidth", FieldType::Real},         {"halfHeight", FieldType::Real},
    {"texture", FieldType::Image},
};

inline constexpr FieldLayout kTurretFields[] = {
    {"field1", FieldType::Integer},    {"weaponDesignIndex", FieldType::Integer},
    {"autoTarget", FieldType::Flag},   {"turnSpeed", FieldType::Real},
    {"halfWidth", FieldType::Real},    {"halfHeight", FieldType::Real},
    {"texture", FieldType::Image},
};

inline constexpr FieldLayout kBarrelFields[] = {
    {"group", FieldType::Integer},
    {"mountAngle", FieldType::Real},
    {"mountDistance", FieldType::Real},
};

inline constexpr FieldLayout kSensorFields[] = {
    {"field1", FieldType::Integer},
    {"field2", FieldType::Integer},
    {"field3", FieldType::Integer},
    {"field4", FieldType::Integer},
};

inline constexpr FieldLayout kReactorFields[] = {
    {"field1", FieldType::Integer},
    {"field2", FieldType::Integer},
    {"field3", FieldType::Integer},
};

inline constexpr FieldLayout kHyperDriveFields[] = {
    {"field1", FieldType::Integer}, {"field2", FieldType::Integer}, {"field3", FieldType::Integer},
    {"field4", FieldType::Integer}, {"field5", FieldType::Integer}, {"field6", FieldType::Integer},
};

inline constexpr FieldLayout kShipFields[] = {
    {"field1", FieldType::Integer},          {"halfWidth", FieldType::Real},
    {"halfHeight", FieldType::Real},         {"text1", FieldType::Word},
    {"text2", FieldType::Word},              {"mass", FieldType::Integer},
    {"hull", FieldType::Integer},            {"field8", FieldType::Real},
    {"damageStages", FieldType::Integer},    {"field10", FieldType::Integer},
    {"hitDebrisSize", FieldType::Integer},   {"wreckDebrisSize", FieldType::Integer},
    {"debrisTexture", FieldType::Image},     {"texture", FieldType::Image},
    {"bumpTexture", FieldType::OptionalImage},
};

// Sensors, engines, reactors and hyperdrives mount alike.
inline constexpr FieldLayout kMountFields[] = {
    {"designIndex", FieldType::Integer},
    {"mountAngle", FieldType::Real},
    {"mountDistance", FieldType::Real},
};

inline constexpr FieldLayout kWeaponMountFields[] = {
    {"designIndex", FieldType::Integer}, {"group", FieldType::Integer},
    {"mountAngle", FieldType::Real},     {"mountDistance", FieldType::Real},
    {"facing", FieldType::Real},
};

inline constexpr FieldLayout kTurretMountFields[] = {
    {"designIndex", FieldType::Integer}, {"mountAngle", FieldType::Real},
    {"mountDistance", FieldType::Real},  {"facing", FieldType::Real},
    {"arcWidth", FieldType::Real},
};

inline constexpr FieldLayout kEcMountFields[] = {
    {"mountAngle", FieldType::Real},
    {"mountDistance", FieldType::Real},
};

inline constexpr FieldLayout kPlayerFields[] = {
    {"shipDesignIndex", FieldType::Integer},
    {"startX", FieldType::Real},
    {"startY", FieldType::Real},
};

#define IV_SECTION(header, fields, owner) \
  SectionLayout { header, fields, std::size(fields), owner }

inline constexpr SectionLayout kEngineSection = IV_SECTION("[Engine]", kEngineFields, nullptr);
inline constexpr SectionLayout kWeaponSection = IV_SECTION("[Weapon]", kWeaponFields, nullptr);
inline constexpr SectionLayout kTurretSection = IV_SECTION("[Turret]", kTurretFields, nullptr);
inline constexpr SectionLayout kBarrelSection =
    IV_SECTION("[Weapon]", kBarrelFields, &kTurretSection);
inline constexpr SectionLayout kSensorSection = IV_SECTION("[Sensor]", kSensorFields, nullptr);
inline constexpr SectionLayout kReactorSection = IV_SECTION("[Reactor]", kReactorFields, nullptr);
inline constexpr SectionLayout kHyperDriveSection =
    IV_SECTION("[HyperDrive]", kHyperDriveFields, nullptr);
inline constexpr SectionLayout kShipSection = IV_SECTION("[Ship]", kShipFields, nullptr);
inline constexpr SectionLayout kSensorMountSection =
    IV_SECTION("[Sensor]", kMountFields, &kShipSection);
inline constexpr SectionLayout kWeaponMountSection =
    IV_SECTION("[Weapon]", kWeaponMountFields, &kShipSection);
inline constexpr SectionLayout kTurretMountSection =
    IV_SECTION("[Turret]", kTurretMountFields, &kShipSection);
inline constexpr SectionLayout kEngineMountSection =
    IV_SECTION("[Engine]", kMountFields, &kShipSection);
inline constexpr SectionLayout kReactorMountSection =
    IV_SECTION("[Reactor]", kMountFields, &kShipSection);
inline constexpr SectionLayout kHyperDriveMountSection =
    IV_SECTION("[HyperDrive]", kMountFields, &kShipSection);
inline constexpr SectionLayout kEcMountSection =
    IV_SECTION("[EC]", kEcMountFields, &kShipSection);
inline constexpr SectionLayout kPlayerSection = IV_SECTION("[Player]", kPlayerFields, nullptr);

#undef IV_SECTION

// The seven design files in the order they are read (later files refer to
// earlier ones by index), each with its headers in the order they are tested.
const std::vector<FileLayout>& DesignFileLayouts();
// Data/Player.ivd, read after the designs.
const FileLayout& ProfileFileLayout();

// The C++ type a field of each type is read into.
template <FieldType> struct FieldValue;
template <> struct FieldValue<FieldType::Integer> { using Type = int32_t; };
template <> struct FieldValue<FieldType::Real> { using Type = float; };
template <> struct FieldValue<FieldType::Flag> { using Type = uint8_t; };
template <> struct FieldValue<FieldType::Word> { using Type = std::string; };
template <> struct FieldValue<FieldType::Image> { using Type = std::string; };
template <> struct FieldValue<FieldType::OptionalImage> { using Type = std::string; };

namespace layout_detail {
template <const SectionLayout& Section, typename... Values, size_t... I>
constexpr bool ValuesMatch(std::index_sequence<I...>) {
  return (std::is_same_v<Values, typename FieldValue<Section.fields[I].type>::Type> && ...);
}

inline void ReadValue(std::istream& in, int32_t& value) { ReadField(in, value); }
inline void ReadValue(std::istream& in, float& value) { ReadField(in, value); }
inline void ReadValue(std::istream& in, uint8_t& value) { ReadField(in, value); }
inline void ReadValue(std::istream& in, std::string& value) { ReadField(in, value); }
}  // namespace layout_detail

// Reads one record's field lines into `values`, one per field of the
// section, in order. A malformed value fails the stream, and the fields after
// it read nothing.
template <const SectionLayout& Section, typename... Values>
void ReadRecord(std::istream& in, Values&... values) {
  static_assert(sizeof...(Values) == Section.fieldCount, "one value per field of the section");
  static_assert(layout_detail::ValuesMatch<Section, Values...>(
                    std::make_index_sequence<sizeof...(Values)>{}),
                "each value has its field's type");
  (layout_detail::ReadValue(in, values), ...);
}
