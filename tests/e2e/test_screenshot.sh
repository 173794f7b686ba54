# F12 writes the frame on screen as a PNG of the window's size under
# screenshots/ (made when missing), with a note on screen; when the file
# cannot be written the note says so and the game plays on.
source "$(dirname "$0")/lib.sh"

make_game_folder <<<"$FREE_PLAY_WINDOW"
start_game
wait_for_window "$TITLE" 30 >/dev/null || fail "no game window"
sleep 0.5
NOTE=600x20+0+490   # the note's line, 260 pixels up from the bottom left

grab_region "$GAME_DIR/note-before.png" "$NOTE"
xdotool key F12
shot=
for _ in $(seq 1 50); do
  shot=$(ls "$GAME_DIR"/screenshots/ironveil-*.png 2>/dev/null | head -1)
  [ -n "$shot" ] && break
  sleep 0.1
done
[ -n "$shot" ] || fail "no screenshot written"
basename "$shot" | grep -Eq '^ironveil-[0-9]{8}-[0-9]{6}\.png$' || fail "odd name $(basename "$shot")"
[ "$(identify -format '%m %w %h' "$shot")" = "PNG 1024 768" ] || fail "not a 1024 x 768 PNG: $(identify "$shot")"
sleep 0.3
grab_region "$GAME_DIR/note-shown.png" "$NOTE"
[ "$(differing "$GAME_DIR/note-before.png" "$GAME_DIR/note-shown.png")" -gt 50 ] || fail "no note on screen"

# A file where the folder should be: the note says it failed, the game goes on.
rm -rf "$GAME_DIR/screenshots"
echo "in the way" > "$GAME_DIR/screenshots"
sleep 2.5   # the first note has gone
xdotool key F12
sleep 0.5
grab_region "$GAME_DIR/note-failed.png" "$NOTE"
[ "$(differing "$GAME_DIR/note-before.png" "$GAME_DIR/note-failed.png")" -gt 50 ] || fail "no note after a failure"
kill -0 "$GAME_PID" 2>/dev/null || fail "the game stopped after a failed screenshot"
[ "$(cat "$GAME_DIR/screenshots")" = "in the way" ] || fail "the file in the way was changed"

xdotool key Escape
wait_for_exit 20 || fail "the game did not quit"
[ "$EXIT_CODE" = 27 ] || fail "exit code $EXIT_CODE"
echo "screenshot: ok"
