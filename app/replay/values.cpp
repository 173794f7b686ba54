/*
 * Checks the values in a parsed replay against what a recording could really hold, once reading
 * and parsing have already checked its form. The settings are checked first, then the texture ids,
 * then each recorded load parsed as a save, then every frame in order against the game time of the
 * frame before it. The first problem found comes back as text. The Checked read and parse
 * functions run this check after ReadReplayFile or ParseReplay. They turn a value problem into
 * Corrupted, with the replay emptied.
 */
#include "app/replay/values.h"

#include <memory>

#include "app/save/save_file.h"

#include <cmath>
#include <string>
#include <unordered_set>
#include <vector>

#include "app/frame.h"
#include "core/bindings.h"
#include "platform/messages.h"
#include "render/textures.h"

namespace {

// Messages count frames from 1: index 99 reads "frame 100".
std::string AtFrame(size_t index, const std::string& what) {
  return "frame " + std::to_string(index + 1) + ": " + what;
}

// Returns the first bad value in this order: the five flags, then the width, then the height. For
// example, Bumpmaps = 2 is reported even when the width is also out of range.
std::string SettingsProblem(const ReplaySettings& s) {
  const struct {
    const char* name;
    int32_t value;
  } flags[] = {{"Fullscreen", s.fullscreen}, {"Bumpmaps", s.bumpMaps}, {"Debug", s.debugOverlay},
               {"Scenario", s.scenarioMode}, {"Sounds", s.soundsEnabled}};
  for (const auto& f : flags) {
    if (f.value != 0 && f.value != 1)
      return std::string("the settings: ") + f.name + " is " + std::to_string(f.value) +
             ", not 0 or 1";
  }
  for (const auto& [name, value] : {std::pair<const char*, int32_t>{"Screenwidth", s.screenWidth},
                                    {"Screenheight", s.screenHeight}}) {
    if (value < 1 || value > kReplayMaxScreenSize)
      return std::string("the settings: ") + name + " is " + std::to_string(value) +
             ", outside 1 to " + std::to_string(kReplayMaxScreenSize);
  }
  return "";
}

// Failed loads may repeat any number of times. Every other id must be at most
// kReplayMaxTextureName and appear only once. Positions in the message count from 1.
std::string TextureProblem(const std::vector<uint32_t>& ids) {
  std::unordered_set<uint32_t> names;
  for (size_t i = 0; i < ids.size(); ++i) {
    const uint32_t id = ids[i];
    // A failed load hands out 0 (a BMP) or kTgaFailure (a TGA); a made
    // texture has a name of its own.
    if (id == 0 || id == kTgaFailure) continue;
    const std::string which = "texture id " + std::to_string(i + 1) + " (" + std::to_string(id) + ")";
    if (id > kReplayMaxTextureName) return "the texture ids: " + which + " is not a texture name";
    if (!names.insert(id).second) return "the texture ids: " + which + " was handed out twice";
  }
  return "";
}

// The new-game key, or N (which starts the next mission on a success screen).
bool NewGamePress(const ReplayFrame& f, const KeyBindings& keys) {
  return f.hasMessage &&
         (FreshKeyPress(f.message, f.wParam, f.lParam, keys[static_cast<int>(Action::NewGame)]) ||
          FreshKeyPress(f.message, f.wParam, f.lParam, kNextMissionKey));
}

}  // namespace

std::string ReplayValueProblem(const Replay& r) {
  if (std::string p = SettingsProblem(r.settings); !p.empty()) return p;
  if (std::string p = TextureProblem(r.textureIds); !p.empty()) return p;
  // Each game loaded while recording is a save, checked as one; the clock
  // goes on from the loaded game's time, which may be earlier.
  for (const ReplayLoad& l : r.loads) {
    // Each load goes through ParseSave alone: its form, checksum and values are checked, but its
    // data files are not compared with those on disk.
    auto saved = std::make_unique<SavedGame>();
    std::string problem;
    const SaveError e = ParseSave(l.save.data(), l.save.size(), saved.get(), &problem);
    if (e != SaveError::None)
      return "after frame " + std::to_string(l.frame) + ": the loaded game: " +
             (problem.empty() ? SaveErrorText(e, "it", "") : problem);
  }
  // Loads are matched in file order by the index of the frame they come before.
  size_t nextLoad = 0;
  double previousTime = 0;
  for (size_t i = 0; i < r.frames.size(); ++i) {
    const ReplayFrame& f = r.frames[i];
    // A new game (its key pressed this frame) starts the clock again, as does a load.
    if (NewGamePress(f, r.settings.keys)) previousTime = 0;
    // Several loads may share one frame, and every load recorded with this index is consumed here.
    // Example: a load recorded after 100 frames matches index 100, so "frame 101" is checked
    // against time 0.
    while (nextLoad < r.loads.size() && r.loads[nextLoad].frame == i) {
      previousTime = 0;
      ++nextLoad;
    }
    // FrameProblem gets the time to compare against: 0 after a new game or a load, otherwise the
    // previous frame's game time.
    if (std::string p = FrameProblem(f, previousTime); !p.empty()) return AtFrame(i, p);
    previousTime = f.gameTime;
  }
  return "";
}

namespace {

ReplayError CheckValues(ReplayError read, Replay* out, std::string* problem) {
  // Cleared first, so an error from the reading itself comes back with an empty problem.
  problem->clear();
  if (read != ReplayError::None) return read;
  *problem = ReplayValueProblem(*out);
  if (problem->empty()) return ReplayError::None;
  // The version survives the emptying, so the error text can still name the file's version.
  const uint32_t version = out->version;
  *out = Replay{};
  out->version = version;
  return ReplayError::Corrupted;
}

}  // namespace

ReplayError ReadCheckedReplay(const std::string& path, Replay* out, std::string* problem) {
  return CheckValues(ReadReplayFile(path, out), out, problem);
}

ReplayError ParseCheckedReplay(const uint8_t* data, size_t size, Replay* out, std::string* problem) {
  return CheckValues(ParseReplay(data, size, out), out, problem);
}

std::string CheckedReplayErrorText(ReplayError error, const std::string& path, uint32_t fileVersion,
                                   const std::string& problem) {
  if (error == ReplayError::Corrupted && !problem.empty()) return path + ": " + problem;
  return ReplayErrorText(error, path, fileVersion);
}
