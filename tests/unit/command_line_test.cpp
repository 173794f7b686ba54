// The command line: the replay options, their values, and the one-line
// errors for what does not parse.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/command_line.h"

namespace {

struct Case {
  std::vector<const char*> args;
  bool ok;
  std::string record, replay;
  bool headless;
  std::string error;  // expected error text when !ok
};

TEST(CommandLine, ReplayOptionsAndErrors) {
  const std::vector<Case> cases = {
      {{}, true, "", "", false, ""},
      {{"--record", "a.ivr"}, true, "a.ivr", "", false, ""},
      {{"--record=b.ivr"}, true, "b.ivr", "", false, ""},
      {{"--replay", "c.ivr", "--headless"}, true, "", "c.ivr", true, ""},
      {{"--headless", "--replay=d.ivr"}, true, "", "d.ivr", true, ""},
      {{"--record"}, false, "", "", false, "option '--record' needs a file name"},
      {{"--replay="}, false, "", "", false, "option '--replay' needs a file name"},
      {{"--headless"}, false, "", "", false,
       "'--headless' only plays back a replay: use it with '--replay FILE'"},
      {{"--record", "a", "--replay", "b"}, false, "", "", false,
       "'--record' and '--replay' cannot be used together"},
      {{"--recordx", "a"}, false, "", "", false, "unrecognized option '--recordx'"},
      {{"-x"}, false, "", "", false, "unrecognized option '-x'"},
      {{"game.ivr"}, false, "", "", false, "unexpected argument 'game.ivr'"},
  };
  for (const Case& c : cases) {
    std::vector<const char*> argv = {"ironveil"};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    CommandLine line;
    std::string error;
    const bool ok = ParseCommandLine(static_cast<int>(argv.size()), argv.data(), &line, &error);
    const std::string shown = argv.size() > 1 ? argv[1] : "(none)";
    EXPECT_EQ(ok, c.ok) << shown;
    if (ok) {
      EXPECT_EQ(line.recordPath, c.record) << shown;
      EXPECT_EQ(line.replayPath, c.replay) << shown;
      EXPECT_EQ(line.headless, c.headless) << shown;
    } else {
      EXPECT_EQ(error, c.error) << shown;
    }
  }
}

TEST(CommandLine, HelpAndVersionWinOverEverythingElse) {
  const char* argv[] = {"ironveil", "--headless", "--help"};
  CommandLine line;
  std::string error;
  ASSERT_TRUE(ParseCommandLine(3, argv, &line, &error));
  EXPECT_TRUE(line.help);
  const std::string usage = UsageText();
  for (const char* option : {"--record FILE", "--replay FILE", "--headless", "--version"}) {
    EXPECT_NE(usage.find(option), std::string::npos) << option;
  }
}

}  // namespace
