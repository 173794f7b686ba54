# Replays: a free-play game recorded with --record (spawning, the options
# menu, ship switching, turret mode, zoom, thrust, a pause) plays back headless with
# no display to the same end, and in a window, where the screenshot that F12
# took near the end while recording comes out the same; a replay whose data files
# changed, a damaged one and a file that is no replay each give one line on
# stderr and a non-zero exit, with nothing on stdout.
source "$(dirname "$0")/lib.sh"

make_game_folder <<'INI'
Fullscreen 0
Screenwidth 1024
Screenheight 768
Bumpmaps 1
Debug 0
Scenario 0
Sounds 0
INI
RUN="$GAME_DIR/run.ivr"

start_game --record "$RUN"
wait_for_window "$TITLE" 30 >/dev/null || fail "no game window while recording"
sleep 0.5
for k in 1 2 3 4 5 6; do click_at $((300 + k * 60)) $((200 + k * 30)) 3; done
xdotool keydown w; sleep 0.8; xdotool keydown a; sleep 0.4; xdotool keyup a keyup w
xdotool mousemove 500 400 click 4; sleep 0.2; xdotool click 5; sleep 0.2
xdotool key period; sleep 0.3; xdotool key comma; sleep 0.3; xdotool key q; sleep 0.3
xdotool key p; sleep 0.8; xdotool key p; sleep 0.3   # a paused stretch
click_at 716 18   # the options menu opens ...
click_at 524 242  # ... the camera locks ...
sleep 0.5
click_at 660 190  # ... and CLOSE closes the menu
sleep 1
xdotool key F12; sleep 0.5   # the frame as it was, for the window replay to match
[ -e "$RUN" ] && fail "the recording shows under its name before the game ended"
[ -e "$RUN.part" ] || fail "no recording in progress"
xdotool key Escape
wait_for_exit 20 || fail "the recording game did not quit"
[ "$EXIT_CODE" = 27 ] || fail "recording exit code $EXIT_CODE, expected 27"
[ -s "$RUN" ] || fail "no recording written"
[ -e "$RUN.part" ] && fail "the part file stayed behind"

# Headless: no display at all, the same end, quickly.
out=$(cd "$GAME_DIR" && env -u DISPLAY -u SDL_VIDEODRIVER timeout 30 "$IRONVEIL_BIN" --replay "$RUN" --headless 2>"$GAME_DIR/err")
status=$?
[ "$status" = 0 ] || fail "headless replay exit $status: $(cat "$GAME_DIR/err")"
[ -s "$GAME_DIR/err" ] && fail "headless replay wrote to stderr: $(cat "$GAME_DIR/err")"
echo "$out" | grep -Eq '^quit after [0-9]+\.[0-9] s of game time; ships: team 0: 7, team 1: 0, team 2: 0; crates left: [0-9]+$' \
  || fail "unexpected outcome line: $out"

# In a window: it plays to its end by itself.
start_game --replay "$RUN"
wait_for_window "Iron Veil Vevid v1.3 - replay" 30 >/dev/null || fail "no replay window"
wait_for_exit 60 || fail "the window replay did not end"
[ "$EXIT_CODE" = 0 ] || fail "window replay exit $EXIT_CODE"
# The replay pressed F12 at the same frame. Only the frame-rate figure, which
# counts real frames, may differ.
mapfile -t shots < <(ls "$GAME_DIR"/screenshots/*.png 2>/dev/null | sort)
[ "${#shots[@]}" = 2 ] || fail "expected a screenshot from the recording and one from the replay, found ${#shots[@]}"
for k in 0 1; do
  convert "${shots[$k]}" -fill black -draw "rectangle 860,470 1023,496" "$GAME_DIR/shot$k.png"
done
diff_pixels=$(differing "$GAME_DIR/shot0.png" "$GAME_DIR/shot1.png")
[ "$diff_pixels" = 0 ] || fail "the window replay's frame differs from the recorded one in $diff_pixels pixels"

# bad_case NAME FILE EXPECTED-TEXT: one line on stderr, non-zero, no stdout.
bad_case() {
  local out err status
  out=$(cd "$GAME_DIR" && env -u DISPLAY timeout 20 "$IRONVEIL_BIN" --replay "$2" --headless 2>"$GAME_DIR/err")
  status=$?
  err=$(cat "$GAME_DIR/err")
  [ "$status" != 0 ] || fail "$1: exit 0"
  [ -z "${4:-}" ] || [ "$status" = "$4" ] || fail "$1: exit $status, not $4"
  [ -z "$out" ] || fail "$1: wrote to stdout: $out"
  [ "$(wc -l < "$GAME_DIR/err")" = 1 ] || fail "$1: not one line on stderr: $err"
  echo "$err" | grep -qF "$3" || fail "$1: message '$err' lacks '$3'"
}
printf 'hello' > "$GAME_DIR/text.ivr"
bad_case "not a replay" "$GAME_DIR/text.ivr" "text.ivr"
head -c $(( $(stat -c %s "$RUN") / 2 )) "$RUN" > "$GAME_DIR/cut.ivr"
bad_case "cut short" "$GAME_DIR/cut.ivr" "cut.ivr"
bad_case "missing" "$GAME_DIR/none.ivr" "none.ivr"
mkdir "$GAME_DIR/folder.ivr"
bad_case "a folder" "$GAME_DIR/folder.ivr" "folder.ivr"
cp "$GAME_DIR/Data/Ships.ivd" "$GAME_DIR/Ships.keep"
echo "// a modder's note" >> "$GAME_DIR/Data/Ships.ivd"
bad_case "other data" "$RUN" "Data/Ships.ivd"
cp "$GAME_DIR/Ships.keep" "$GAME_DIR/Data/Ships.ivd"
# A whole file whose checkpoint no longer matches the game: playback stops
# there and says which part of the state differs.
frame=$(python3 "$(dirname "$0")/replay_tamper.py" "$RUN" "$GAME_DIR/drift.ivr" ships) \
  || fail "could not tamper with the replay"
bad_case "desync" "$GAME_DIR/drift.ivr" "at frame $frame: the ships state differs first"
# A whole file holding a value no clock gives: refused before a frame runs.
python3 "$(dirname "$0")/replay_tamper.py" "$RUN" "$GAME_DIR/nan.ivr" --frame-factor 100 nan \
  || fail "could not tamper with the replay"
bad_case "a frame factor that is not a number" "$GAME_DIR/nan.ivr" \
  "nan.ivr: frame 100: the frame factor is not a number" 3
echo "replay: ok"
