# Closing the game (SIGTERM becomes the close message) ends it with 0.
source "$(dirname "$0")/lib.sh"

make_game_folder <<'INI'
Fullscreen 0
INI
start_game
wait_for_window "$TITLE" 30 >/dev/null || fail "no game window"
sleep 1
kill -TERM "$GAME_PID"
wait_for_exit 20 || fail "game did not end after SIGTERM"
[ "$EXIT_CODE" -eq 0 ] || fail "exit code $EXIT_CODE after SIGTERM"
echo "ok"
