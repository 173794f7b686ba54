# Free play: the options button opens the menu, and Background "Off" leaves
# the world on black.
source "$(dirname "$0")/lib.sh"

make_game_folder <<'INI'
Fullscreen 0
Screenwidth 1024
Screenheight 768
INI
start_game
wid=$(wait_for_window "$TITLE" 30) || fail "no game window"
sleep 2

# A patch of open space away from the HUD, the menu panel and the planet.
space_lit() { [ "$(region_max 90 100 160 250)" -gt 20 ]; }
space_black() { [ "$(region_max 90 100 160 250)" -le 3 ]; }
wait_until 10 space_lit || fail "the star field does not show"

# The options button: 70 % of the width, 18 pixels below the top edge.
click_at 716 18
# Background "Off": 180 right of the centre, 26 above it.
click_at 692 358
wait_until 10 space_black || fail "the world is not on black with Background Off (max $(region_max 90 100 160 250))"

kill -TERM "$GAME_PID"
wait_for_exit 20 || fail "game did not end"
[ "$EXIT_CODE" -eq 0 ] || fail "exit code $EXIT_CODE"
echo "ok"
