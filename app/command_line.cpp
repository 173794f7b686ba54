#include "app/command_line.h"

#include <cstring>

namespace {

// Takes the value of a `--name VALUE` or `--name=VALUE` option at argv[*i].
// False when the option is not `name`; sets *missing when it is but has no
// value.
bool TakeValue(const char* name, int argc, const char* const* argv, int* i, std::string* value,
               bool* missing) {
  const char* arg = argv[*i];
  const size_t n = std::strlen(name);
  if (std::strncmp(arg, name, n) != 0) return false;
  if (arg[n] == '=') {
    *value = arg + n + 1;
    *missing = value->empty();
    return true;
  }
  if (arg[n] != '\0') return false;
  if (*i + 1 >= argc) {
    *missing = true;
    return true;
  }
  *value = argv[++*i];
  *missing = value->empty();
  return true;
}

}  // namespace

bool ParseCommandLine(int argc, const char* const* argv, CommandLine* out, std::string* error) {
  *out = CommandLine{};
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    bool missing = false;
    std::string value;
    if (arg == "--help" || arg == "-h") {
      out->help = true;
    } else if (arg == "--version") {
      out->version = true;
    } else if (arg == "--headless") {
      out->headless = true;
    } else if (TakeValue("--record", argc, argv, &i, &value, &missing)) {
      if (missing) {
        *error = "option '--record' needs a file name";
        return false;
      }
      out->recordPath = value;
    } else if (TakeValue("--replay", argc, argv, &i, &value, &missing)) {
      if (missing) {
        *error = "option '--replay' needs a file name";
        return false;
      }
      out->replayPath = value;
    } else if (arg.rfind("-", 0) == 0) {
      *error = "unrecognized option '" + arg + "'";
      return false;
    } else {
      *error = "unexpected argument '" + arg + "'";
      return false;
    }
  }
  if (out->help || out->version) return true;
  if (!out->recordPath.empty() && !out->replayPath.empty()) {
    *error = "'--record' and '--replay' cannot be used together";
    return false;
  }
  if (out->headless && out->replayPath.empty()) {
    *error = "'--headless' only plays back a replay: use it with '--replay FILE'";
    return false;
  }
  return true;
}

const char* UsageText() {
  return "Usage: ironveil [OPTION]...\n"
         "Iron Veil: top-down space combat. Plays from the game folder it is started in.\n"
         "\n"
         "  --record FILE      record this game into FILE (written when the game ends)\n"
         "  --replay FILE      play back a recorded game in a window (Escape quits)\n"
         "  --headless         with --replay: play it back with no window, graphics or\n"
         "                     sound, as fast as possible, and print how it ended\n"
         "  --help             show this help and exit\n"
         "  --version          show the version and exit\n";
}
