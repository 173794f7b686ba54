# The committed replays (tests/replays/, made by tests/replays/record.sh)
# still play back headless to the end they were recorded with: a change that
# alters the game's behaviour, balance or data makes them go their own way
# (re-record them when that is meant, and say so in the commit).
#
# Headless playback runs only the state half of each frame and makes no GL
# call at all: every GL and GLU entry point the game imports is replaced by a
# tripwire (a preloaded library whose every function prints its name and
# exits 86) while they play. The same tripwire must stop a windowed playback,
# or it proves nothing.
source "$(dirname "$0")/lib.sh"

REPLAYS=$(cd "$(dirname "$0")/../replays" && pwd)
make_game_folder <<'INI'
Fullscreen 0
INI

command -v nm >/dev/null || fail "nm (binutils) is missing"
command -v cc >/dev/null || fail "cc is missing"
entries=$(nm -D --undefined-only "$IRONVEIL_BIN" | awk '{ print $NF }' | sed 's/@.*//' |
  grep -E '^(gl|glu|glX)[A-Z]' | sort -u)
[ -n "$entries" ] || fail "the game imports no GL entry point: nothing to guard"

TRIP="$GAME_DIR/tripwire"
mkdir -p "$TRIP"
{
  echo '#include <stdio.h>'
  echo '#include <stdlib.h>'
  echo 'static void trip(const char* name) { fprintf(stderr, "GL call: %s\n", name); fflush(stderr); _Exit(86); }'
  for e in $entries; do echo "void $e(void) { trip(\"$e\"); }"; done
} > "$TRIP/tripwire.c"
cc -shared -fPIC -o "$TRIP/libtripwire.so" "$TRIP/tripwire.c" || fail "the tripwire did not build"

# The tripwire works: a playback in a window calls GL and is stopped.
out=$(cd "$GAME_DIR" && LD_PRELOAD="$TRIP/libtripwire.so" timeout 60 "$IRONVEIL_BIN" \
  --replay "$REPLAYS/free-play.ivr" 2>&1)
status=$?
[ "$status" = 86 ] || fail "a windowed playback under the tripwire exited $status: $out"
echo "$out" | grep -q '^GL call: gl' || fail "the tripwire did not name the call: $out"

# expect_end NAME LINE
expect_end() {
  local out status
  out=$(cd "$GAME_DIR" && env -u DISPLAY LD_PRELOAD="$TRIP/libtripwire.so" timeout 120 \
    "$IRONVEIL_BIN" --replay "$REPLAYS/$1.ivr" --headless 2>"$GAME_DIR/err")
  status=$?
  [ "$status" = 0 ] || fail "$1: exit $status under the GL tripwire: $(cat "$GAME_DIR/err")"
  [ "$out" = "$2" ] || fail "$1: ended with '$out', recorded '$2'"
}

expect_end free-play "quit after 16.7 s of game time; ships: team 0: 7, team 1: 3, team 2: 0; crates left: 8"
# The whole mission timeline, every wave sent, with a pilot who only closes
# the briefing: the player's ship is lost, which the end texts call a failure.
expect_end mission "failure after 294.4 s of game time; ships: team 0: 19, team 1: 59, team 2: 0; crates left: 8; mission \"Defence of the Outpost\""
# The mission won by mission_pilot, which flew it by the radar alone: every
# enemy destroyed with all eight crates kept (four must survive for a win).
expect_end mission-won "victory after 381.1 s of game time; ships: team 0: 20, team 1: 0, team 2: 0; crates left: 8; mission \"Defence of the Outpost\""
# The campaign, each mission won by pilot_record (tests/replays/README.md).
# Holding out: alive when the time is up, with most raiders still about.
expect_end holdout-won "victory after 246.8 s of game time; ships: team 0: 4, team 1: 25, team 2: 0; crates left: 0; mission \"The Long Watch\""
# Breaking through: the beacon reached, the cordon left behind.
expect_end breakout-won "victory after 186.1 s of game time; ships: team 0: 3, team 1: 11, team 2: 0; crates left: 0; mission \"Running the Cordon\""
# The siege: every raider destroyed, all three frigates kept.
expect_end siege-won "victory after 278.0 s of game time; ships: team 0: 4, team 1: 0, team 2: 0; crates left: 3; mission \"The Anchorage\""
# A window-size message is taken headless without a GL call too.
python3 "$(dirname "$0")/replay_tamper.py" "$REPLAYS/free-play.ivr" "$GAME_DIR/resized.ivr" \
  --size-message 100 || fail "could not add a size message"
out=$(cd "$GAME_DIR" && env -u DISPLAY LD_PRELOAD="$TRIP/libtripwire.so" timeout 120 \
  "$IRONVEIL_BIN" --replay "$GAME_DIR/resized.ivr" --headless 2>&1)
status=$?
[ "$status" = 0 ] || [ "$status" = 5 ] || fail "a size message under the GL tripwire: exit $status: $out"
echo "committed replays, headless without a GL call: ok"
