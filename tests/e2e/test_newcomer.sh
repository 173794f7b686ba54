# A newcomer's first minute: no display gives one clear line and exit 1 at
# once; the program finds the game folder beside it when started elsewhere;
# `make run` ended with Escape succeeds; --mission, --size and --windowed act
# for one run.
source "$(dirname "$0")/lib.sh"
SRC_DIR=$(cd "$(dirname "$0")/../.." && pwd)
BIN_DIR=$(dirname "$IRONVEIL_BIN")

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

# make run, ended with Escape, is a success for make.
if [ -f "$BIN_DIR/CMakeCache.txt" ]; then
  OLD_WINDOWS=" $(all_windows | tr '\n' ' ') "
  make -s -C "$SRC_DIR" run BUILD="$BIN_DIR" ARGS=--windowed >"$GAME_DIR/make.log" 2>&1 &
  GAME_PID=$!
  wid=$(wait_for_window "$TITLE" 90) || fail "make run: no window ($(tail -3 "$GAME_DIR/make.log"))"
  sleep 1
  press_key "$wid" Escape
  wait_for_exit 30 || fail "make run did not end after Escape"
  [ "$EXIT_CODE" = 0 ] || fail "make run: exit $EXIT_CODE after Escape: $(tail -3 "$GAME_DIR/make.log")"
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
