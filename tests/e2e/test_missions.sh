# Missions from the outside: --help lists the shipped ones; a broken mission
# file is named at its lines by --check and keeps the game from starting it
# (free play still starts); a mission chosen by the settings file or the
# command line is the one played, its briefing on screen.
source "$(dirname "$0")/lib.sh"

MISSION_WINDOW='Fullscreen 0
Screenwidth 1024
Screenheight 768
Scenario 1
Sounds 0'

make_game_folder <<<"$MISSION_WINDOW"
help=$(cd "$GAME_DIR" && "$IRONVEIL_BIN" --help) || fail "--help failed"
for name in $(cd "$GAME_DIR/missions" && ls *.ivm | sed 's/\.ivm$//'); do
  echo "$help" | grep -Eq "^  $name +[^ ]" || fail "--help does not list $name: $help"
done
echo "$help" | grep -q 'defence *Defence of the Outpost' || fail "--help: no defence title"

# A broken mission: unknown design, a wave out of order, a protected count
# larger than the ships protected.
cat > "$GAME_DIR/missions/broken.ivm" <<'EOF'
[Mission]
protect Crate 3
[Start]
ships 2 Crate 0 0 -100
[Briefing]
heading Go.
[Wave]
at 40
ships 3 Razr 1 -2000 0
[Wave]
at 30
ships 3 Razor 1 -2000 0
EOF
out=$(cd "$GAME_DIR" && "$IRONVEIL_BIN" --check) && fail "--check passed a broken mission: $out"
for want in 'missions/broken.ivm:0: "protect" asks for 3 Crate to survive, but \[Start\] has only 2' \
            'missions/broken.ivm:9: no ship design is called "Razr": did you mean "Razor"\?' \
            'missions/broken.ivm:11: the wave at 30 s comes after one at a later time \(line 7\)'; do
  echo "$out" | grep -Eq "^$want" || fail "--check: no line like '$want' in: $out"
done
echo "$out" | tail -1 | grep -q "problems in 1 file" || fail "--check summary: $out"

err=$(cd "$GAME_DIR" && timeout 20 "$IRONVEIL_BIN" --mission=broken 2>&1 >/dev/null)
status=$?
[ "$status" = 1 ] || fail "a broken mission started (exit $status): $err"
echo "$err" | grep -q 'missions/broken.ivm:0: "protect" asks for 3' || fail "start-up message: $err"
err=$(cd "$GAME_DIR" && timeout 20 "$IRONVEIL_BIN" --mission=nowhere 2>&1 >/dev/null)
[ $? = 1 ] && echo "$err" | grep -q "missions/nowhere.ivm:0: cannot be read" ||
  fail "a missing mission: $err"

# The settings file's Mission line picks the mission; its briefing shows.
cat > "$GAME_DIR/missions/short.ivm" <<'EOF'
[Mission]
title A Short Test
goal survive 5
[Briefing]
after 0.5
heading THIS BRIEFING COMES FROM A FILE
orders * Stay alive.
EOF
rm "$GAME_DIR/missions/broken.ivm"
printf '%s\nMission short\n' "$MISSION_WINDOW" > "$GAME_DIR/IronVeil.ini"
(cd "$GAME_DIR" && exec "$IRONVEIL_BIN" --record "$GAME_DIR/short.ivr") &
GAME_PID=$!
wid=$(wait_for_window "$TITLE" 20) || fail "no window for the short mission"
sleep 2
# The briefing's orders are drawn in red, under the middle of the panel.
reds=$(count_red 700 80 192 490 60 255)
[ "${reds:-0}" -gt 50 ] || fail "no briefing's red orders on screen ($reds red pixels)"
press_key "$wid" Escape
wait_for_exit 20 || fail "no end after Escape"
out=$(cd "$GAME_DIR" && "$IRONVEIL_BIN" --replay "$GAME_DIR/short.ivr" --headless 2>&1)
echo "$out" | grep -q '; mission "A Short Test"$' || fail "the replay's summary: $out"
# The mission file changed after the recording: the replay is refused.
echo "// changed" >> "$GAME_DIR/missions/short.ivm"
out=$(cd "$GAME_DIR" && "$IRONVEIL_BIN" --replay "$GAME_DIR/short.ivr" --headless 2>&1)
[ $? = 4 ] && echo "$out" | grep -q "missions/short.ivm" || fail "a changed mission file: $out"
echo "missions: ok"
