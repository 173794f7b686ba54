// Flies a mission in-process, seed by seed, and writes the replay of a win
// through the game's own recorder: the file is the one the real game would
// have written had a player pressed those keys and clicked those buttons
// (pilot_flight.h tells how). Seconds a seed instead of the X pilot's real
// time. Built as the CMake target pilot_record; see tests/replays/README.md.
//
//   pilot_record [OPTIONS] SEED [LAST_SEED]
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "app/replay/playback.h"
#include "app/replay/values.h"
#include "app/reset.h"
#include "tests/replays/pilot_flight.h"
#include "tests/test_game.h"

namespace {

// Printed after the error on a bad command line (to stderr, exit 2) and alone to stdout for
// --help.
const char kUsage[] =
    "usage: pilot_record [OPTIONS] SEED [LAST_SEED]\n"
    "Flies the mission once per seed with the pilot's tactics, in-process, and\n"
    "prints each outcome; with --out, writes the replay of a win.\n"
    "  --mission NAME  the mission (default: defence)\n"
    "  --tactic NAME   the tactic (default: the mission's own)\n"
    "  --list          the missions and tactics there are\n"
    "  --out FILE      the replay of the first win, then stop; with {seed} in\n"
    "                  FILE, one file per winning seed, every seed flown\n"
    "  --always        write the replay whatever the outcome\n"
    "  --verify        play each file written back, headless, as the game does\n"
    "  --fps N         the fixed frame rate (default 60)\n"
    "  --free-camera   leave the camera free (default: locked, as the X pilot;\n"
    "                  the pilot reads the radar as the locked camera turns it)\n"
    "  --no-repeat     no key auto-repeat (default: X's, 660 ms then 25 a second)\n"
    "  --minutes M     give up after M minutes of game time (default 15)\n"
    "  --game DIR      the game folder (default: game beside this program)\n"
    "Prints a line per seed; exits 0 when a file was written (without --out:\n"
    "when a seed was won), 1 when none was, 2 for a bad command line.\n";

// `flight` is the template each seed's flight copies; `first` and `last` bound an inclusive seed
// range, and `last` equals `first` when one seed is given.
struct RecordOptions {
  pilot::FlightOptions flight;
  std::string out, gameFolder;
  bool verify = false, list = false, help = false;
  uint32_t first = 0, last = 0;
};

// Accepts only when the whole text parses and lies in [low, high]: "12x" fails because `end` stops
// at 'x', and NaN fails because every comparison with it is false.
bool Number(const char* text, double low, double high, double* out) {
  char* end = nullptr;
  const double v = std::strtod(text, &end);
  if (end == text || *end != '\0' || !(v >= low && v <= high)) return false;
  *out = v;
  return true;
}

// Fills `o` from argv in one pass, then checks how the options combine; on false, `error` says
// why.
bool Parse(int argc, char** argv, RecordOptions* o, std::string* error) {
  int seeds = 0;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    const bool valued = a == "--mission" || a == "--tactic" || a == "--out" || a == "--fps" ||
                        a == "--minutes" || a == "--game";
    // Checked before any branch reads argv[++i], so a trailing "--out" with nothing after it is an
    // error rather than a read past argv.
    if (valued && i + 1 >= argc) {
      *error = a + " needs a value";
      return false;
    }
    double v = 0;
    if (a == "--mission") {
      o->flight.mission = pilot::FindMission(argv[++i]);
      if (!o->flight.mission) {
        *error = std::string("no mission named ") + argv[i] + " (see --list)";
        return false;
      }
    } else if (a == "--tactic") {
      o->flight.tactic = pilot::FindTactic(argv[++i]);
      if (!o->flight.tactic) {
        *error = std::string("no tactic named ") + argv[i] + " (see --list)";
        return false;
      }
    } else if (a == "--out") {
      o->out = argv[++i];
    } else if (a == "--fps") {
      // The cast test rejects fractions: "29.97" passes Number but fails here.
      if (!Number(argv[++i], 1, 1000, &v) || v != static_cast<int>(v)) {
        *error = "--fps takes a whole number from 1 to 1000";
        return false;
      }
      o->flight.fps = static_cast<int>(v);
    } else if (a == "--minutes") {
      if (!Number(argv[++i], 0, 1e4, &v)) {
        *error = "--minutes takes a number of minutes";
        return false;
      }
      // Stored in seconds: "--minutes 2.5" gives 150.
      o->flight.limit = v * 60;
    } else if (a == "--game") {
      o->gameFolder = argv[++i];
    } else if (a == "--always") {
      o->flight.keepAnyOutcome = true;
    } else if (a == "--verify") {
      o->verify = true;
    } else if (a == "--free-camera") {
      o->flight.lockCamera = false;
    } else if (a == "--no-repeat") {
      o->flight.repeat.on = false;
    } else if (a == "--list") {
      o->list = true;
    } else if (a == "--help") {
      o->help = true;
    } else if (!a.empty() && a[0] != '-' && seeds < 2 && Number(a.c_str(), 0, 4294967295.0, &v) &&
               v == static_cast<uint32_t>(v)) {
      (seeds++ == 0 ? o->first : o->last) = static_cast<uint32_t>(v);
    } else {
      *error = "unknown argument " + a;
      return false;
    }
  }
  // --list and --help need no seed, so the seed checks below are skipped for them.
  if (o->list || o->help) return true;
  if (seeds == 0) {
    *error = "no seed given";
    return false;
  }
  // One seed is a range of one: "pilot_record 7" flies 7 to 7.
  if (seeds == 1) o->last = o->first;
  if (o->last < o->first) {
    *error = "the last seed comes before the first";
    return false;
  }
  // With "{seed}" in the name each seed gets its own file; without it, main stops after the first
  // file written.
  const bool perSeed = o->out.find("{seed}") != std::string::npos;
  if (o->flight.keepAnyOutcome && o->out.empty()) {
    *error = "--always needs --out";
    return false;
  }
  // --always makes a file whatever the outcome, so across several seeds it is accepted only with a
  // per-seed name.
  if (o->flight.keepAnyOutcome && o->last != o->first && !perSeed) {
    *error = "--always with several seeds needs {seed} in the --out name";
    return false;
  }
  if (o->verify && o->out.empty()) {
    *error = "--verify needs --out";
    return false;
  }
  return true;
}

// Replaces only the first "{seed}": "runs/{seed}.rep" with seed 42 gives "runs/42.rep"; a name
// without it comes back unchanged.
std::string PathFor(const std::string& out, uint32_t seed) {
  std::string path = out;
  const size_t at = path.find("{seed}");
  if (at != std::string::npos) path.replace(at, 6, std::to_string(seed));
  return path;
}

// The file played back as `ironveil --replay FILE --headless` plays it, in
// this process: its end line is printed, and 0 means every checkpoint held.
int Verify(const std::string& path) {
  // Fly left its flight in the shared `game`, so playback starts again from a reset state.
  ResetGameState(game);
  // Static: the one Replay is read into again for every file verified.
  static Replay replay;
  std::string problem;
  const ReplayError error = ReadCheckedReplay(path, &replay, &problem);
  if (error != ReplayError::None) {
    std::fprintf(stderr, "pilot_record: %s\n",
                 CheckedReplayErrorText(error, path, replay.version, problem).c_str());
    // Any nonzero result counts as a failed check in main; 3 marks a file that could not be read.
    return 3;
  }
  std::printf("  played back: ");
  // Flushed so the label comes out before whatever playback prints.
  std::fflush(stdout);
  PlaybackOptions options;
  options.headless = true;
  return PlayLoadedReplay(game, replay, path, options);
}

// Anything other than Victory or Failure, such as a flight cut off at the time limit, reads as
// "undecided".
const char* OutcomeWord(Outcome outcome) {
  return outcome == Victory ? "won" : outcome == Failure ? "lost" : "undecided";
}

}  // namespace

int main(int argc, char** argv) {
  RecordOptions o;
  std::string error;
  if (!Parse(argc, argv, &o, &error)) {
    std::fprintf(stderr, "pilot_record: %s\n%s", error.c_str(), kUsage);
    return 2;
  }
  if (o.help) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  if (o.list) {
    std::printf("missions:\n");
    for (const pilot::MissionChoice& m : pilot::kMissions)
      std::printf("  %-14s flown with %s\n", m.name, m.tactic);
    std::printf("tactics:\n");
    for (const pilot::TacticChoice& t : pilot::kTactics) std::printf("  %-14s %s\n", t.name, t.what);
    return 0;
  }

  // The output is named from here; the flight runs in the game folder.
  namespace fs = std::filesystem;
  // Made absolute before the chdir below, so a relative --out stays relative to where the program
  // was started.
  if (!o.out.empty()) o.out = fs::absolute(o.out).string();
  // Without --game: the "game" folder beside the running executable, found through /proc/self/exe
  // with symlinks resolved.
  const std::string folder =
      !o.gameFolder.empty() ? o.gameFolder
                            : (fs::read_symlink("/proc/self/exe").parent_path() / "game").string();
  if (chdir(folder.c_str()) != 0) {
    std::fprintf(stderr, "pilot_record: no game folder at %s (see --game)\n", folder.c_str());
    return 2;
  }

  const bool perSeed = o.out.find("{seed}") != std::string::npos;
  // A --tactic given on the command line wins; otherwise the mission names its own.
  const char* tactic = o.flight.tactic ? o.flight.tactic->name : o.flight.mission->tactic;
  std::printf("mission %s, tactic %s, %d frames a second\n", o.flight.mission->name, tactic,
              o.flight.fps);
  int flown = 0, won = 0, written = 0, failedChecks = 0;
  // A 64-bit counter: with `last` at 4294967295 a 32-bit one would wrap to 0 and the loop would
  // never end.
  for (uint64_t seed = o.first; seed <= o.last; ++seed) {
    // A fresh copy per seed, so nothing one flight sets carries into the next.
    pilot::FlightOptions flight = o.flight;
    flight.seed = static_cast<uint32_t>(seed);
    if (!o.out.empty()) flight.path = PathFor(o.out, flight.seed);
    const pilot::FlightResult r = pilot::Fly(flight);
    // A flight that could not run ends the whole run with status 1, skipping the summary.
    if (!r.error.empty()) {
      std::fprintf(stderr, "pilot_record: seed %u: %s\n", flight.seed, r.error.c_str());
      return 1;
    }
    ++flown;
    // The comparison is a bool, adding 1 for a win and 0 otherwise.
    won += r.outcome == Victory;
    std::printf("seed %u: %s after %.1f s of game time, %u frames; hull %.0f, crates %d%s%s\n",
                flight.seed, OutcomeWord(r.outcome), r.gameTime, r.frames, r.hull, r.crates,
                r.written ? "; written to " : "", r.written ? flight.path.c_str() : "");
    std::fflush(stdout);
    if (r.written) {
      ++written;
      if (o.verify && Verify(flight.path) != 0) ++failedChecks;
      // Without "{seed}", every seed would write to the same path, so the first file written ends
      // the run.
      if (!perSeed) break;
    }
  }
  // A failed playback check decides the exit status before anything else, even when files were
  // written.
  if (failedChecks > 0) {
    std::printf("%d written file(s) did not play back to their end\n", failedChecks);
    return 1;
  }
  std::printf("won %d of %d%s\n", won, flown,
              o.out.empty() ? "" : (", " + std::to_string(written) + " file(s) written").c_str());
  // With --out, success means at least one file was written; without it, at least one seed was
  // won.
  return (o.out.empty() ? won : written) > 0 ? 0 : 1;
}
