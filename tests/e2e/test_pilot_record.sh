# A replay written by the in-process pilot (pilot_record, built beside the
# game) plays with the real game: a minute and a half of the defence mission
# (the briefing closed by a click, the camera locked in the options menu,
# the first wave met, Escape) played back headless, with no display, ends
# where the pilot ended with every checkpoint holding. A seed that is not
# won is not written unless asked.
source "$(dirname "$0")/lib.sh"

PILOT="$(dirname "$IRONVEIL_BIN")/pilot_record"
[ -x "$PILOT" ] || fail "no pilot_record beside $IRONVEIL_BIN"
make_game_folder <<'INI'
Fullscreen 0
INI

out=$("$PILOT" --game "$GAME_DIR" --minutes 1.5 --always --out "$GAME_DIR/flown-{seed}.ivr" 7 2>&1)
[ $? = 0 ] || fail "pilot_record failed: $out"
# "seed 7: undecided after 93.0 s of game time, ..."
seconds=$(echo "$out" | sed -n 's/^seed 7: undecided after \([0-9.]*\) s of game time.*written to.*/\1/p')
[ -n "$seconds" ] || fail "pilot_record did not report a written flight: $out"
[ -s "$GAME_DIR/flown-7.ivr" ] || fail "no replay at flown-7.ivr: $out"

played=$(cd "$GAME_DIR" && env -u DISPLAY timeout 60 "$IRONVEIL_BIN" --replay flown-7.ivr --headless 2>"$GAME_DIR/err")
status=$?
[ "$status" = 0 ] || fail "playback exit $status: $(cat "$GAME_DIR/err")"
case "$played" in
  "quit after $seconds s of game time; ships: "*) ;;
  *) fail "playback ended with '$played', the pilot after $seconds s" ;;
esac

# Without --always an undecided flight leaves nothing behind.
out=$("$PILOT" --game "$GAME_DIR" --minutes 0.2 --out "$GAME_DIR/short.ivr" 7 2>&1)
[ $? = 1 ] || fail "pilot_record reported success without a win: $out"
ls "$GAME_DIR" | grep -q '^short\.ivr' && fail "a flight not won was written"
echo "pilot_record's replay plays with the real game: ok"
