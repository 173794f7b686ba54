# P pauses the game: "Paused" shows in the middle of the screen and the
# radar blips stop moving; P again resumes and they move on. Esc still quits.
source "$(dirname "$0")/lib.sh"

make_game_folder <<<"$FREE_PLAY_WINDOW"
start_game
wait_for_window "$TITLE" 30 >/dev/null || fail "no game window"
sleep 0.5
click_at 154 713  # enemies: they close in on the player's ship
for k in 1 2 3; do click_at $((250 + k * 150)) $((150 + k * 40)) 3; done
sleep 1

RADAR=240x240+776+520
TEXT=120x30+452+300   # "Paused" sits at (w/2 - 36, h/2 + 60) from the bottom left

grab_region "$GAME_DIR/text-before.png" "$TEXT"
xdotool key p
sleep 0.5
grab_region "$GAME_DIR/radar-a.png" "$RADAR"
grab_region "$GAME_DIR/text-paused.png" "$TEXT"
sleep 1.5
grab_region "$GAME_DIR/radar-b.png" "$RADAR"
[ "$(differing "$GAME_DIR/radar-a.png" "$GAME_DIR/radar-b.png")" = 0 ] || fail "the radar moved while paused"
[ "$(differing "$GAME_DIR/text-before.png" "$GAME_DIR/text-paused.png")" -gt 50 ] || fail "no 'Paused' text"

xdotool key p
sleep 2
grab_region "$GAME_DIR/radar-c.png" "$RADAR"
grab_region "$GAME_DIR/text-after.png" "$TEXT"
[ "$(differing "$GAME_DIR/radar-b.png" "$GAME_DIR/radar-c.png")" -gt 0 ] || fail "the radar did not move after resuming"
[ "$(differing "$GAME_DIR/text-paused.png" "$GAME_DIR/text-after.png")" -gt 50 ] || fail "'Paused' stayed after resuming"

xdotool key Escape
wait_for_exit 20 || fail "the game did not quit"
[ "$EXIT_CODE" = 27 ] || fail "exit code $EXIT_CODE"
echo "pause: ok"
