# A newcomer's first minute: no display gives one clear line and exit 1 at
# once; the program finds the game folder beside it when started elsewhere;
# `make run` ended with Escape succeeds; --mission, --size and --windowed act
# for one run.
source "$(dirname "$0")/lib.sh"
SRC_DIR=$(cd "$(dirname "$0")/../.." && pwd)
BIN_DIR=$(dirname "$IRONVEIL_BIN")
# Whatever the test started goes when it ends, passed or failed.
MAKE_GROUP=
elsewhere=
finish() {
  [ -n "$MAKE_GROUP" ] && kill -9 -- -"$MAKE_GROUP" 2>/dev/null
  [ -n "$elsewhere" ] && rm -rf "$elsewhere"
  cleanup
}
trap finish EXIT

# No display and no driver chosen: the message, within a few seconds.
start=$(date +%s)
err=$(cd "$GAME_DIR" && env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER timeout 10 "$IRONVEIL_BIN" 2>&1 >/dev/null)
status=$?
[ "$status" = 1 ] || fail "no display: exit $status, expected 1 ($err)"
echo "$err" | grep -qx "ironveil: no display: set DISPLAY or run under a desktop session" \
  || fail "no display: message was '$err'"
[ $(( $(date +%s) - start )) -le 5 ] || fail "no display: took more than 5 s"

# From an unrelated folder: the game/ folder beside the binary, its first
# frame with the legend ("Controls:" in white at the top left).
if [ -d "$BIN_DIR/game" ]; then
  elsewhere=$(mktemp -d)
  OLD_WINDOWS=" $(all_windows | tr '\n' ' ') "
  (cd "$elsewhere" && exec "$IRONVEIL_BIN") &
  GAME_PID=$!
  wid=$(wait_for_window "$TITLE" 30) || fail "no window when started from elsewhere"
  legend() { [ "$(region_max 70 16 0 0)" -ge 200 ]; }
  wait_until 10 legend || fail "no legend text when started from elsewhere"
  [ -z "$(ls -A "$elsewhere")" ] || fail "the game wrote into the folder it was started from"
  press_key "$wid" Escape
  wait_for_exit 20 || fail "did not end after Escape"
  rmdir "$elsewhere"
fi

# No game folder anywhere: one line and exit 1.
lonely=$(mktemp -d)
cp "$IRONVEIL_BIN" "$lonely/ironveil"
err=$(cd "$lonely" && "$lonely/ironveil" 2>&1 >/dev/null)
status=$?
rm -rf "$lonely"
[ "$status" = 1 ] || fail "no game folder: exit $status"
echo "$err" | grep -q "^ironveil: no game folder: " || fail "no game folder: message was '$err'"

# make run, ended with Escape, is a success for make. Its build step would
# reconfigure and rebuild the folder under test (a Release build, say, for
# many minutes after the test), so make takes that step as done (-o build)
# and only the run's own recipe runs, with its handling of 0 and 27.
if [ -f "$BIN_DIR/CMakeCache.txt" ] && [ -x "$BIN_DIR/ironveil" ] && [ -d "$BIN_DIR/game" ]; then
  make_run=(make -s -C "$SRC_DIR" -o build run BUILD="$BIN_DIR" ARGS=--windowed)
  dry=$("${make_run[@]}" -n 2>&1)
  if grep -qE '^[[:space:]]*(cmake|scripts/install-deps)( |$)' <<<"$dry"; then
    fail "make -o build run would still configure or build: $dry"
  fi
  OLD_WINDOWS=" $(all_windows | tr '\n' ' ') "
  # timeout leads a process group of its own: make, its shell and the game
  # all go with it, at the latest when it runs out.
  timeout -k 5 100 "${make_run[@]}" >"$GAME_DIR/make.log" 2>&1 &
  GAME_PID=$!
  MAKE_GROUP=$GAME_PID
  wid=$(wait_for_window "$TITLE" 90) || fail "make run: no window ($(tail -3 "$GAME_DIR/make.log"))"
  sleep 1
  press_key "$wid" Escape
  wait_for_exit 30 || fail "make run did not end after Escape"
  [ "$EXIT_CODE" = 0 ] || fail "make run: exit $EXIT_CODE after Escape: $(tail -3 "$GAME_DIR/make.log")"
  MAKE_GROUP=
else
  echo "newcomer: $BIN_DIR is not a whole build folder; make run not tried"
fi

# Settings for one run, over a file that says full screen and free play.
make_game_folder <<'INI'
Fullscreen 1
Screenwidth 1024
Screenheight 768
Scenario 0
INI
cp "$GAME_DIR/IronVeil.ini" "$GAME_DIR/ini.before"
start_game --mission --size 800x600 --windowed
wid=$(wait_for_window "$TITLE" 30) || fail "no window with --mission --size --windowed"
size=$(window_size "$wid")
[ "$size" = "800x600" ] || fail "--size 800x600 --windowed gave $size"
# "Your Orders:" in red on the briefing, at (w/2 - 320, h/2 - 120) of 800x600.
orders_shown() { [ "$(count_red 120 20 80 404 150 255)" -gt 10 ]; }
wait_until 15 orders_shown || fail "--mission: no briefing"
press_key "$wid" Escape
wait_for_exit 20 || fail "did not end after Escape"
cmp -s "$GAME_DIR/IronVeil.ini" "$GAME_DIR/ini.before" || fail "the options changed the settings file"
echo "newcomer: ok"
