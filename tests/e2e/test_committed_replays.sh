# The committed replays (tests/replays/, made by tests/replays/record.sh)
# still play back headless to the end they were recorded with: a change that
# alters the game's behaviour, balance or data makes them go their own way
# (re-record them when that is meant, and say so in the commit).
source "$(dirname "$0")/lib.sh"

REPLAYS=$(cd "$(dirname "$0")/../replays" && pwd)
make_game_folder <<'INI'
Fullscreen 0
INI

# expect_end NAME LINE
expect_end() {
  local out status
  out=$(cd "$GAME_DIR" && env -u DISPLAY timeout 60 "$IRONVEIL_BIN" --replay "$REPLAYS/$1.ivr" --headless 2>"$GAME_DIR/err")
  status=$?
  [ "$status" = 0 ] || fail "$1: exit $status: $(cat "$GAME_DIR/err")"
  [ "$out" = "$2" ] || fail "$1: ended with '$out', recorded '$2'"
}

expect_end free-play "quit after 16.7 s of game time; ships: team 0: 7, team 1: 3, team 2: 0; crates left: 8"
# The whole mission timeline, every wave sent, with a pilot who only closes
# the briefing: the player's ship is lost, which the end texts call a failure.
expect_end mission "failure after 294.4 s of game time; ships: team 0: 19, team 1: 59, team 2: 0; crates left: 8"
# The mission won by mission_pilot, which flew it by the radar alone: every
# enemy destroyed with all eight crates kept (four must survive for a win).
expect_end mission-won "victory after 381.1 s of game time; ships: team 0: 20, team 1: 0, team 2: 0; crates left: 8"
echo "committed replays: ok"
