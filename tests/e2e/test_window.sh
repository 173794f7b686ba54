# A windowed start opens the titled window with the configured client area;
# Escape ends the game with exit code 27.
source "$(dirname "$0")/lib.sh"

make_game_folder <<'INI'
Fullscreen 0
Screenwidth 1024
Screenheight 768
INI
start_game
wid=$(wait_for_window "$TITLE" 30) || fail "no game window"
size=$(window_size "$wid")
[ "$size" = "1024x768" ] || fail "client area is $size"
sleep 1
press_key "$wid" Escape
wait_for_exit 20 || fail "game did not end after Escape"
[ "$EXIT_CODE" -eq 27 ] || fail "exit code $EXIT_CODE after Escape"
echo "ok"
