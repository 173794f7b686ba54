# Faults in the game folder, each with its expected outcome:
#  - each data file unreadable, or a folder in its place: the game starts and
#    plays (shipless where no ships can be made);
#  - img/ missing: untextured play;
#  - IronVeil.ini a folder or binary bytes: the defaults (the window here comes
#    from --windowed); 10 MB of settings: the rule's outcome, the last value
#    winning, in bounded time;
#  - the game folder read-only: play goes on, F12 fails with a note and writes
#    nothing, and a recording there is refused before the game starts.
source "$(dirname "$0")/lib.sh"

INI=$FREE_PLAY_WINDOW

# plays WHAT [OPTION...]: the game opens its window within 20 s, stays up
# for a moment with a spawn and some fire, and Escape ends it with 27.
plays() {
  local what=$1 wid
  shift
  start_game "$@"
  wid=$(wait_for_window "$TITLE" 20) || fail "$what: no window"
  click_at 500 300 3
  xdotool keydown space; sleep 0.5; xdotool keyup space
  kill -0 "$GAME_PID" 2>/dev/null || fail "$what: the game died"
  press_key "$wid" Escape
  wait_for_exit 20 || fail "$what: no end after Escape"
  [ "$EXIT_CODE" = 27 ] || fail "$what: exit $EXIT_CODE"
}

for f in Engines HyperDrives Player Reactors Sensors Ships Turrets Weapons; do
  make_game_folder <<<"$INI"
  rm "$GAME_DIR/Data/$f.ivd"
  mkdir "$GAME_DIR/Data/$f.ivd"
  plays "Data/$f.ivd a folder"
done
# Every data file a link to nowhere: nothing can be read at all.
make_game_folder <<<"$INI"
for f in "$GAME_DIR"/Data/*.ivd; do rm "$f"; ln -s /nonexistent/file "$f"; done
plays "no data file readable"

make_game_folder <<<"$INI"
rm -rf "$GAME_DIR/img"
plays "img/ missing"

make_game_folder <<<"$INI"
rm "$GAME_DIR/IronVeil.ini"
mkdir "$GAME_DIR/IronVeil.ini"
plays "IronVeil.ini a folder" --windowed

make_game_folder <<<"$INI"
head -c 65536 /dev/urandom > "$GAME_DIR/IronVeil.ini"
plays "IronVeil.ini binary" --windowed

make_game_folder <<<"$INI"
# 10 MB of settings; the last value of each key wins: an 800x600 window.
python3 -c '
import sys
block = "Screenwidth 640\nScreenheight 480\nFullscreen 1\n// filler\n" * 1000
with open(sys.argv[1], "w") as f:
    while f.tell() < 10 * 1024 * 1024:
        f.write(block)
    f.write("Fullscreen 0\nScreenwidth 800\nScreenheight 600\n")
' "$GAME_DIR/IronVeil.ini"
start=$(date +%s)
start_game
wid=$(wait_for_window "$TITLE" 30) || fail "10 MB settings: no window"
[ $(( $(date +%s) - start )) -le 15 ] || fail "10 MB settings: took over 15 s"
size=$(window_size "$wid")
[ "$size" = "800x600" ] || fail "10 MB settings: window $size, expected 800x600"
press_key "$wid" Escape
wait_for_exit 20 || fail "10 MB settings: no end after Escape"

# Read-only: as root, permissions do not bind, so the game runs as nobody.
make_game_folder <<<"$INI"
chmod -R a+rX "$GAME_DIR"
chmod -R a-w "$GAME_DIR"
as_user=()
if [ "$(id -u)" = 0 ]; then
  chmod a+x "$(dirname "$GAME_DIR")" 2>/dev/null
  as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups --)
fi
err=$(cd "$GAME_DIR" && "${as_user[@]}" "$IRONVEIL_BIN" --record run.ivr 2>&1 >/dev/null)
status=$?
[ "$status" = 1 ] || fail "read-only: a recording there gave exit $status"
[ "$(echo "$err" | grep -c .)" = 1 ] || fail "read-only: not one line for the refused recording: $err"
ls "$GAME_DIR" | grep -q 'run.ivr' && fail "read-only: a recording file appeared"
OLD_WINDOWS=" $(all_windows | tr '\n' ' ') "
(cd "$GAME_DIR" && exec "${as_user[@]}" "$IRONVEIL_BIN") &
GAME_PID=$!
wid=$(wait_for_window "$TITLE" 20) || fail "read-only: no window"
focus_window "$wid"
xdotool key F12
sleep 1
kill -0 "$GAME_PID" 2>/dev/null || fail "read-only: the game died on F12"
[ -e "$GAME_DIR/screenshots" ] && fail "read-only: F12 wrote something"
# The note, in pale yellow at (10, h - 260): red and green high, blue lower.
note=$(import -window root -crop 400x14+10+496 +repage -depth 8 txt:- 2>/dev/null |
  awk -F'[(),]' 'NR > 1 && $3 + 0 >= 200 && $4 + 0 >= 200 && $5 + 0 < 190 { n++ } END { print n + 0 }')
[ "$note" -gt 10 ] || fail "read-only: no note after F12"
press_key "$wid" Escape
wait_for_exit 20 || fail "read-only: no end after Escape"
[ "$EXIT_CODE" = 27 ] || fail "read-only: exit $EXIT_CODE"
chmod -R u+w "$GAME_DIR"
echo "faults in files: ok"
