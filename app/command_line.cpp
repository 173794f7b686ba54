/*
 * Turns the program's arguments into a CommandLine, refuses ones that clash, lays the run-only
 * settings over those read from the settings file, and writes the --help text with its mission
 * list. ParseCommandLine reads argv once from left to right. A set of option names seen so far
 * catches duplicates, and a switch's opposite is checked against that same set. The combination
 * rules run only after the whole line is read. ChangesSettings is used both by the parser and by
 * callers, and ApplyCommandLineSettings must follow the settings file's read so that its values
 * win.
 */
#include "app/command_line.h"

#include <cstring>
#include <filesystem>
#include <set>
#include <vector>

#include "core/mission.h"
#include "core/settings.h"
#include "data/mission_file.h"

namespace {

// Takes the value of a `--name VALUE` or `--name=VALUE` option at argv[*i].
// False when the option is not `name`; sets *missing when it is but has no
// value.
bool TakeValue(const char* name, int argc, const char* const* argv, int* i, std::string* value,
               bool* missing) {
  // The name must be followed by '=' or by the end of the argument, so for "--size" the argument
  // "--sizes" returns false and goes on to the later branches, while "--size=800x600" gives the
  // value "800x600".
  const char* arg = argv[*i];
  const size_t n = std::strlen(name);
  if (std::strncmp(arg, name, n) != 0) return false;
  if (arg[n] == '=') {
    *value = arg + n + 1;
    *missing = value->empty();
    return true;
  }
  if (arg[n] != '\0') return false;
  // When the option is the last argument, *i is left alone, so the caller's loop simply ends.
  if (*i + 1 >= argc) {
    *missing = true;
    return true;
  }
  *value = argv[++*i];
  *missing = value->empty();
  return true;
}

// "800x600": both at least 1 and at most 16384 (no display is larger).
bool ParseSize(const std::string& text, int* width, int* height) {
  const size_t x = text.find('x');
  // A digit is needed on each side of the first 'x': "x600", "800x" and "800X600" all fail, and
  // "800x600x2" fails on the second 'x' as a non-digit.
  if (x == std::string::npos || x == 0 || x + 1 >= text.size()) return false;
  long values[2] = {0, 0};
  const std::string parts[2] = {text.substr(0, x), text.substr(x + 1)};
  for (int k = 0; k < 2; ++k) {
    // Five digits at most keep a value under 100000, so the long cannot overflow before the range
    // check; "1280x720" gives 1280 and 720.
    if (parts[k].size() > 5) return false;
    for (char c : parts[k]) {
      if (c < '0' || c > '9') return false;
      values[k] = values[k] * 10 + (c - '0');
    }
    if (values[k] < 1 || values[k] > 16384) return false;
  }
  *width = static_cast<int>(values[0]);
  *height = static_cast<int>(values[1]);
  return true;
}

// The switches that set one setting each way.
struct Switch {
  const char* name;
  const char* opposite;  // the other side of the same setting, or null
};
// Each pair is listed both ways, so a clash is caught whichever side comes first.
const Switch kSwitches[] = {
    {"--mission", "--free-play"}, {"--free-play", "--mission"},
    {"--fullscreen", "--windowed"}, {"--windowed", "--fullscreen"},
    {"--sounds", "--no-sounds"},  {"--no-sounds", "--sounds"},
    {"--debug", nullptr},         {"--no-bump-maps", nullptr},
    {"--headless", nullptr},      {"--help", nullptr},
    {"--version", nullptr},
};

}  // namespace

// The whole output is reset first, so nothing from an earlier call carries over. Both "--mission"
// and "--mission=..." are recorded under the name "--mission", so giving the two together is
// reported as a duplicate.
bool ParseCommandLine(int argc, const char* const* argv, CommandLine* out, std::string* error) {
  *out = CommandLine{};
  std::set<std::string> seen;
  // An option given twice is a mistake worth pointing out, not a silent override.
  auto once = [&](const std::string& name) {
    if (seen.insert(name).second) return true;
    *error = "option '" + name + "' given twice";
    return false;
  };
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    bool missing = false;
    std::string value;
    // "-h" is recorded under "--help", so "-h --help" counts as given twice.
    if (arg == "-h") {
      if (!once("--help")) return false;
      out->help = true;
      continue;
    }
    const Switch* sw = nullptr;
    // Only an exact match counts, so "--mission=raid" and "--check=dir" fall through to their own
    // branches below.
    for (const Switch& s : kSwitches)
      if (arg == s.name) sw = &s;
    if (sw) {
      if (!once(arg)) return false;
      // The conflict is found only when the second of the pair arrives: "--windowed --fullscreen"
      // fails with "'--windowed' and '--fullscreen' cannot be used together".
      if (sw->opposite && seen.count(sw->opposite)) {
        *error = "'" + std::string(sw->opposite) + "' and '" + arg + "' cannot be used together";
        return false;
      }
      if (arg == "--mission") out->scenario = true;
      if (arg == "--free-play") out->scenario = false;
      if (arg == "--fullscreen") out->fullscreen = true;
      if (arg == "--windowed") out->fullscreen = false;
      if (arg == "--sounds") out->sounds = true;
      if (arg == "--no-sounds") out->sounds = false;
      if (arg == "--debug") out->debug = true;
      if (arg == "--no-bump-maps") out->noBumpMaps = true;
      if (arg == "--headless") out->headless = true;
      if (arg == "--help") out->help = true;
      if (arg == "--version") out->version = true;
    } else if (arg.rfind("--mission=", 0) == 0) {
      if (!once("--mission")) return false;
      if (seen.count("--free-play")) {
        *error = "'--free-play' and '--mission' cannot be used together";
        return false;
      }
      // 10 is the length of "--mission=". The choice counts as a file when it holds '/' or ends in
      // ".ivm" after at least one more character, so "raid.ivm" is a file while ".ivm" is left to
      // GoodMissionName.
      const std::string choice = arg.substr(10);
      const bool file = choice.find('/') != std::string::npos ||
                        (choice.size() > 4 && choice.compare(choice.size() - 4, 4, ".ivm") == 0);
      if (!file && !GoodMissionName(choice)) {
        *error = "option '--mission=' needs a mission's name (letters, digits, - and _) or a "
                 "mission file (a path with / or ending in .ivm), not '" + choice + "'";
        return false;
      }
      // Only one of missionName or missionFile is filled by a call, because once() rejects a
      // second --mission.
      out->scenario = true;
      (file ? out->missionFile : out->missionName) = choice;
    } else if (arg == "--check" || arg.rfind("--check=", 0) == 0) {
      if (!once("--check")) return false;
      out->check = true;
      // 8 is the length of "--check=". A bare "--check=" with nothing after it is handled like
      // plain "--check".
      if (arg.size() > 8) {
        out->checkFolder = arg.substr(8);
      } else if (i + 1 < argc && argv[i + 1][0] != '-') {
        out->checkFolder = argv[++i];  // the folder is optional
      }
    } else if (TakeValue("--size", argc, argv, &i, &value, &missing)) {
      if (!once("--size")) return false;
      int w = 0, h = 0;
      // The offending value is quoted only when there was one; a missing value gets the bare
      // message.
      if (missing || !ParseSize(value, &w, &h)) {
        *error = "option '--size' needs WIDTHxHEIGHT, each from 1 to 16384 (e.g. 1280x720)" +
                 (missing ? std::string() : ", not '" + value + "'");
        return false;
      }
      out->width = w;
      out->height = h;
    } else if (TakeValue("--record", argc, argv, &i, &value, &missing)) {
      if (!once("--record")) return false;
      if (missing) {
        *error = "option '--record' needs a file name";
        return false;
      }
      out->recordPath = value;
    } else if (TakeValue("--replay", argc, argv, &i, &value, &missing)) {
      if (!once("--replay")) return false;
      if (missing) {
        *error = "option '--replay' needs a file name";
        return false;
      }
      out->replayPath = value;
    } else if (TakeValue("--load", argc, argv, &i, &value, &missing)) {
      if (!once("--load")) return false;
      if (missing) {
        *error = "option '--load' needs a file name";
        return false;
      }
      out->loadPath = value;
    } else if (arg.rfind("-", 0) == 0) {
      *error = "unrecognized option '" + arg + "'";
      return false;
    } else {
      *error = "unexpected argument '" + arg + "'";
      return false;
    }
  }
  // Help and version skip the combination rules, because the program only prints and exits.
  if (out->help || out->version) return true;
  if (!out->recordPath.empty() && !out->replayPath.empty()) {
    *error = "'--record' and '--replay' cannot be used together";
    return false;
  }
  // A mission file is refused with a recording, because the recording keeps only the mission's
  // name.
  if (!out->missionFile.empty() && !out->recordPath.empty()) {
    *error = "a recording names its mission, so it plays only missions of the game's missions "
             "folder: copy the file there and use '--mission=NAME'";
    return false;
  }
  if (!out->loadPath.empty()) {
    if (!out->replayPath.empty() || out->check) {
      *error = "'--load' starts the game from a save: use it without '--replay' and '--check'";
      return false;
    }
    if (!out->recordPath.empty()) {
      *error = "a recording starts from a new game: use '--record' without '--load'";
      return false;
    }
    // width is only set together with height by --size, so testing it covers both.
    if (out->scenario || !out->missionName.empty() || !out->missionFile.empty() || out->width) {
      *error = "a saved game goes on with its own mission and view size";
      return false;
    }
  }
  if (out->headless && out->replayPath.empty()) {
    *error = "'--headless' only plays back a replay: use it with '--replay FILE'";
    return false;
  }
  if (out->check && (!out->recordPath.empty() || !out->replayPath.empty())) {
    *error = "'--check' only checks the data files: use it on its own";
    return false;
  }
  // This catches, for example, "--replay f --windowed", and "--check --size 800x600".
  if (ChangesSettings(*out) && (out->check || !out->replayPath.empty())) {
    *error = out->check ? "'--check' takes no game settings"
                        : "a replay plays with the settings it was recorded with";
    return false;
  }
  return true;
}

// The optionals count when present, so "--free-play" and "--no-sounds" change settings even though
// their value is false. --mission=NAME is covered because it also sets scenario.
bool ChangesSettings(const CommandLine& o) {
  return o.scenario || o.fullscreen || o.width || o.debug || o.sounds || o.noBumpMaps;
}

// Only the options given are applied; debug and noBumpMaps can only switch their setting one way.
void ApplyCommandLineSettings(Game& game, const CommandLine& o) {
  if (o.scenario) game.settings.scenarioMode = *o.scenario;
  // Clearing the file keeps a mission file from the settings file from overriding the chosen name.
  if (!o.missionName.empty()) {
    game.settings.missionName = o.missionName;
    game.settings.missionFile.clear();
  }
  if (!o.missionFile.empty()) {
    game.settings.missionFile = o.missionFile;
    // The name is the file's stem: "maps/raid.ivm" gives "raid".
    game.settings.missionName = std::filesystem::path(o.missionFile).stem().string();
  }
  if (o.fullscreen) game.settings.fullscreen = *o.fullscreen;
  if (o.width) game.settings.screenWidth = *o.width;
  if (o.height) game.settings.screenHeight = *o.height;
  if (o.debug) game.settings.debugOverlay = true;
  if (o.sounds) game.settings.soundsEnabled = *o.sounds;
  if (o.noBumpMaps) game.settings.bumpMaps = false;
}

const char* UsageText() {
  return "Usage: ironveil [OPTION]...\n"
         "Iron Veil: top-down space combat.\n"
         "\n"
         "Plays from the game folder: the working directory when it holds IronVeil.ini or\n"
         "Data/, else the game/ folder beside the program, else the installed one.\n"
         "\n"
         "Settings for this run only (the settings file is not changed):\n"
         "  --mission          play the mission (the Mission setting's, else \"defence\")\n"
         "  --mission=NAME     play the mission NAME from the missions folder\n"
         "  --mission=FILE     play the mission file FILE (a path with / or ending .ivm)\n"
         "  --free-play        play free play (the sandbox)\n"
         "  --windowed         play in a window\n"
         "  --fullscreen       play full screen\n"
         "  --size WxH         the view's size in pixels, e.g. --size 1280x720\n"
         "  --debug            show the object and design counts\n"
         "  --sounds           weapon and turret sounds on\n"
         "  --no-sounds        sounds off\n"
         "  --no-bump-maps     draw the ships without bump lighting\n"
         "\n"
         "Replays:\n"
         "  --record FILE      record this game into FILE (written when the game ends)\n"
         "  --replay FILE      play back a recorded game in a window (Escape quits)\n"
         "  --headless         with --replay: play it back with no window, graphics or\n"
         "                     sound, as fast as possible, and print how it ended\n"
         "\n"
         "Saved games:\n"
         "  --load FILE        go on with the game saved in FILE (F5 saves quicksave.ivs,\n"
         "                     F9 loads it again while playing)\n"
         "\n"
         "For modders:\n"
         "  --check [FOLDER]   check the data and mission files of FOLDER (default: the\n"
         "                     game folder)\n"
         "                     and list every problem as FILE:LINE: message\n"
         "\n"
         "  --help             show this help and exit\n"
         "  --version          show the version and exit\n"
         "\n"
         "Exit status: 0, or 27 when Escape ended the game; 1 when the game cannot\n"
         "start or --check finds problems; 2 for a bad command line; 3 to 5 when a\n"
         "replay cannot be played (unreadable, other data files, out of step); 3 or 4\n"
         "when a save cannot be loaded (unreadable or damaged, other data files).\n";
}

std::string MissionListText(const std::string& folder) {
  // Each listed mission is read in full to get its title. The problems it finds are dropped here
  // and left for --check to report.
  const std::vector<std::string> names = ListMissions(folder);
  if (names.empty()) return "No missions in " + folder + "/" + kMissionFolder + ".\n";
  std::string text = "Missions (in " + folder + "/" + kMissionFolder + "):\n";
  for (const std::string& name : names) {
    MissionScript script;
    std::vector<MissionProblem> problems;
    const bool read = ReadMissionFile(folder + "/" + MissionFilePath(name), name, &script, &problems);
    std::string line = "  " + name;
    // Names are padded so titles start at column 21: "  raid" (6 characters) gets 15 spaces. A
    // name of 19 or more characters gets a single space.
    line += std::string(line.size() < 21 ? 21 - line.size() : 1, ' ');
    if (!read) {
      line += "(cannot be played: see 'ironveil --check')";
    } else {
      line += script.title.empty() ? "(no title)" : script.title;
      if (!script.next.empty()) line += ", then " + script.next;
    }
    text += line + "\n";
  }
  return text;
}
