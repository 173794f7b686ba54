# F2 starts a fresh game in the same mode from a full reset: after the
# mission's failure screen it brings the mission back from its start (the
# briefing again, no failure text), and a game recorded across a restart
# plays back to the same end.
source "$(dirname "$0")/lib.sh"

make_game_folder <<'INI'
Fullscreen 0
Scenario 1
Sounds 0
INI
awk '!done && $1 == "hull" { print "hull 5"; done = 1; next } { print }' \
  "$GAME_DIR/Data/Ships.ivd" > "$GAME_DIR/Data/Ships.tmp" && mv "$GAME_DIR/Data/Ships.tmp" "$GAME_DIR/Data/Ships.ivd"
printf '[Player]\nshipDesignIndex 0\nstartX 20000\nstartY 20000\n' > "$GAME_DIR/Data/Player.ivd"

RUN="$GAME_DIR/restart.ivr"
start_game --record "$RUN"
wait_for_window "$TITLE" 30 >/dev/null || fail "no game window"

orders_shown() { [ "$(count_red 120 20 192 488 150 255)" -gt 10 ]; }
orders_gone() { [ "$(count_red 120 20 192 488 150 255)" -eq 0 ]; }
failure_shown() { [ "$(count_red 200 70 460 320)" -gt 30 ]; }
failure_gone() { [ "$(count_red 200 70 460 320)" -eq 0 ]; }

wait_until 15 orders_shown || fail "no briefing"
click_at 782 204
wait_until 10 orders_gone || fail "the briefing did not close"
wait_until 60 failure_shown || fail "no failure text"

xdotool key F2
wait_until 10 failure_gone || fail "the failure text stayed after F2"
wait_until 15 orders_shown || fail "no briefing after F2: the mission did not start again"

xdotool key Escape
wait_for_exit 20 || fail "the game did not quit"
[ "$EXIT_CODE" = 27 ] || fail "exit code $EXIT_CODE"

out=$(cd "$GAME_DIR" && env -u DISPLAY timeout 60 "$IRONVEIL_BIN" --replay "$RUN" --headless 2>"$GAME_DIR/err")
[ $? = 0 ] || fail "the replay across a restart failed: $(cat "$GAME_DIR/err")"
echo "$out" | grep -q '^failure after' || fail "unexpected replay end: $out"
echo "restart: ok"
