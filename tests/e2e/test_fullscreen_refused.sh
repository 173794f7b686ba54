# Full screen at a size the display does not offer asks the "Pane GL"
# question: Yes runs windowed, No shows "Program Will Now Close." and exits 0.
source "$(dirname "$0")/lib.sh"

make_game_folder <<'INI'
Fullscreen 1
Screenwidth 800
Screenheight 600
INI

# Yes: the game runs in a window of the asked size.
start_game
box=$(wait_for_window "Pane GL" 30) || fail "no Pane GL question"
sleep 0.5
answer_box "$box" Return
wid=$(wait_for_window "$TITLE" 30) || fail "no game window after Yes"
size=$(window_size "$wid")
[ "$size" = "800x600" ] || fail "client area is $size after Yes"
sleep 1
press_key "$wid" Escape
wait_for_exit 20 || fail "game did not end after Escape"
[ "$EXIT_CODE" -eq 27 ] || fail "exit code $EXIT_CODE"

# No: a second box, then the program ends with 0 and never opens its window.
start_game
box=$(wait_for_window "Pane GL" 30) || fail "no Pane GL question (second run)"
sleep 0.5
answer_box "$box" Escape
err=$(wait_for_window "ERROR" 20) || fail "no ERROR box after No"
sleep 0.5
answer_box "$err" Return
wait_for_exit 20 || fail "game did not end after No"
[ "$EXIT_CODE" -eq 0 ] || fail "exit code $EXIT_CODE after No"
echo "ok"
