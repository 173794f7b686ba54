# Files the game writes are whole or not there: the game killed (SIGKILL)
# while it writes screenshots or records a replay leaves every screenshot a
# whole PNG and the replay file as it was before (the new one is only put in
# place, whole, when the recording ends). What a kill leaves behind (a
# recording's .part) goes at the next start; a user's own .part files stay.
source "$(dirname "$0")/lib.sh"

make_game_folder <<<"$FREE_PLAY_WINDOW"

# kill_game: SIGKILL, no chance to tidy up.
kill_game() {
  kill -9 "$GAME_PID" 2>/dev/null
  wait "$GAME_PID" 2>/dev/null
  GAME_PID=
}

# A whole PNG ends with its IEND chunk (and its fixed CRC).
whole_png() {
  [ "$(tail -c 8 "$1" | od -An -tx1 | tr -d ' \n')" = 49454e44ae426082 ] &&
    [ "$(identify -format '%m %w %h' "$1" 2>/dev/null)" = "PNG 1024 768" ]
}

# Screenshots: F12 over and over, the game killed in the middle of it.
for delay in 0.4 0.9 1.3 1.7; do
  start_game
  wid=$(wait_for_window "$TITLE" 20) || fail "screenshots: no window"
  focus_window "$wid"
  xdotool key --delay 15 --repeat 200 F12 &
  keys=$!
  sleep "$delay"
  kill_game
  kill "$keys" 2>/dev/null
  wait "$keys" 2>/dev/null
done
shots=0
for f in "$GAME_DIR"/screenshots/ironveil-*.png; do
  [ -e "$f" ] || continue
  whole_png "$f" || fail "screenshots: $(basename "$f") is not a whole PNG"
  shots=$((shots + 1))
done
[ "$shots" -gt 0 ] || fail "screenshots: none written before the kills"

# Replays: a finished recording, then recordings into the same name killed
# at different moments; the finished one stays, byte for byte.
start_game --record run.ivr
wid=$(wait_for_window "$TITLE" 20) || fail "replay: no window"
focus_window "$wid"
xdotool keydown w; sleep 1; xdotool keyup w
press_key "$wid" Escape
wait_for_exit 20 || fail "replay: no end after Escape"
[ -s "$GAME_DIR/run.ivr" ] || fail "replay: no run.ivr after a finished recording"
cp "$GAME_DIR/run.ivr" "$GAME_DIR/first.ivr"
for delay in 0.3 1.2 2.5; do
  start_game --record run.ivr
  wid=$(wait_for_window "$TITLE" 20) || fail "replay: no window"
  focus_window "$wid"
  xdotool keydown space
  sleep "$delay"
  kill_game
  xdotool keyup space
  cmp -s "$GAME_DIR/run.ivr" "$GAME_DIR/first.ivr" || fail "replay: run.ivr changed by a killed recording ($delay s)"
done
[ -e "$GAME_DIR/run.ivr.part" ] || fail "replay: the killed recording left no run.ivr.part"
echo "a note of my own" > "$GAME_DIR/notes.txt.part"
printf 'IVREPLAY' > "$GAME_DIR/screenshots/ironveil-mine.png.part"
touch -d '1 hour ago' "$GAME_DIR/notes.txt.part" "$GAME_DIR/screenshots/ironveil-mine.png.part"
(cd "$GAME_DIR" && SDL_AUDIODRIVER=dummy "$IRONVEIL_BIN" --replay run.ivr --headless >/dev/null 2>&1) \
  || fail "replay: the kept run.ivr does not play"
[ ! -e "$GAME_DIR/run.ivr.part" ] || fail "leftovers: the killed recording's run.ivr.part is still there"
[ -e "$GAME_DIR/notes.txt.part" ] || fail "leftovers: a user's own .part file was removed"
[ -e "$GAME_DIR/screenshots/ironveil-mine.png.part" ] || fail "leftovers: a .part that is no PNG was removed"
echo "whole files: ok ($shots screenshots)"
