#include "data/check.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <map>
#include <new>
#include <set>
#include <sstream>
#include <vector>

#include "core/files.h"
#include "data/design_textures.h"
#include "data/image_bmp.h"
#include "data/image_tga.h"
#include "data/layout.h"
#include "data/mission_check.h"
#include "data/reader.h"

namespace {

struct Problem {
  size_t fileOrder;
  int line;
  std::string message;
};

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

bool IsSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

bool LooksLikeHeader(const std::string& word) {
  return word.size() >= 2 && word.front() == '[' && word.back() == ']';
}

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// What a design index counts: the records of one section of an earlier file.
struct IndexTarget {
  const SectionLayout* section;
  const char* noun;  // "weapon design"
};

// Which fields are design indices, and into which list.
IndexTarget IndexTargetOf(const SectionLayout& section, const std::string& label) {
  if (label == "designIndex") {
    if (&section == &kSensorMountSection) return {&kSensorSection, "sensor design"};
    if (&section == &kWeaponMountSection) return {&kWeaponSection, "weapon design"};
    if (&section == &kTurretMountSection) return {&kTurretSection, "turret design"};
    if (&section == &kEngineMountSection) return {&kEngineSection, "engine design"};
    if (&section == &kReactorMountSection) return {&kReactorSection, "reactor design"};
    if (&section == &kHyperDriveMountSection) return {&kHyperDriveSection, "hyperdrive design"};
  }
  if (&section == &kTurretSection && label == "weaponDesignIndex")
    return {&kWeaponSection, "weapon design"};
  if (&section == &kPlayerSection && label == "shipDesignIndex")
    return {&kShipSection, "ship design"};
  return {nullptr, nullptr};
}

// What the game does when an index names nothing.
const char* IndexFallout(const SectionLayout& section) {
  if (&section == &kTurretSection) return "the turret turns but never fires";
  if (&section == &kPlayerSection) return "the game gives the player ship design 0 instead";
  if (&section == &kEcMountSection || &section == &kReactorMountSection ||
      &section == &kHyperDriveMountSection)
    return "the game ignores this component";
  return "the game leaves this component off the ship";
}

// One field line as the checker saw it.
struct ReadValue {
  std::string label;
  int line = 0;
  bool ok = false;
  double number = 0;
  std::string text;
};

// A design index, a weapon group or a barrel group, checked once every file
// is read (an index counts the records of an earlier file).
struct IndexUse {
  size_t fileOrder;
  int line;
  const SectionLayout* section;
  std::string label;
  int64_t value;
};

struct GroupUse {
  int line;
  int32_t group;
  bool barrel;          // a barrel is always mounted with its turret
  int64_t weaponIndex;  // a ship's weapon is mounted only when its design exists
};

struct GroupOwner {
  size_t fileOrder;
  bool ship;  // a ship's weapons, or else a turret's barrels
  std::vector<GroupUse> uses;
};

const char* TypeWords(FieldType type) {
  switch (type) {
    case FieldType::Integer: return "a whole number";
    case FieldType::Real: return "a number";
    case FieldType::Flag: return "0 or 1";
    default: return "a word";
  }
}

class Checker {
 public:
  explicit Checker(std::string folder) : folder_(std::move(folder)) {}

  void CheckFile(size_t order, const FileLayout& file) {
    order_ = order;
    file_ = &file;
    std::vector<uint8_t> bytes;
    const FileRead read = ReadWholeFile((std::filesystem::path(folder_) / file.path).string(), &bytes);
    // A folder opens but gives the game's reader nothing, as a missing file does.
    if (read == FileRead::CannotOpen || read == FileRead::ReadError) {
      missing_.insert(file.path);
      for (const SectionLayout* section : file.sections) counts_[section];
      Report(0, "the file is missing (or cannot be opened); the game reads nothing from it");
      return;
    }
    if (read == FileRead::OutOfMemory) throw std::bad_alloc();  // too large to hold: stops the check
    text_.assign(bytes.begin(), bytes.end());
    lineStarts_ = {0};
    for (size_t i = 0; i < text_.size(); ++i)
      if (text_[i] == '\n') lineStarts_.push_back(i + 1);
    seenOwners_.clear();
    silent_ = false;
    stray_ = {};

    std::vector<DataSection> sections;
    for (const SectionLayout* section : file.sections)
      sections.push_back({section->header, [this, section](std::istream& in) {
                            FlushStray();
                            silent_ = false;
                            CheckRecord(in, *section);
                          }});
    std::istringstream in(text_);
    ScanDataFile(in, sections, [this](std::istream& stream, const std::string& word) {
      Skipped(stream, word);
    });
    FlushStray();
  }

  // The checks that need every file read: indices and groups.
  void CheckAcrossFiles() {
    for (const IndexUse& use : indexUses_) {
      const IndexTarget target = IndexTargetOf(*use.section, use.label);
      const FileLayout* targetFile = FileOf(target.section);
      if (targetFile == nullptr || missing_.count(targetFile->path)) continue;
      const size_t count = counts_[target.section];
      if (use.value >= 0 && static_cast<size_t>(use.value) < count) continue;
      std::string has = count == 0 ? "has none"
                                   : "has " + std::to_string(count) + ", numbered 0 to " +
                                         std::to_string(count - 1);
      problems_.push_back({use.fileOrder, use.line,
                           Quoted(use.label) + " " + std::to_string(use.value) + " names no " +
                               target.noun + ": " + targetFile->path + " " + has + "; " +
                               IndexFallout(*use.section)});
    }
    for (const GroupOwner& owner : groupOwners_) CheckGroups(owner);
  }

  int Finish(std::ostream& out, size_t fileCount,
             const std::vector<MissionFileProblem>& missionProblems) {
    std::stable_sort(problems_.begin(), problems_.end(), [](const Problem& a, const Problem& b) {
      return a.fileOrder != b.fileOrder ? a.fileOrder < b.fileOrder : a.line < b.line;
    });
    std::set<size_t> files;
    for (const Problem& p : problems_) {
      out << FilePath(p.fileOrder) << ':' << p.line << ": " << p.message << '\n';
      files.insert(p.fileOrder);
    }
    std::set<std::string> missionFiles;
    for (const MissionFileProblem& p : missionProblems) {
      out << p.file << ':' << p.line << ": " << p.message << '\n';
      missionFiles.insert(p.file);
    }
    const size_t count = problems_.size() + missionProblems.size();
    const size_t inFiles = files.size() + missionFiles.size();
    if (count == 0) {
      out << "no problems in " << fileCount << " files\n";
      return 0;
    }
    out << count << (count == 1 ? " problem in " : " problems in ") << inFiles
        << (inFiles == 1 ? " file\n" : " files\n");
    return 1;
  }

  std::vector<const FileLayout*> files;

 private:
  const char* FilePath(size_t order) const { return files[order]->path; }

  const FileLayout* FileOf(const SectionLayout* section) const {
    for (const FileLayout* file : files)
      for (const SectionLayout* s : file->sections)
        if (s == section) return file;
    return nullptr;
  }

  void Report(int line, std::string message) {
    problems_.push_back({order_, line, std::move(message)});
  }

  int LineAt(size_t offset) const {
    return static_cast<int>(std::upper_bound(lineStarts_.begin(), lineStarts_.end(), offset) -
                            lineStarts_.begin());
  }

  size_t SkipSpace(size_t offset) const {
    while (offset < text_.size() && IsSpace(text_[offset])) ++offset;
    return offset;
  }

  size_t WordEnd(size_t offset) const {
    while (offset < text_.size() && !IsSpace(text_[offset])) ++offset;
    return offset;
  }

  // The line of the last word in the file, where a cut-short record ends.
  int LastLine() const {
    size_t end = text_.size();
    while (end > 0 && IsSpace(text_[end - 1])) --end;
    return LineAt(end == 0 ? 0 : end - 1);
  }

  // Where the stream stands; a failed stream is asked without disturbing
  // what the scan will see next.
  static size_t Position(std::istream& in, size_t textSize) {
    const std::ios::iostate state = in.rdstate();
    in.clear();
    const std::streampos pos = in.tellg();
    in.setstate(state);
    return pos < 0 ? textSize : static_cast<size_t>(pos);
  }

  // A word the game skips: an unknown header opens a run of skipped words
  // that is reported once; other words are reported once per line.
  void Skipped(std::istream& in, const std::string& word) {
    const size_t end = Position(in, text_.size());
    const int line = LineAt(end == 0 ? 0 : end - 1);
    if (LooksLikeHeader(word)) {
      FlushStray();
      silent_ = true;
      Report(line, UnknownHeaderMessage(word));
      return;
    }
    if (silent_) return;
    if (stray_.line != line) FlushStray();
    stray_.line = line;
    stray_.words += (stray_.words.empty() ? "" : " ") + word;
  }

  void FlushStray() {
    if (!stray_.words.empty())
      Report(stray_.line, "stray words " + Quoted(stray_.words) +
                              " outside any field line; the game skips them");
    stray_ = {};
  }

  std::string KnownHeaders() const {
    std::string list;
    std::set<std::string> seen;
    for (const SectionLayout* s : file_->sections) {
      if (!seen.insert(s->header).second) continue;
      list += (list.empty() ? "" : " ") + std::string(s->header);
    }
    return list;
  }

  std::string UnknownHeaderMessage(const std::string& word) const {
    const std::string skipped = "; the game skips it and every line up to the next section";
    for (const SectionLayout* s : file_->sections)
      if (Lower(s->header) == Lower(word))
        return "unknown section " + Quoted(word) + ": did you mean " + Quoted(s->header) +
               " (letter case counts)" + skipped;
    for (const FileLayout* other : files)
      for (const SectionLayout* s : other->sections)
        if (word == s->header)
          return "the section " + Quoted(word) + " belongs in " + other->path +
                 "; this file knows only " + KnownHeaders() + skipped;
    return "unknown section " + Quoted(word) + ": this file knows only " + KnownHeaders() +
           skipped;
  }

  void CheckRecord(std::istream& in, const SectionLayout& section) {
    const size_t headerEnd = Position(in, text_.size());
    const int headerLine = LineAt(headerEnd == 0 ? 0 : headerEnd - 1);
    SkipRestOfLine(in);

    bool owned = true;
    if (section.owner) {
      owned = seenOwners_.count(section.owner) != 0;
      if (!owned)
        Report(headerLine, std::string("this ") + section.header +
                               (section.owner == &kTurretSection ? " barrel" : " component") +
                               " comes before any " + section.owner->header +
                               " record; the game drops it");
    } else {
      ++counts_[&section];
      seenOwners_.insert(&section);
      if (&section == &kShipSection || &section == &kTurretSection)
        groupOwners_.push_back({order_, &section == &kShipSection, {}});
    }

    std::vector<ReadValue> values;
    bool shifted = false;
    for (size_t i = 0; i < section.fieldCount; ++i) {
      const FieldLayout& field = section.fields[i];
      const size_t labelStart = SkipSpace(Position(in, text_.size()));
      if (labelStart >= text_.size()) {
        Report(LastLine(), CutShortMessage(section, i, false));
        in.setstate(std::ios::failbit);
        return;
      }
      const size_t labelEnd = WordEnd(labelStart);
      std::string label = text_.substr(labelStart, labelEnd - labelStart);
      if (label.size() > kMaxWordLength) label.resize(kMaxWordLength);
      ReadValue value;
      value.label = field.label;
      value.line = LineAt(labelStart);
      if (!shifted && label != field.label) {
        shifted = true;
        silent_ = true;  // the lines after a shifted record are read out of place
        Report(value.line, MismatchMessage(field.label, label));
      }
      const size_t valueStart = SkipSpace(labelEnd);
      const std::string valueWord = text_.substr(valueStart, WordEnd(valueStart) - valueStart);
      if (!ReadOne(in, field, value)) {
        const size_t stop = Position(in, text_.size());
        if (valueStart >= text_.size()) {
          Report(LastLine(), CutShortMessage(section, i, true));
        } else {
          Report(LineAt(std::min(stop, text_.size() - 1)),
                 MalformedMessage(field, value.line, LineAt(valueStart), valueWord));
        }
        return;
      }
      if (shifted) continue;  // one report for the record: its values are out of place
      if (field.type == FieldType::Integer || field.type == FieldType::Flag ||
          field.type == FieldType::Real)
        CheckWholeWordRead(field, value, valueWord);
      values.push_back(value);
      CheckValue(section, field, value, owned);
    }
    if (!shifted) CheckRecordValues(section, values);
  }

  // Reads one field with the game's own reader.
  bool ReadOne(std::istream& in, const FieldLayout& field, ReadValue& value) {
    switch (field.type) {
      case FieldType::Integer: {
        int32_t v = 0;
        value.ok = ReadField(in, v);
        value.number = v;
        break;
      }
      case FieldType::Real: {
        float v = 0;
        value.ok = ReadField(in, v);
        value.number = v;
        break;
      }
      case FieldType::Flag: {
        uint8_t v = 0;
        value.ok = ReadField(in, v);
        value.number = v;
        break;
      }
      default:
        value.ok = ReadField(in, value.text);
        break;
    }
    return value.ok;
  }

  // A number the reader took from the front of a longer word ("1.5" read as
  // a whole number gives 1) is not what its writer meant.
  void CheckWholeWordRead(const FieldLayout& field, const ReadValue& value,
                          const std::string& word) {
    std::istringstream alone(word);
    if (field.type == FieldType::Real) {
      float v = 0;
      alone >> v;
    } else {
      int32_t v = 0;
      alone >> v;
    }
    if (alone.peek() == std::char_traits<char>::eof()) return;
    char shown[64];
    std::snprintf(shown, sizeof shown, "%g", value.number);
    Report(value.line, Quoted(field.label) + " should be " + TypeWords(field.type) +
                           ", but the game reads " + Quoted(word) + " as " + shown +
                           " and ignores the rest");
  }

  std::string CutShortMessage(const SectionLayout& section, size_t missingFrom,
                              bool labelRead) const {
    const size_t missing = section.fieldCount - missingFrom;
    std::string message = std::string("the file ends inside this ") + section.header +
                          " record, before the " + (labelRead ? "value of " : "field ") +
                          Quoted(section.fields[missingFrom].label);
    if (missing > 1) message += " (" + std::to_string(missing) + " fields missing)";
    return message + "; the game leaves the missing fields empty";
  }

  static std::string MismatchMessage(const std::string& expected, const std::string& found) {
    std::string message = "expected the field " + Quoted(expected) + " but found ";
    if (found.compare(0, 2, "//") == 0)
      return message + "a comment; comments may not sit between the field lines of a record";
    if (LooksLikeHeader(found))
      return message + "the section " + Quoted(found) +
             ": this record is cut short, and the game reads the next lines as its missing fields";
    return message + Quoted(found) +
           "; the game reads field lines by position, so every field from here on is misread";
  }

  static std::string MalformedMessage(const FieldLayout& field, int labelLine, int valueLine,
                                      const std::string& valueWord) {
    const std::string stops = "; the game stops reading this file here";
    if (valueLine != labelLine)
      return Quoted(field.label) + " on line " + std::to_string(labelLine) +
             " has no value, and " + Quoted(valueWord) + " is not " + TypeWords(field.type) +
             stops;
    std::string wanted = TypeWords(field.type);
    if (field.type == FieldType::Integer)
      wanted += " from -2147483648 to 2147483647";
    else if (field.type == FieldType::Real)
      wanted += " such as 2.5";
    return Quoted(field.label) + " should be " + wanted + ", not " + Quoted(valueWord) + stops;
  }

  void CheckValue(const SectionLayout& section, const FieldLayout& field, const ReadValue& value,
                  bool owned) {
    if (field.type == FieldType::Image ||
        (field.type == FieldType::OptionalImage && !(value.text.size() && value.text[0] == '0')))
      CheckImage(field, value);
    if (field.type == FieldType::Integer && owned && IndexTargetOf(section, field.label).section)
      indexUses_.push_back(
          {order_, value.line, &section, field.label, static_cast<int64_t>(value.number)});
    if (!owned || field.type != FieldType::Integer) return;
    if (&section == &kWeaponMountSection && value.label == "designIndex")
      lastWeaponIndex_ = static_cast<int64_t>(value.number);
    const bool shipGroup = &section == &kWeaponMountSection && value.label == "group";
    const bool barrelGroup = &section == &kBarrelSection && value.label == "group";
    if ((shipGroup || barrelGroup) && !groupOwners_.empty())
      groupOwners_.back().uses.push_back(
          {value.line, static_cast<int32_t>(value.number), barrelGroup, lastWeaponIndex_});
  }

  // Rules on values the game divides by or counts with.
  void CheckRecordValues(const SectionLayout& section, const std::vector<ReadValue>& values) {
    auto find = [&](const char* label) -> const ReadValue* {
      for (const ReadValue& v : values)
        if (v.label == label) return &v;
      return nullptr;
    };
    auto notZero = [&](const char* label, const char* why) {
      const ReadValue* v = find(label);
      if (v && v->number == 0) Report(v->line, Quoted(label) + " is 0; it must not be, " + why);
    };
    if (&section == &kShipSection) {
      notZero("mass", "as the game divides by a ship's mass (thrust, turning, hits)");
      notZero("hull", "as the game divides by it to draw the hull bar");
      if (const ReadValue* v = find("damageStages"); v && v->number < 0)
        Report(v->line, Quoted("damageStages") + " is " + std::to_string(int64_t(v->number)) +
                            "; it must be 0 or more (with fewer the ship never shows damage)");
    }
    if (&section == &kWeaponSection) {
      notZero("maxCharge", "as the game divides by it to draw the charge bar");
      const ReadValue* burst = find("burstSize");
      const ReadValue* kind = find("blastKind");
      if (burst && kind && kind->number == 1 && burst->number > 0 && burst->number < 55)
        Report(burst->line,
               Quoted("burstSize") + " " + std::to_string(int64_t(burst->number)) +
                   " gives the burst at the end of the flight a lifetime of 0 (burstSize / 55 "
                   "in whole numbers), and the game divides by that lifetime; use 0 for no "
                   "burst, or 55 or more");
    }
    if (&section == &kEngineSection)
      notZero("exhaustLifetime", "as the game divides by it to fade the exhaust puffs");
  }

  void CheckImage(const FieldLayout& field, const ReadValue& value) {
    const std::string& name = value.text;
    const std::string problem = ImageProblem(name);
    if (!problem.empty()) Report(value.line, Quoted(field.label) + " " + problem);
  }

  // Mirrors the design-image loader: the name picks the reader.
  std::string ImageProblem(const std::string& name) const {
    const std::string shown = Quoted(name);
    const DesignImageKinds kinds = DesignImageKindsOf(name);
    const bool bmp = kinds.bmp, tga = kinds.tga;
    if (!bmp && !tga)
      return "names " + shown +
             ", which is neither a BMP nor a TGA image (the name must contain \"bmp\" or "
             "\"tga\"); the game draws nothing for it";
    const std::filesystem::path path = std::filesystem::path(folder_) / name;
    std::error_code error;
    if (!std::filesystem::exists(path, error))
      return "names the image " + shown + ", which does not exist";
    std::vector<uint8_t> bytes;
    const FileRead read = ReadWholeFile(path.string(), &bytes);
    if (read == FileRead::OutOfMemory) throw std::bad_alloc();
    if (read != FileRead::Ok || bytes.empty())
      return "names the image " + shown + ", which cannot be read";
    if (bmp) {
      BmpImage image;
      switch (DecodeBmp(bytes.data(), bytes.size(), &image)) {
        case BmpDecodeResult::Ok:
          break;
        case BmpDecodeResult::UnknownFormat:
          return "names the image " + shown +
                 ", which is not a BMP file the game can read: its header is of an unknown kind";
        case BmpDecodeResult::ConversionError:
          return "names the image " + shown +
                 ", which is not a BMP file the game can read: its header or pixels do not "
                 "make a picture";
        case BmpDecodeResult::OutOfMemory:
          return "names the image " + shown + ", which is too large to load";
      }
    }
    if (tga) {
      TgaImage image;
      if (!DecodeTga(bytes.data(), bytes.size(), &image))
        return "names the image " + shown +
               ", which is not a TGA file the game can read (uncompressed true colour, 24 or 32 "
               "bits, no image ID or colour map)";
    }
    return "";
  }

  void CheckGroups(const GroupOwner& owner) {
    const char* what = owner.ship ? "weapon" : "barrel";
    const char* whose = owner.ship ? "this ship" : "this turret";
    // The game mounts only weapons whose design exists.
    std::vector<GroupUse> uses;
    for (const GroupUse& use : owner.uses)
      if (use.barrel || Mounted(use.weaponIndex)) uses.push_back(use);
    if (uses.empty()) return;
    std::set<int32_t> groups;
    for (const GroupUse& use : uses) {
      if (use.group < 0) {
        problems_.push_back({owner.fileOrder, use.line,
                             std::string(what) + " group " + std::to_string(use.group) +
                                 " never fires: groups are numbered from 0"});
        continue;
      }
      groups.insert(use.group);
    }
    if (groups.empty()) return;
    // The game counts a group only when it is at or above the count so far.
    int32_t count = 1;
    for (const GroupUse& use : uses)
      if (use.group >= count) ++count;
    int32_t firstGap = -1;
    for (int32_t g = 0; g <= *groups.rbegin(); ++g)
      if (!groups.count(g)) {
        firstGap = g;
        break;
      }
    std::string list;
    for (int32_t g : groups) list += (list.empty() ? "" : ", ") + std::to_string(g);
    for (const GroupUse& use : uses) {
      if (firstGap >= 0 && use.group > firstGap) {
        problems_.push_back(
            {owner.fileOrder, use.line,
             std::string(what) + " groups skip " + std::to_string(firstGap) + " (" + whose +
                 " has " + list + "): number them 0, 1, 2, ... with none left out; the game "
                 "counts the groups as if none were, so some " + what +
                 "s never fire" + (owner.ship ? " and the firing can stall" : "")});
        return;
      }
      if (use.group >= count) {
        problems_.push_back(
            {owner.fileOrder, use.line,
             std::string(what) + " group " + std::to_string(use.group) + " never fires: the "
                 "game counts the groups in file order and finds only " + std::to_string(count) +
                 "; list the " + what + "s in group order"});
        return;
      }
    }
  }

  bool Mounted(int64_t weaponIndex) const {
    const FileLayout* weapons = FileOf(&kWeaponSection);
    if (weapons && missing_.count(weapons->path)) return true;  // reported once already
    auto found = counts_.find(&kWeaponSection);
    return found != counts_.end() && weaponIndex >= 0 &&
           static_cast<size_t>(weaponIndex) < found->second;
  }

  std::string folder_;
  size_t order_ = 0;
  const FileLayout* file_ = nullptr;
  std::string text_;
  std::vector<size_t> lineStarts_;
  std::set<const SectionLayout*> seenOwners_;
  // Skipped words go unreported after an unknown header or a shifted record:
  // the one report there already explains them.
  bool silent_ = false;
  struct {
    int line = 0;
    std::string words;
  } stray_;
  int64_t lastWeaponIndex_ = 0;
  std::map<const SectionLayout*, size_t> counts_;
  std::set<std::string> missing_;
  std::vector<IndexUse> indexUses_;
  std::vector<GroupOwner> groupOwners_;
  std::vector<Problem> problems_;
};

}  // namespace

int RunDataCheck(const std::string& folder, std::ostream& out) {
  Checker checker(folder);
  for (const FileLayout& file : DesignFileLayouts()) checker.files.push_back(&file);
  checker.files.push_back(&ProfileFileLayout());
  for (size_t i = 0; i < checker.files.size(); ++i) checker.CheckFile(i, *checker.files[i]);
  checker.CheckAcrossFiles();
  size_t missionFiles = 0;
  const std::vector<MissionFileProblem> missions = CheckMissionFiles(folder, &missionFiles);
  return checker.Finish(out, checker.files.size() + missionFiles, missions);
}
