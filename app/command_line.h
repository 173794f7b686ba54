// The command line, GNU style: long options, `--name VALUE` or
// `--name=VALUE`. With none given the game plays as it always has.
#pragma once
#include <string>

struct CommandLine {
  std::string recordPath;  // --record FILE
  std::string replayPath;  // --replay FILE
  bool headless = false;   // --headless, with --replay
  bool help = false;
  bool version = false;
};

// False, with a one-line reason, for an unknown option, a missing value or
// options that do not go together.
bool ParseCommandLine(int argc, const char* const* argv, CommandLine* out, std::string* error);

// The text of --help.
const char* UsageText();
