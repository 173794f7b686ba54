# The mission: the briefing opens 2 s after the start and its close button
# closes it; losing the player's ship shows "Unacceptable Failure!" in red.
source "$(dirname "$0")/lib.sh"

make_game_folder <<'INI'
Fullscreen 0
Scenario 1
INI
# A player's fighter that starts nearly wrecked (it blows up in the first
# frame), far from the planet so that the red texts stand on dark space.
awk '!done && $1 == "hull" { print "hull 5"; done = 1; next } { print }' \
  "$GAME_DIR/Data/Ships.ivd" > "$GAME_DIR/Data/Ships.tmp" && mv "$GAME_DIR/Data/Ships.tmp" "$GAME_DIR/Data/Ships.ivd"
printf '[Player]\nshipDesignIndex 0\nstartX 20000\nstartY 20000\n' > "$GAME_DIR/Data/Player.ivd"

start_game
wid=$(wait_for_window "$TITLE" 30) || fail "no game window"

# "Your Orders:" in red over the blue panel at (w/2 - 320, h/2 - 120).
orders_shown() { [ "$(count_red 120 20 192 488 150 255)" -gt 10 ]; }
orders_gone() { [ "$(count_red 120 20 192 488 150 255)" -eq 0 ]; }
wait_until 15 orders_shown || fail "no briefing"

# The briefing's close button at (w/2 + 270, h/2 + 180).
click_at 782 204
wait_until 10 orders_gone || fail "the briefing did not close"

# "Unacceptable Failure!" at (w/2 - 50, h/2) and "Game Over" above it, in
# pure red once the explosion's flames have faded.
failure_shown() { [ "$(count_red 200 70 460 320)" -gt 30 ]; }
wait_until 60 failure_shown || fail "no failure text after the player's ship was lost"

kill -TERM "$GAME_PID"
wait_for_exit 20 || fail "game did not end"
echo "ok"
