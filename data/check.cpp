/*
 * Checks the design data files and the profile by reading them as the game does, with ScanDataFile
 * calling back for each known section header and for each skipped word, and with the game's
 * ReadField reading each field line by position. Each problem is kept with its file's place in
 * Checker::files and its line. RunDataCheck fills that list, checks the files one by one in that
 * order, then runs CheckAcrossFiles, because design indices and weapon groups are checked against
 * record counts that exist only once every file is read. Finish sorts and prints these problems
 * together with the mission files' problems and returns 1 if there were any, else 0.
 */
#include "data/check.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <map>
#include <new>
#include <set>
#include <sstream>
#include <vector>

#include "core/files.h"
#include "data/design_images.h"
#include "data/image_bmp.h"
#include "data/image_tga.h"
#include "data/layout.h"
#include "data/mission_check.h"
#include "data/suggest.h"
#include "data/reader.h"

namespace {

// fileOrder is the file's index in Checker::files; Finish sorts by it, then by line.
struct Problem {
  size_t fileOrder;
  int line;
  std::string message;
};

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

bool IsSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

// At least two characters, so "[" alone is not a header while "[]" is.
bool LooksLikeHeader(const std::string& word) {
  return word.size() >= 2 && word.front() == '[' && word.back() == ']';
}

// The cast to unsigned char keeps std::tolower defined for bytes above 127.
std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// Close enough to be a slip for `meant`: one edit in a short word, two in a
// longer one.
bool NearMiss(const std::string& word, const std::string& meant) {
  // The allowed EditDistance is 1 when meant has at most four characters, else 2: for "mass" the
  // limit is 1, for "thrust" it is 2.
  return EditDistance(word, meant) <= (meant.size() <= 4 ? 1u : 2u);
}

// What a design index counts: the records of one section of an earlier file.
struct IndexTarget {
  // A null section means the field is not a design index at all.
  const SectionLayout* section;
  const char* noun;  // "weapon design"
};

// Which fields are design indices, and into which list.
IndexTarget IndexTargetOf(const SectionLayout& section, const std::string& label) {
  // Sections are compared by address, so only the layout objects themselves match; any other field
  // gets {nullptr, nullptr}, which CheckValue uses to skip it.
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
  // Appended to the report of an index that is out of range, after the target file's record count.
  if (&section == &kTurretSection) return "the turret turns but never fires";
  if (&section == &kPlayerSection) return "the game gives the player ship design 0 instead";
  if (&section == &kEcMountSection || &section == &kReactorMountSection ||
      &section == &kHyperDriveMountSection)
    return "the game ignores this component";
  return "the game leaves this component off the ship";
}

// One field line as the checker saw it.
struct ReadValue {
  // Integers, reals and flags all end up in number as a double; word and image fields use text. ok
  // is false when the reader failed.
  std::string label;
  FieldType type = FieldType::Integer;
  int line = 0;
  bool ok = false;
  double number = 0;
  std::string text;
};

// A design index, a weapon group or a barrel group, checked once every file
// is read (an index counts the records of an earlier file).
struct IndexUse {
  // value is 64-bit so that a negative or full 32-bit index is reported as written.
  size_t fileOrder;
  int line;
  const SectionLayout* section;
  std::string label;
  int64_t value;
};

// weaponIndex is the designIndex of the last weapon mount read before this group field;
// CheckGroups uses it to drop groups of weapons that are never mounted.
struct GroupUse {
  int line;
  int32_t group;
  bool barrel;          // a barrel is always mounted with its turret
  int64_t weaponIndex;  // a ship's weapon is mounted only when its design exists
};

// One entry per ship or turret record. The group fields of the components or barrels that follow
// are appended to the most recent entry.
struct GroupOwner {
  size_t fileOrder;
  bool ship;  // a ship's weapons, or else a turret's barrels
  std::vector<GroupUse> uses;
};

// Every other field type (words, images) falls to "a word".
const char* TypeWords(FieldType type) {
  switch (type) {
    case FieldType::Integer: return "a whole number";
    case FieldType::Real: return "a number";
    case FieldType::Flag: return "0 or 1";
    default: return "a word";
  }
}

// A documented range of one field: from `low` (or above it) to `high`.
// Outside it, `why` says what the game does; a 0 that the game divides by
// gets `zeroWhy` instead.
struct ValueRange {
  // The fields of one range: section and label pick the field, low, aboveLow and high bound it,
  // and words and why are the text of the report.
  const SectionLayout* section;  // nullptr: this field in every section
  const char* label;
  double low;
  bool aboveLow;
  double high;
  const char* words;
  const char* why;
  const char* zeroWhy = nullptr;

  // For hull (low 20, aboveLow false) 20 holds and 19.5 does not. For exhaustLifetime (low 0,
  // aboveLow true) 0 fails, and CheckRecordValues then reports it with zeroWhy.
  bool Holds(double value) const {
    return (aboveLow ? value > low : value >= low) && value <= high;
  }
};

// With this as high only the lower bound can fail, since every finite value is at most infinity.
constexpr double kNoTop = std::numeric_limits<double>::infinity();
constexpr const char* kSpriteSize = "a size of 0 draws nothing, and a negative one draws the "
                                    "picture mirrored";
constexpr const char* kWholeSpriteSize = "the game drops the fraction; a size of 0 draws "
                                         "nothing, and a negative one draws the picture mirrored";
constexpr const char* kNoWait = "below 0 it acts as 0";

// In the order of docs/data-format.md.
const ValueRange kValueRanges[] = {
    {&kEngineSection, "thrust", 0, false, kNoTop, "0 or more",
     "a negative thrust pushes the ship the wrong way: its controls work backwards"},
    {&kEngineSection, "drag", 1, false, kNoTop, "1 or more",
     "the game counts anything below 1 as 1, the strongest damping"},
    {&kEngineSection, "turnThrust", 0, false, kNoTop, "0 or more",
     "a negative turning push turns the ship the wrong way"},
    {&kEngineSection, "turnDrag", 1, false, kNoTop, "1 or more",
     "the game counts anything below 1 as 1, the strongest damping"},
    {&kEngineSection, "exhaustLifetime", 0, true, kNoTop, "above 0",
     "a puff with a negative lifetime is gone before it is drawn",
     "the game divides by it to fade the exhaust puffs"},
    {&kEngineSection, "exhaustInterval", 0, true, kNoTop, "above 0",
     "at 0 or below a puff comes out every frame"},
    {&kEngineSection, "exhaustWidth", 0, true, kNoTop, "above 0", kSpriteSize},
    {&kEngineSection, "exhaustHeight", 0, true, kNoTop, "above 0", kSpriteSize},

    {&kWeaponSection, "damage", 0, false, kNoTop, "0 or more",
     "a negative damage mends the hull of the ship hit"},
    {&kWeaponSection, "maxCharge", 0, true, kNoTop, "above 0",
     "the charge bar divides by it, and the weapon starts with a negative charge",
     "the game divides by it to draw the charge bar"},
    {&kWeaponSection, "impactForce", 0, false, kNoTop, "0 or more",
     "a negative force spins the ship hit the other way, and the burst's shock wave does "
     "nothing"},
    {&kWeaponSection, "rechargeAmount", 0, false, kNoTop, "0 or more",
     "a negative amount drains the charge at every recharge step"},
    {&kWeaponSection, "refireDelay", 0, false, kNoTop, "0 or more", kNoWait},
    {&kWeaponSection, "rechargeDelay", 0, false, kNoTop, "0 or more", kNoWait},
    {&kWeaponSection, "rechargeInterval", 0, false, kNoTop, "0 or more", kNoWait},
    {&kWeaponSection, "range", 0, true, kNoTop, "above 0",
     "the shot dies as soon as it moves, and computer pilots never fire it"},
    {&kWeaponSection, "blastSpeed", 0, true, kNoTop, "above 0",
     "at 0 the shot never leaves the muzzle, and below 0 it flies backwards"},
    {&kWeaponSection, "blastKind", 0, false, 2, "0, 1 or 2",
     "other values act as 2: full brightness, no burst"},
    {&kWeaponSection, "spriteLayers", 1, false, kNoTop, "1 or more",
     "with fewer the shot is not drawn at all"},
    {&kWeaponSection, "halfWidth", 1, false, kNoTop, "1 or more", kWholeSpriteSize},
    {&kWeaponSection, "halfHeight", 1, false, kNoTop, "1 or more", kWholeSpriteSize},

    {&kTurretSection, "turnSpeed", 1, false, kNoTop, "1 or more",
     "the game drops the fraction; at 0 the turret never turns, and below 0 it turns away "
     "from its aim"},
    {&kTurretSection, "halfWidth", 0, true, kNoTop, "above 0", kSpriteSize},
    {&kTurretSection, "halfHeight", 0, true, kNoTop, "above 0", kSpriteSize},
    // Barrels and every component of a ship.
    {nullptr, "mountDistance", 0, false, kNoTop, "0 or more",
     "a negative distance puts it on the far side of the centre, as if its angle were turned "
     "by 180"},

    {&kShipSection, "halfWidth", 1, false, kNoTop, "1 or more", kWholeSpriteSize},
    {&kShipSection, "halfHeight", 1, false, kNoTop, "1 or more", kWholeSpriteSize},
    {&kShipSection, "mass", 0, true, kNoTop, "above 0",
     "a negative mass turns every push around: the ship's controls work backwards",
     "the game divides by a ship's mass (thrust, turning, hits)"},
    {&kShipSection, "hull", 20, false, kNoTop, "20 or more",
     "below 20 the ship starts disabled and blows up in its first frame",
     "the game divides by it to draw the hull bar"},
    {&kShipSection, "damageStages", 0, false, kNoTop, "0 or more",
     "with fewer the ship never shows damage"},
    {&kShipSection, "hitDebrisSize", 0, false, kNoTop, "0 or more",
     "the game draws a negative size as large, turned half round"},
    {&kShipSection, "wreckDebrisSize", 0, false, kNoTop, "0 or more",
     "the game draws a negative size as large, turned half round"},
    {&kTurretMountSection, "arcWidth", 0, false, 360, "0 to 360",
     "outside it the game's arc test finds the wrong arc"},
};

// Keeps two kinds of state: counts, index uses, group owners, missing files and problems gather
// over every file, while the text, line starts, owners, stray words and unknown header are reset
// for each file by CheckFile.
class Checker {
 public:
  explicit Checker(std::string folder) : folder_(std::move(folder)) {}

  // order must be this file's index in files, since FilePath and the final sort rely on it.
  void CheckFile(size_t order, const FileLayout& file) {
    order_ = order;
    file_ = &file;
    std::vector<uint8_t> bytes;
    const FileRead read = ReadWholeFile((std::filesystem::path(folder_) / file.path).string(), &bytes);
    // A folder opens but gives the game's reader nothing, as a missing file does.
    if (read == FileRead::CannotOpen || read == FileRead::ReadError) {
      // A missing file is remembered so that CheckAcrossFiles and Mounted do not report again the
      // indices and groups that point into it.
      missing_.insert(file.path);
      // operator[] creates a count of 0 for each of the file's sections without reading any
      // record.
      for (const SectionLayout* section : file.sections) counts_[section];
      Report(0, "the file is missing (or cannot be opened); the game reads nothing from it");
      return;
    }
    // The bad_alloc is not caught here or in RunDataCheck, so it ends the whole check.
    if (read == FileRead::OutOfMemory) throw std::bad_alloc();  // too large to hold: stops the check
    text_.assign(bytes.begin(), bytes.end());
    lineStarts_ = {0};
    for (size_t i = 0; i < text_.size(); ++i)
      if (text_[i] == '\n') lineStarts_.push_back(i + 1);
    // Owners are per file: a component can only join a ship record of the same file.
    seenOwners_.clear();
    lastOwner_.clear();
    silent_ = false;
    stray_ = {};
    unknownHeader_ = {};

    std::vector<DataSection> sections;
    for (const SectionLayout* section : file.sections)
      sections.push_back({section->header, [this, section](std::istream& in) {
                            // Words waiting before this header belong to earlier lines, so they
                            // are reported first.
                            FlushStray();
                            // The stream stands just after the header word; end - 1 is its last
                            // character and gives the header's line for FlushUnknownHeader's
                            // message.
                            const size_t end = Position(in, text_.size());
                            nextHeaderLine_ = LineAt(end == 0 ? 0 : end - 1);
                            // The known section that follows lets a pending unknown header say
                            // which record its parts join.
                            FlushUnknownHeader(section);
                            // A known header ends the silence left by an unknown header or by a
                            // shifted record.
                            silent_ = false;
                            CheckRecord(in, *section);
                          }});
    std::istringstream in(text_);
    ScanDataFile(in, sections, [this](std::istream& stream, const std::string& word) {
      Skipped(stream, word);
    });
    // At the end of the text nothing follows, so a pending unknown header is reported without any
    // note about joining.
    FlushStray();
    FlushUnknownHeader(nullptr);
  }

  // The checks that need every file read: indices and groups.
  void CheckAcrossFiles() {
    // Must run after every CheckFile, since counts_ holds the full record counts only then.
    for (const IndexUse& use : indexUses_) {
      const IndexTarget target = IndexTargetOf(*use.section, use.label);
      const FileLayout* targetFile = FileOf(target.section);
      // Indices into a section that no file holds, or into a missing file (already reported), are
      // not judged.
      if (targetFile == nullptr || missing_.count(targetFile->path)) continue;
      const size_t count = counts_[target.section];
      // With a count of 3, the indices 0, 1 and 2 pass; 3 or -1 is reported with "has 3, numbered
      // 0 to 2".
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
    // A stable sort keeps problems found on the same line in the order they were found.
    std::stable_sort(problems_.begin(), problems_.end(), [](const Problem& a, const Problem& b) {
      return a.fileOrder != b.fileOrder ? a.fileOrder < b.fileOrder : a.line < b.line;
    });
    // Distinct files with problems, for the closing count.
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
    // For example, one problem in the data gives "1 problem in 1 file" and the result 1.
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

  // Public: RunDataCheck fills it before the first CheckFile, and its order is the file order of
  // every report.
  std::vector<const FileLayout*> files;

 private:
  const char* FilePath(size_t order) const { return files[order]->path; }

  // A linear search; the first file that lists the section wins.
  const FileLayout* FileOf(const SectionLayout* section) const {
    for (const FileLayout* file : files)
      for (const SectionLayout* s : file->sections)
        if (s == section) return file;
    return nullptr;
  }

  // Reports against the file being checked now, through order_.
  void Report(int line, std::string message) {
    problems_.push_back({order_, line, std::move(message)});
  }

  // Counts the line starts at or before offset, which gives a line number from 1; it never returns
  // 0.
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
    // tellg answers -1 on a failed stream, so the flags are cleared for the question and then
    // restored, leaving ScanDataFile's view of the stream as it was.
    const std::ios::iostate state = in.rdstate();
    in.clear();
    const std::streampos pos = in.tellg();
    in.setstate(state);
    // A position that cannot be told counts as the end of the text.
    return pos < 0 ? textSize : static_cast<size_t>(pos);
  }

  // A word the game skips: an unknown header opens a run of skipped words
  // that is reported once; other words are reported once per line.
  void Skipped(std::istream& in, const std::string& word) {
    // As in the section callback, end - 1 is the word's last character, which places the word on
    // its own line.
    const size_t end = Position(in, text_.size());
    const int line = LineAt(end == 0 ? 0 : end - 1);
    // A word in brackets starts a run of skipped words: whatever is pending is reported first,
    // then the header waits and the words after it go silent.
    if (LooksLikeHeader(word)) {
      FlushStray();
      FlushUnknownHeader(nullptr);
      silent_ = true;
      unknownHeader_ = {line, UnknownHeaderMessage(word), MeantHeader(word)};
      return;
    }
    if (silent_) return;
    // A word on a new line closes the previous line's report, so each line gets one.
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

  // A header named by more than one section is listed once, in section order.
  std::string KnownHeaders() const {
    std::string list;
    std::set<std::string> seen;
    for (const SectionLayout* s : file_->sections) {
      if (!seen.insert(s->header).second) continue;
      list += (list.empty() ? "" : " ") + std::string(s->header);
    }
    return list;
  }

  // The header of this file an unknown one was probably meant to be: the
  // same but for letter case, or else the nearest slip; nullptr for none.
  const SectionLayout* MeantHeader(const std::string& word) const {
    // An exact match but for letter case comes first; otherwise the near miss with the smallest
    // EditDistance wins, and on a tie the earlier section.
    for (const SectionLayout* s : file_->sections)
      if (Lower(s->header) == Lower(word)) return s;
    const SectionLayout* nearest = nullptr;
    for (const SectionLayout* s : file_->sections)
      if (NearMiss(word, s->header) &&
          (!nearest || EditDistance(word, s->header) < EditDistance(word, nearest->header)))
        nearest = s;
    return nearest;
  }

  // The cases are tried in order: letter case only, a header of another file, a near miss, and
  // otherwise the list of this file's headers.
  std::string UnknownHeaderMessage(const std::string& word) const {
    const std::string skipped = "; the game skips it and every line up to the next section";
    const SectionLayout* meant = MeantHeader(word);
    if (meant && Lower(meant->header) == Lower(word))
      return "unknown section " + Quoted(word) + ": did you mean " + Quoted(meant->header) +
             " (letter case counts)" + skipped;
    for (const FileLayout* other : files)
      for (const SectionLayout* s : other->sections)
        if (word == s->header)
          return "the section " + Quoted(word) + " belongs in " + other->path +
                 "; this file knows only " + KnownHeaders() + skipped;
    if (meant)
      return "unknown section " + Quoted(word) + ": did you mean " + Quoted(meant->header) +
             skipped;
    return "unknown section " + Quoted(word) + ": this file knows only " + KnownHeaders() +
           skipped;
  }

  // An unknown header is reported once the next known one shows what its
  // skipping did: when it stood for a record of its own (a ship, a turret),
  // the parts that follow it (components, barrels) join the record before.
  void FlushUnknownHeader(const SectionLayout* next) {
    if (!unknownHeader_.line) return;
    std::string message = unknownHeader_.message;
    // The join note is added only when the unknown header was not meant as a part and the next
    // known header is a part whose owner already had a record in this file.
    const bool meantAPart = unknownHeader_.meant && unknownHeader_.meant->owner;
    if (next && next->owner && !meantAPart && seenOwners_.count(next->owner)) {
      const bool ship = next->owner == &kShipSection;
      const Owner& owner = lastOwner_[next->owner];
      message += ", so the " + std::string(ship ? "components" : "barrels") +
                 " that follow it (from line " + std::to_string(nextHeaderLine_) + ") join " +
                 (ship ? "ship" : "turret") + " design " + std::to_string(owner.index) +
                 " (the " + next->owner->header + " on line " + std::to_string(owner.line) + ")";
    }
    Report(unknownHeader_.line, message);
    unknownHeader_ = {};
  }

  void CheckRecord(std::istream& in, const SectionLayout& section) {
    // The header's line is taken before SkipRestOfLine moves the stream on, and the rest of the
    // header line is skipped.
    const size_t headerEnd = Position(in, text_.size());
    const int headerLine = LineAt(headerEnd == 0 ? 0 : headerEnd - 1);
    SkipRestOfLine(in);

    // A part before any owner record is reported and, as unowned, later skips the index, group and
    // range checks.
    bool owned = true;
    if (section.owner) {
      owned = seenOwners_.count(section.owner) != 0;
      if (!owned)
        Report(headerLine, std::string("this ") + section.header +
                               (section.owner == &kTurretSection ? " barrel" : " component") +
                               " comes before any " + section.owner->header +
                               " record; the game drops it");
    } else {
      // The index is the count before the increment, so a file's first ship record is design 0.
      lastOwner_[&section] = {counts_[&section], headerLine};
      ++counts_[&section];
      seenOwners_.insert(&section);
      // Only ship and turret records own groups: weapon groups and barrel groups.
      if (&section == &kShipSection || &section == &kTurretSection)
        groupOwners_.push_back({order_, &section == &kShipSection, {}});
    }

    std::vector<ReadValue> values;
    bool shifted = false;
    // Set to i + 1 after a swap is reported, so that the swap's second line is not judged a second
    // time.
    size_t swappedLine = section.fieldCount;  // the second line of a swap already reported
    for (size_t i = 0; i < section.fieldCount; ++i) {
      const FieldLayout& field = section.fields[i];
      const size_t labelStart = SkipSpace(Position(in, text_.size()));
      // The text ends where a label is expected; the failbit stops the scan, as the record is cut
      // short.
      if (labelStart >= text_.size()) {
        Report(LastLine(), CutShortMessage(section, i, false));
        in.setstate(std::ios::failbit);
        return;
      }
      const size_t labelEnd = WordEnd(labelStart);
      const std::string label = WordAt(labelStart);
      ReadValue value;
      value.label = field.label;
      value.type = field.type;
      value.line = LineAt(labelStart);
      // Another label is judged once its value is read, when the next line
      // shows whether the record is still in step; a comment or a header
      // never is.
      const bool otherLabel = !shifted && label != field.label && i != swappedLine;
      // A comment or a header where a field line is expected is known to be out of step before its
      // value is read.
      const bool outOfStep =
          otherLabel && (label.compare(0, 2, "//") == 0 || LooksLikeHeader(label));
      if (outOfStep) Shift(value.line, field.label, label);
      const size_t valueStart = SkipSpace(labelEnd);
      const std::string valueWord = text_.substr(valueStart, WordEnd(valueStart) - valueStart);
      // A failed read ends this record and, with the stream left failed, the file. The label is
      // still judged, without a next line to compare.
      if (!ReadOne(in, field, value)) {
        if (otherLabel && !outOfStep) JudgeLabel(section, i, label, nullptr, value.line, &shifted);
        const size_t stop = Position(in, text_.size());
        // No word left for the value means the file ended there, rather than the value being
        // malformed.
        if (valueStart >= text_.size()) {
          Report(LastLine(), CutShortMessage(section, i, true));
        } else {
          // stop can be the text's size, so it is clamped to the last character before asking its
          // line.
          Report(LineAt(std::min(stop, text_.size() - 1)),
                 MalformedMessage(field, value.line, LineAt(valueStart), valueWord));
        }
        return;
      }
      shifted = shifted || outOfStep;
      if (otherLabel && !outOfStep) {
        // The next line's label lets JudgeLabel tell a misspelling, a wrong field, a swap and a
        // shift apart.
        const std::string next = WordAt(SkipSpace(Position(in, text_.size())));
        if (JudgeLabel(section, i, label, &next, value.line, &shifted)) swappedLine = i + 1;
      }
      if (shifted) continue;  // one report for the record: its values are out of place
      // Only numbers can be cut from the front of a longer word; words are read whole.
      if (field.type == FieldType::Integer || field.type == FieldType::Flag ||
          field.type == FieldType::Real)
        CheckWholeWordRead(field, value, valueWord);
      values.push_back(value);
      CheckValue(section, field, value, owned);
    }
    // Cross-field rules and ranges need the values in their right places and a record the game
    // keeps.
    if (!shifted && owned) CheckRecordValues(section, values);
  }

  // The word at `offset`, cut as the reader cuts it; empty at the end.
  std::string WordAt(size_t offset) const {
    // At the end of the text substr gives an empty word, which matches no label.
    std::string word = text_.substr(offset, WordEnd(offset) - offset);
    if (word.size() > kMaxWordLength) word.resize(kMaxWordLength);
    return word;
  }

  // From here on the record's lines are read out of place, and so are the
  // lines after it: one report covers them all.
  void Shift(int line, const std::string& expected, const std::string& found) {
    // Silent, so the stray words of the misread lines after this one add no further reports.
    silent_ = true;
    Report(line, MismatchMessage(expected, found));
  }

  // A field line whose label is not the one expected at place i, with the
  // next line's label when it is known. The game never reads labels, so a
  // misspelt or wrong label costs nothing as long as the lines stay in step;
  // a missing, extra or moved line shifts the rest. True for two lines
  // swapped, of which this is the first.
  bool JudgeLabel(const SectionLayout& section, size_t i, const std::string& found,
                  const std::string* next, int line, bool* shifted) {
    // The tests run in order: a misspelling, a wrong label when the next line is back in step, two
    // lines swapped, and otherwise a shift that silences the rest.
    const std::string expected = section.fields[i].label;
    const std::string still = "; the game reads field lines by position, so it still takes this "
                              "line's value as " + Quoted(expected);
    // isField: the label found is some field's label. closerToAnother: some other field's label is
    // nearer to it than the expected one, so it is not counted as a misspelling of the expected
    // label.
    bool isField = false, closerToAnother = false;
    for (size_t j = 0; j < section.fieldCount; ++j) {
      isField = isField || found == section.fields[j].label;
      closerToAnother =
          closerToAnother ||
          (j != i && EditDistance(found, section.fields[j].label) < EditDistance(found, expected));
    }
    const bool last = i + 1 == section.fieldCount;
    if (!isField && NearMiss(found, expected) && !closerToAnother) {
      Report(line,
             "misspelt label " + Quoted(found) + ": did you mean " + Quoted(expected) + still);
      return false;
    }
    // A label that is no field's, followed by the next field's label (or at the last field), still
    // leaves the lines in step.
    if (!isField && next && (last || *next == section.fields[i + 1].label)) {
      Report(line,
             "expected the field " + Quoted(expected) + " but found " + Quoted(found) + still);
      return false;
    }
    // With fields thrust then drag, a "drag" line followed by a "thrust" line at i = 0 is a swap;
    // returning true stops the "thrust" line from being judged at i = 1.
    if (next && !last && found == section.fields[i + 1].label && *next == expected) {
      Report(line, "the lines " + Quoted(found) + " and " + Quoted(expected) +
                       " are swapped; the game reads field lines by position, so it takes this "
                       "line's value as " + Quoted(expected) + " and the next line's as " +
                       Quoted(found));
      return true;
    }
    *shifted = true;
    Shift(line, expected, found);
    return false;
  }

  // Reads one field with the game's own reader.
  bool ReadOne(std::istream& in, const FieldLayout& field, ReadValue& value) {
    // Each type goes through the same ReadField overload the game uses; the number is then widened
    // to double for the range checks.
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
    // The word is read again on its own: characters left after the number show that the reader
    // stopped early. As an integer, "1.5" gives 1 and leaves ".5"; as a real, "2.5x" leaves "x".
    std::istringstream alone(word);
    if (field.type == FieldType::Real) {
      float v = 0;
      alone >> v;
    } else {
      int32_t v = 0;
      alone >> v;
    }
    // If peek reaches the end, the whole word was the number.
    if (alone.peek() == std::char_traits<char>::eof()) return;
    char shown[64];
    std::snprintf(shown, sizeof shown, "%g", value.number);
    Report(value.line, Quoted(field.label) + " should be " + TypeWords(field.type) +
                           ", but the game reads " + Quoted(word) + " as " + shown +
                           " and ignores the rest");
  }

  std::string CutShortMessage(const SectionLayout& section, size_t missingFrom,
                              bool labelRead) const {
    // With ten fields and missingFrom 7, three fields are missing and the count is shown; with
    // only one missing it is not.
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
    // The value's word is on a later line than its label, so the label's own line had no value and
    // the reader took the next line's word instead.
    if (valueLine != labelLine)
      return Quoted(field.label) + " on line " + std::to_string(labelLine) +
             " has no value, and " + Quoted(valueWord) + " is not " + TypeWords(field.type) +
             stops;
    std::string wanted = TypeWords(field.type);
    // The int32_t limits that ReadField can hold.
    if (field.type == FieldType::Integer)
      wanted += " from -2147483648 to 2147483647";
    else if (field.type == FieldType::Real)
      wanted += " such as 2.5";
    return Quoted(field.label) + " should be " + wanted + ", not " + Quoted(valueWord) + stops;
  }

  void CheckValue(const SectionLayout& section, const FieldLayout& field, const ReadValue& value,
                  bool owned) {
    // An optional image whose name starts with '0' names no picture and is not checked.
    if (field.type == FieldType::Image ||
        (field.type == FieldType::OptionalImage && !(value.text.size() && value.text[0] == '0')))
      CheckImage(field, value);
    // Index uses are gathered for CheckAcrossFiles, since the target file's count may not be known
    // yet.
    if (field.type == FieldType::Integer && owned && IndexTargetOf(section, field.label).section)
      indexUses_.push_back(
          {order_, value.line, &section, field.label, static_cast<int64_t>(value.number)});
    if (!owned || field.type != FieldType::Integer) return;
    // The group field read after it, in file order, takes this index for the mounted test.
    if (&section == &kWeaponMountSection && value.label == "designIndex")
      lastWeaponIndex_ = static_cast<int64_t>(value.number);
    const bool shipGroup = &section == &kWeaponMountSection && value.label == "group";
    const bool barrelGroup = &section == &kBarrelSection && value.label == "group";
    // The group joins the newest ship or turret record; groupOwners_ is empty before the first.
    if ((shipGroup || barrelGroup) && !groupOwners_.empty())
      groupOwners_.back().uses.push_back(
          {value.line, static_cast<int32_t>(value.number), barrelGroup, lastWeaponIndex_});
  }

  // The documented ranges, and the rules that tie one field to another.
  void CheckRecordValues(const SectionLayout& section, const std::vector<ReadValue>& values) {
    // Returns the first value with the label, or nullptr when the field was not read.
    auto find = [&](const char* label) -> const ReadValue* {
      for (const ReadValue& v : values)
        if (v.label == label) return &v;
      return nullptr;
    };
    for (const ValueRange& range : kValueRanges) {
      // A range with no section applies to that label in every section.
      if (range.section && range.section != &section) continue;
      const ReadValue* v = find(range.label);
      if (!v || range.Holds(v->number)) continue;
      // maxCharge 0 gets the zeroWhy text about division, while maxCharge -1 gets the general
      // range message.
      if (v->number == 0 && range.zeroWhy)
        Report(v->line, Quoted(range.label) + " is 0; it must not be, as " + range.zeroWhy);
      else
        Report(v->line, Quoted(range.label) + " is " + Shown(*v) + "; it must be " + range.words +
                            " (" + range.why + ")");
    }
    if (&section == &kWeaponSection) {
      const ReadValue* cost = find("shotCost");
      const ReadValue* charge = find("maxCharge");
      // A negative cost is reported on its own; the limit of maxCharge is tested only when
      // maxCharge is above 0, which its range already requires.
      if (cost && cost->number < 0)
        Report(cost->line, Quoted("shotCost") + " is " + Shown(*cost) +
                               "; it must be 0 to maxCharge (a negative cost adds charge with "
                               "every shot)");
      else if (cost && charge && charge->number > 0 && cost->number > charge->number)
        Report(cost->line, Quoted("shotCost") + " is " + Shown(*cost) +
                               "; it must be 0 to maxCharge, here " + Shown(*charge) +
                               " (the charge never rises above maxCharge, so the weapon never "
                               "fires)");
      const ReadValue* burst = find("burstSize");
      const ReadValue* kind = find("blastKind");
      // With blastKind 1 and burstSize 30, 30 / 55 gives a lifetime of 0, which the game divides
      // by. With another kind the same 30 gets the plainer message, and 55 gives a lifetime of 1,
      // which passes.
      if (burst && kind && kind->number == 1 && burst->number > 0 && burst->number < 55)
        Report(burst->line,
               Quoted("burstSize") + " " + Shown(*burst) +
                   " gives the burst at the end of the flight a lifetime of 0 (burstSize / 55 "
                   "in whole numbers), and the game divides by that lifetime; use 0 for no "
                   "burst, or 55 or more");
      else if (burst && (burst->number < 0 || (burst->number > 0 && burst->number < 55)))
        Report(burst->line, Quoted("burstSize") + " is " + Shown(*burst) +
                                "; it must be 0 (no burst) or 55 or more (a burst lasts "
                                "burstSize / 55 in whole numbers, so below 55 there is none)");
    }
  }

  // A value as the game read it.
  static std::string Shown(const ReadValue& value) {
    // Integers and flags are shown whole; reals use %g, so 2.5 shows as "2.5" and 1000000 as
    // "1e+06".
    if (value.type != FieldType::Real) return std::to_string(static_cast<int64_t>(value.number));
    char shown[64];
    std::snprintf(shown, sizeof shown, "%g", value.number);
    return shown;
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
             "\"tga\"); the game draws it with texture number 50, an unrelated picture or a white "
             "square";
    const std::filesystem::path path = std::filesystem::path(folder_) / name;
    std::error_code error;
    // The error_code form does not throw; an error reads as false and is reported as a missing
    // image.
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
    // Barrels are always kept; a weapon is kept only when Mounted finds its design.
    for (const GroupUse& use : owner.uses)
      if (use.barrel || Mounted(use.weaponIndex)) uses.push_back(use);
    if (uses.empty()) return;
    std::set<int32_t> groups;
    for (const GroupUse& use : uses) {
      // A negative group is reported and kept out of the set, so it takes no part in the gap and
      // count checks.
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
    // The lowest group missing from 0 up to the largest; -1 for none. For {0, 2} it is 1.
    int32_t firstGap = -1;
    for (int32_t g = 0; g <= *groups.rbegin(); ++g)
      if (!groups.count(g)) {
        firstGap = g;
        break;
      }
    std::string list;
    for (int32_t g : groups) list += (list.empty() ? "" : ", ") + std::to_string(g);
    // At most one report per owner: the first use past the gap, or the first that the count
    // misses.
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

  // With the weapons file missing, every weapon counts as mounted, since that file was already
  // reported. Without a weapon count, none is mounted.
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
  // The owner sections with at least one record in the file being checked.
  std::set<const SectionLayout*> seenOwners_;
  // The last ship or turret record of the file: its index and header line.
  struct Owner {
    size_t index = 0;
    int line = 0;
  };
  // Read by FlushUnknownHeader to name the record that the parts after an unknown header join.
  std::map<const SectionLayout*, Owner> lastOwner_;
  // An unknown header waiting for the next known one (line 0: none).
  struct {
    int line = 0;
    std::string message;
    const SectionLayout* meant = nullptr;
  } unknownHeader_;
  int nextHeaderLine_ = 0;
  // Skipped words go unreported after an unknown header or a shifted record:
  // the one report there already explains them.
  bool silent_ = false;
  struct {
    int line = 0;
    std::string words;
  } stray_;
  // Not reset between records or files: a group field reads whatever weapon index came last before
  // it.
  int64_t lastWeaponIndex_ = 0;
  // Records per owner section over every file read so far; parts are not counted.
  std::map<const SectionLayout*, size_t> counts_;
  // Paths of the files that could not be read, so that indices into them are not judged.
  std::set<std::string> missing_;
  std::vector<IndexUse> indexUses_;
  std::vector<GroupOwner> groupOwners_;
  std::vector<Problem> problems_;
};

}  // namespace

// The design files come first and the profile last, which fixes the file order of every report.
// The file count given to Finish includes the mission files, and the result is Finish's 0 or 1.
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
