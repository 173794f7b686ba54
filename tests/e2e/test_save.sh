# F5 writes quicksave.ivs into the game folder and F9 loads it back while the
# game runs; --load FILE starts from a save; a damaged save, or one made with
# other data files, is refused with one line and its exit code, before any
# window opens; a save's part file left by a kill goes at the next start.
source "$(dirname "$0")/lib.sh"

make_game_folder <<<"$FREE_PLAY_WINDOW"
# A kill's leftover of a save (ours: it starts IVSAVE) and a user's own file.
printf 'IVSAVE' > "$GAME_DIR/quicksave.ivs.part"
echo "my notes" > "$GAME_DIR/notes.ivs.part"
touch -d '1 hour ago' "$GAME_DIR/quicksave.ivs.part" "$GAME_DIR/notes.ivs.part"

start_game 2>"$GAME_DIR/err"
wid=$(wait_for_window "$TITLE" 30) || fail "no game window"
[ ! -e "$GAME_DIR/quicksave.ivs.part" ] || fail "the killed save's part file is still there"
[ -e "$GAME_DIR/notes.ivs.part" ] || fail "a user's own .part file was removed"
sleep 0.5
press_key "$wid" F9
sleep 0.5
grep -q "quicksave.ivs\" cannot be read" "$GAME_DIR/err" || fail "F9 without a save: $(cat "$GAME_DIR/err")"
kill -0 "$GAME_PID" 2>/dev/null || fail "F9 without a save ended the game"

xdotool keydown W; sleep 1; xdotool keyup W
press_key "$wid" F5
wait_until 5 test -s "$GAME_DIR/quicksave.ivs" || fail "F5 wrote no quicksave.ivs"
head -c 6 "$GAME_DIR/quicksave.ivs" | grep -q IVSAVE || fail "quicksave.ivs is not a save"
grep -q "saved the game to quicksave.ivs" "$GAME_DIR/err" || fail "no word of the save: $(cat "$GAME_DIR/err")"
saved=$(stat -c %s "$GAME_DIR/quicksave.ivs")
xdotool keydown W; sleep 1; xdotool keyup W
press_key "$wid" F9
wait_until 5 grep -q "loaded the game from quicksave.ivs" "$GAME_DIR/err" \
  || fail "F9 did not load: $(cat "$GAME_DIR/err")"
sleep 0.5
kill -0 "$GAME_PID" 2>/dev/null || fail "the game stopped after F9"
# Saved again straight after the load: the same game, so a file as large.
press_key "$wid" F5
sleep 1
[ "$(grep -c "saved the game" "$GAME_DIR/err")" = 2 ] || fail "the second F5 wrote nothing"
[ -s "$GAME_DIR/quicksave.ivs" ] || fail "the second save is empty"
press_key "$wid" Escape
wait_for_exit 20 || fail "the game did not quit"
[ "$EXIT_CODE" = 27 ] || fail "exit code $EXIT_CODE"
echo "F5 saved $saved bytes; F9 loaded it"

# A recording across a quick load keeps the loaded game and plays back
# headless to the same end, every checkpoint matching.
start_game --record across.ivr 2>"$GAME_DIR/err"
wid=$(wait_for_window "$TITLE" 30) || fail "recording: no window"
sleep 0.5
xdotool keydown W; sleep 1; xdotool keyup W
press_key "$wid" F5
wait_until 5 grep -q "saved the game" "$GAME_DIR/err" || fail "recording: F5 wrote nothing"
xdotool keydown D; sleep 1; xdotool keyup D
press_key "$wid" F9
wait_until 5 grep -q "loaded the game" "$GAME_DIR/err" || fail "recording: F9 loaded nothing"
xdotool keydown W; sleep 1; xdotool keyup W
press_key "$wid" Escape
wait_for_exit 20 || fail "recording: the game did not quit"
[ -s "$GAME_DIR/across.ivr" ] || fail "recording: no replay written"
grep -qa IVSAVE "$GAME_DIR/across.ivr" || fail "recording: the loaded game is not in the replay"
summary=$(cd "$GAME_DIR" && timeout 60 "$IRONVEIL_BIN" --replay across.ivr --headless 2>&1)
[ $? = 0 ] || fail "recording across a load did not play back: $summary"
echo "$summary" | grep -q "^quit after" || fail "playback ended '$summary'"

# --load starts from the save, in a window of the save's view size.
cp "$GAME_DIR/quicksave.ivs" "$GAME_DIR/kept.ivs"
start_game --load kept.ivs 2>"$GAME_DIR/err"
wid=$(wait_for_window "$TITLE" 30) || fail "--load: no window ($(cat "$GAME_DIR/err"))"
sleep 1
kill -0 "$GAME_PID" 2>/dev/null || fail "--load: the game stopped"
[ "$(window_size "$wid")" = "1024x768" ] || fail "--load: window $(window_size "$wid")"
press_key "$wid" Escape
wait_for_exit 20 || fail "--load: the game did not quit"
[ "$EXIT_CODE" = 27 ] || fail "--load: exit code $EXIT_CODE: $(cat "$GAME_DIR/err")"

# Refused saves: one line, the exit code, and no window.
refused() {  # refused CODE PATTERN FILE
  local err status
  err=$(cd "$GAME_DIR" && timeout 20 "$IRONVEIL_BIN" --load "$3" 2>&1 >/dev/null)
  status=$?
  [ "$status" = "$1" ] || fail "--load $3: exit $status, expected $1 ($err)"
  [ "$(printf '%s\n' "$err" | wc -l)" = 1 ] || fail "--load $3: not one line: $err"
  printf '%s\n' "$err" | grep -q "$2" || fail "--load $3: said '$err'"
}
printf 'IVSAVE\032\n\001\000\000\000garbage-garbage-garbage' > "$GAME_DIR/damaged.ivs"
refused 3 "is damaged" damaged.ivs
head -c 200 "$GAME_DIR/kept.ivs" > "$GAME_DIR/short.ivs"
refused 3 "damaged" short.ivs
echo "not a save at all" > "$GAME_DIR/text.ivs"
refused 3 "is not a saved game" text.ivs
refused 3 "cannot be read" missing.ivs
echo "// a modder's note" >> "$GAME_DIR/Data/Ships.ivd"
refused 4 "other data files (Data/Ships.ivd)" kept.ivs

err=$(cd "$GAME_DIR" && "$IRONVEIL_BIN" --load kept.ivs --mission 2>&1 >/dev/null)
[ $? = 2 ] || fail "--load with --mission was taken"
echo "$err" | grep -q "own mission" || fail "--load with --mission said '$err'"
echo "save: ok"
