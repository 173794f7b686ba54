/*
 * Decides which folder the game runs from and where a user's writable files live, and clears stale
 * part files there. FindGameFolder tries the working directory, then game/ beside the program,
 * then ../share/ironveil beside the program. Only the last sets installed and takes the settings
 * file and data home from the XDG variables. EnterGameFolder must come after it: it changes into
 * the folder and, for an installed game, copies the default settings and points the user write
 * folders at the data home. RecordingPath, ReplayPath and RemoveLeftoverParts then read those
 * folders.
 */
#include "app/game_folder.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

#include "core/files.h"
#include "core/part_file.h"
#include "core/paths.h"

namespace fs = std::filesystem;

namespace {

// An unset variable and one set to the empty string both come back as "".
std::string Env(const char* name) {
  const char* v = std::getenv(name);
  return v ? v : "";
}

// $XDG_..._HOME, or HOME + the usual fallback; "" when neither is set.
std::string XdgHome(const char* variable, const char* fallback) {
  std::string v = Env(variable);
  if (!v.empty() && v[0] == '/') return v;  // relative values are to be ignored
  // With XDG_CONFIG_HOME unset and HOME=/home/u, XdgHome("XDG_CONFIG_HOME", ".config") gives
  // "/home/u/.config".
  const std::string home = Env("HOME");
  return home.empty() ? "" : home + "/" + fallback;
}

std::string Join(const std::string& folder, const std::string& name) {
  // lexically_normal folds the ".." steps without touching the disk, so "/usr/bin" joined with
  // "../share/ironveil" gives "/usr/share/ironveil".
  return (fs::path(folder) / name).lexically_normal().string();
}

// Whole or not at all, so a game killed mid-copy leaves no half settings
// file to be read next time.
void CopyWhole(const std::string& from, const std::string& to) {
  std::vector<uint8_t> bytes;
  // Nothing is written when the source cannot be read whole.
  if (ReadWholeFile(from, &bytes) == FileRead::Ok) WriteWholeFile(to, bytes.data(), bytes.size());
}

}  // namespace

bool IsGameFolder(const std::string& path) {
  std::error_code ec;
  // Both checks share one error_code, so a failing stat reads as "not a game folder" instead of
  // throwing.
  return fs::is_regular_file(fs::path(path) / "IronVeil.ini", ec) ||
         fs::is_directory(fs::path(path) / "Data", ec);
}

bool FindGameFolder(const std::string& cwd, const std::string& programFolder, GameFolder* out,
                    std::string* error) {
  *out = GameFolder{};
  // The places are tried in a fixed order and the first match wins, so a working directory that is
  // a game folder is used even when the program sits in an installed tree.
  if (IsGameFolder(cwd)) {
    out->path = cwd;
    // Relative, so it is read from the game folder once EnterGameFolder has changed into it.
    out->settingsFile = "IronVeil.ini";
    return true;
  }
  if (!programFolder.empty()) {
    const std::string built = Join(programFolder, "game");
    if (IsGameFolder(built)) {
      out->path = built;
      out->settingsFile = "IronVeil.ini";
      return true;
    }
    const std::string installed = Join(programFolder, "../share/ironveil");
    if (IsGameFolder(installed)) {
      out->path = installed;
      out->installed = true;
      const std::string config = XdgHome("XDG_CONFIG_HOME", ".config");
      const std::string data = XdgHome("XDG_DATA_HOME", ".local/share");
      // Without a home the installed defaults are read as they are.
      out->settingsFile = config.empty() ? "IronVeil.ini" : Join(config, "ironveil/IronVeil.ini");
      // An empty data home leaves the user write folders as they are when EnterGameFolder runs.
      out->dataHome = data.empty() ? "" : Join(data, "ironveil");
      return true;
    }
  }
  *error = "no game folder: " + cwd + " holds neither IronVeil.ini nor Data/, and there is no " +
           "game/ or installed copy beside the program (start it from the game folder)";
  return false;
}

bool EnterGameFolder(const GameFolder& folder, std::string* error) {
  // Entered first, so the relative "IronVeil.ini" that CopyWhole reads below is the installed
  // default.
  if (chdir(folder.path.c_str()) != 0) {
    *error = "cannot enter the game folder " + folder.path;
    return false;
  }
  if (!folder.installed) return true;
  std::error_code ec;
  // Copied only when the user has no settings file yet, so later edits are never overwritten. A
  // settings file equal to "IronVeil.ini" means no config home was found, and the installed file
  // is read directly.
  if (folder.settingsFile != "IronVeil.ini" && !fs::exists(folder.settingsFile, ec)) {
    fs::create_directories(fs::path(folder.settingsFile).parent_path(), ec);
    CopyWhole("IronVeil.ini", folder.settingsFile);
  }
  if (!folder.dataHome.empty()) {
    fs::create_directories(folder.dataHome, ec);
    WriteFolders user;
    user.screenshots = Join(folder.dataHome, "screenshots");
    user.saves = Join(folder.dataHome, "saves");
    SetUserWriteFolders(user);
  }
  return true;
}

std::string RecordingPath(const std::string& name, const std::string& cwd, const GameFolder& folder) {
  // An empty or absolute name is returned untouched.
  if (name.empty() || name[0] == '/') return name;
  if (folder.installed && !folder.dataHome.empty()) {
    const std::string replays = Join(folder.dataHome, "replays");
    std::error_code ec;
    // Made here because the recorder writes into it; a failure is left in ec.
    fs::create_directories(replays, ec);
    return Join(replays, name);
  }
  return Join(cwd, name);
}

std::string ReplayPath(const std::string& name, const std::string& cwd, const GameFolder& folder) {
  if (name.empty() || name[0] == '/') return name;
  const std::string here = Join(cwd, name);
  std::error_code ec;
  // A file in cwd wins. When neither place holds it, the cwd path is returned, so a reader's error
  // names that path.
  if (fs::exists(here, ec) || !folder.installed || folder.dataHome.empty()) return here;
  const std::string kept = Join(Join(folder.dataHome, "replays"), name);
  return fs::exists(kept, ec) ? kept : here;
}

void RemoveLeftoverParts(const GameFolder& folder, fs::file_time_type started) {
  // Takes names that start with "ironveil-" and end with ".png.part". The size test asks for more
  // than the 9-byte prefix plus the 9-byte suffix, so "ironveil-.png.part" (18 bytes) is not
  // taken. An empty head passes only together with such a name; a non-empty one must start with
  // kPng.
  const auto screenshot = [](const std::string& name, const std::string& head) {
    static const std::string kPng = "\x89PNG\r\n\x1a\n";
    return name.rfind("ironveil-", 0) == 0 && name.size() > 9 + 9 &&
           name.compare(name.size() - 9, 9, ".png.part") == 0 &&
           (head.empty() || head.rfind(kPng, 0) == 0);
  };
  // A head that starts with the replay magic is taken under any name; an empty head only with the
  // ".ivr.part" suffix.
  const auto recording = [](const std::string& name, const std::string& head) {
    if (head.rfind("IVREPLAY", 0) == 0) return true;
    return head.empty() && name.size() > 9 && name.compare(name.size() - 9, 9, ".ivr.part") == 0;
  };
  RemoveStalePartFiles(UserWriteFolders().screenshots, screenshot, started);
  const std::string replays =
      folder.installed && !folder.dataHome.empty() ? Join(folder.dataHome, "replays") : folder.path;
  RemoveStalePartFiles(replays, recording, started);
  const auto save = [](const std::string& name, const std::string& head) {
    if (head.rfind("IVSAVE", 0) == 0) return true;
    return head.empty() && name.size() > 9 && name.compare(name.size() - 9, 9, ".ivs.part") == 0;
  };
  const std::string saves = UserWriteFolders().saves;
  // A saves folder of "." stands for the game folder itself, so its absolute path is used.
  RemoveStalePartFiles(saves == "." ? folder.path : saves, save, started);
}
