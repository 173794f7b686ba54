# Without the DOT3 combiner the game warns and plays on; without
# multitexturing it refuses to start and ends with 0.
source "$(dirname "$0")/lib.sh"

make_game_folder <<'INI'
Fullscreen 0
INI

export MESA_EXTENSION_OVERRIDE="-GL_EXT_texture_env_dot3"
start_game
box=$(wait_for_window "Iron Veil Warning" 30) || fail "no bump-mapping warning"
sleep 0.5
answer_box "$box" Return
wid=$(wait_for_window "$TITLE" 30) || fail "no game window after the warning"
sleep 1
press_key "$wid" Escape
wait_for_exit 20 || fail "game did not end after Escape"
[ "$EXIT_CODE" -eq 27 ] || fail "exit code $EXIT_CODE after the warning"

export MESA_EXTENSION_OVERRIDE="-GL_ARB_multitexture"
start_game
box=$(wait_for_window "Iron Veil Error" 30) || fail "no multitexturing error"
sleep 0.5
answer_box "$box" Return
wait_for_exit 20 || fail "game did not end after the error"
[ "$EXIT_CODE" -eq 0 ] || fail "exit code $EXIT_CODE after the error"
echo "ok"
