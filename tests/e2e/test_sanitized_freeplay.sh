# A free-play game built with AddressSanitizer and UndefinedBehaviorSanitizer:
# twenty seconds of right-click spawning (own ships, then the other team's, so
# they fight and get destroyed), then Escape. The game must end with 27 and
# the sanitizers must report nothing, leaks at exit included.
source "$(dirname "$0")/lib.sh"

SUPPRESSIONS=$(realpath "$(dirname "$0")/../lsan.supp")
SANITIZER_EXIT=86   # not a code the game itself returns (0 or 27)

# Given the plain build, this test would pass without checking anything.
symbols=$(nm "$IRONVEIL_BIN" 2>/dev/null)
grep -q '__asan_init' <<<"$symbols" || fail "$IRONVEIL_BIN is not built with AddressSanitizer"
grep -q '__ubsan_handle_' <<<"$symbols" || fail "$IRONVEIL_BIN is not built with UBSan"

reports=$(mktemp -d /tmp/ironveil-sanitizer-XXXXXX)
trap 'rm -rf "$reports"; cleanup' EXIT
# Reports go to files (sanitizer.PID). GCC's UBSan runtime ignores log_path
# and always writes to stderr, so the game's stderr is kept as well.
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:exitcode=$SANITIZER_EXIT:log_path=$reports/sanitizer"
export LSAN_OPTIONS="suppressions=$SUPPRESSIONS"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:exitcode=$SANITIZER_EXIT:log_path=$reports/sanitizer"

show_reports() {
  local f
  for f in "$reports"/sanitizer* "$reports"/stderr; do
    [ -s "$f" ] || continue
    echo "---- $f" >&2
    cat "$f" >&2
  done
}

make_game_folder <<'INI'
Fullscreen 0
INI
start=$(date +%s)
start_game 2>"$reports/stderr"
wid=$(wait_for_window "$TITLE" 90) || { show_reports; fail "no game window"; }
echo "window after $(($(date +%s) - start)) s"
focus_window "$wid"
sleep 2  # the camera settles on the player's ship

# The radar (centre 128 pixels in from the bottom-right corner) before and
# after spawning: the spawned ships must show there.
read -r W H < <(window_size "$wid" | tr 'x' ' ')
radar() { import -window root -crop "80x80+$((W - 168))+$((H - 168))" +repage "$1" 2>/dev/null; }
radar "$reports/radar0.png"

# Spawn points spread over the play area, clear of the panel at the bottom left.
clicks=0
spawn_until() {  # spawn_until EPOCH_SECONDS
  while [ "$(date +%s)" -lt "$1" ]; do
    kill -0 "$GAME_PID" 2>/dev/null || return 1
    x=$((100 + (clicks * 293) % (W - 200)))
    y=$((80 + (clicks * 181) % (H - 260)))
    xdotool mousemove "$x" "$y"
    sleep 0.05
    # Held over a frame or two: the game spawns on the press it sees in a frame.
    xdotool mousedown 3
    sleep 0.12
    xdotool mouseup 3
    sleep 0.1
    clicks=$((clicks + 1))
  done
}
t0=$(date +%s)
spawn_until $((t0 + 10)) || { show_reports; fail "game ended while spawning"; }
click_at 154 $((H - 55)) 1   # team button "2"
spawn_until $((t0 + 20)) || { show_reports; fail "game ended while spawning"; }
echo "$clicks right clicks in $(($(date +%s) - t0)) s"

xdotool mousemove $((W - 20)) 20   # keep the pointer off the radar
sleep 0.5
radar "$reports/radar1.png"
changed=$(compare -metric AE "$reports/radar0.png" "$reports/radar1.png" null: 2>&1 | awk '{print int($1)}')
[ "${changed:-0}" -gt 0 ] || fail "no spawned ship showed on the radar"

press_key "$wid" Escape
# The leak check at exit adds to the shutdown time.
wait_for_exit 90 || fail "game did not end after Escape"
echo "ran $(($(date +%s) - start)) s in all"

if grep -qE 'ERROR: (LeakSanitizer|AddressSanitizer)|runtime error:|SUMMARY: [A-Za-z]*Sanitizer' \
  "$reports"/sanitizer* "$reports"/stderr 2>/dev/null; then
  show_reports
  fail "sanitizer reports (exit code $EXIT_CODE)"
fi
[ "$EXIT_CODE" -eq 27 ] || { show_reports; fail "exit code $EXIT_CODE after Escape"; }
echo "ok"
