# Faults of the machine, each with its expected outcome:
#  - no audio device: silent play;
#  - fontconfig finds no font: no texts, play goes on;
#  - the X server killed mid-game: the game ends on its own within a few
#    seconds, with one line on stderr and a non-zero exit;
#  - SIGINT and SIGHUP: the same clean end as SIGTERM (exit 0).
source "$(dirname "$0")/lib.sh"

make_game_folder <<'INI'
Fullscreen 0
Screenwidth 1024
Screenheight 768
Scenario 0
Sounds 1
INI

# No audio device, sounds on: the game plays and fires, silently.
SDL_AUDIODRIVER=no-such-device start_game
wid=$(wait_for_window "$TITLE" 20) || fail "no audio: no window"
focus_window "$wid"
xdotool keydown space; sleep 1; xdotool keyup space
kill -0 "$GAME_PID" 2>/dev/null || fail "no audio: the game died"
press_key "$wid" Escape
wait_for_exit 20 || fail "no audio: no end after Escape"
[ "$EXIT_CODE" = 27 ] || fail "no audio: exit $EXIT_CODE"

# No font: the legend's "Controls:" is missing, the radar is there.
printf '<?xml version="1.0"?>\n<!DOCTYPE fontconfig SYSTEM "fonts.dtd">\n<fontconfig></fontconfig>\n' > "$GAME_DIR/nofonts.conf"
FONTCONFIG_FILE="$GAME_DIR/nofonts.conf" start_game
wid=$(wait_for_window "$TITLE" 20) || fail "no font: no window"
sleep 2
kill -0 "$GAME_PID" 2>/dev/null || fail "no font: the game died"
[ "$(region_max 70 16 0 0)" -lt 120 ] || fail "no font: text was drawn"
[ "$(region_max 60 60 866 610)" -ge 120 ] || fail "no font: no radar"
press_key "$wid" Escape
wait_for_exit 20 || fail "no font: no end after Escape"
[ "$EXIT_CODE" = 27 ] || fail "no font: exit $EXIT_CODE"

# Signals from a terminal: a clean end, like SIGTERM.
for sig in INT HUP; do
  start_game
  wait_for_window "$TITLE" 20 >/dev/null || fail "SIG$sig: no window"
  sleep 0.5
  kill -"$sig" "$GAME_PID"
  wait_for_exit 20 || fail "no end after SIG$sig"
  [ "$EXIT_CODE" = 0 ] || fail "exit $EXIT_CODE after SIG$sig"
done

# The X server killed under the game: a private server for this one.
source "$(dirname "$0")/../../scripts/xvfb-lib.sh"
shared_display=$DISPLAY
start_xvfb || fail "no second Xvfb"
(cd "$GAME_DIR" && exec "$IRONVEIL_BIN") 2>"$GAME_DIR/xerr" &
GAME_PID=$!
for _ in $(seq 1 200); do xdotool search --name "$TITLE" >/dev/null 2>&1 && break; sleep 0.1; done
sleep 1
kill -9 "$XVFB_PID"
wait "$XVFB_PID" 2>/dev/null
XVFB_PID=
export DISPLAY=$shared_display
wait_for_exit 5 || fail "the game hung after its X server went away"
[ "$EXIT_CODE" != 0 ] || fail "exit 0 after the X server went away"
lines=$(grep -c . "$GAME_DIR/xerr")
[ "$lines" = 1 ] || fail "not one line after the X server went away: $(cat "$GAME_DIR/xerr")"
echo "faults of the machine: ok"
