# Helpers for the end-to-end tests: the real binary in a temporary game
# folder under the test run's Xvfb server, driven with xdotool.
# Each test script gets: $1 = ironveil binary, $2 = built game folder.
set -uo pipefail

IRONVEIL_BIN=$(realpath "$1")
GAME_SRC=$(realpath -m "$2")
GAME_DIR=$(mktemp -d /tmp/ironveil-e2e-XXXXXX)
GAME_PID=
TITLE="Iron Veil Vevid v1.3"

cleanup() {
  if [ -n "$GAME_PID" ] && kill -0 "$GAME_PID" 2>/dev/null; then
    kill -9 "$GAME_PID" 2>/dev/null
    wait "$GAME_PID" 2>/dev/null
  fi
  rm -rf "$GAME_DIR"
}
trap cleanup EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

# The settings most tests play with: free play in a 1024x768 window, silent.
FREE_PLAY_WINDOW='Fullscreen 0
Screenwidth 1024
Screenheight 768
Scenario 0
Sounds 0'

# Fills the (emptied) game folder from the built one and writes the settings
# file given on stdin.
make_game_folder() {
  chmod -R u+w "$GAME_DIR" 2>/dev/null
  find "$GAME_DIR" -mindepth 1 -delete
  if [ -d "$GAME_SRC" ]; then cp -r "$GAME_SRC"/. "$GAME_DIR"/; fi
  cat > "$GAME_DIR/IronVeil.ini"
}

# Every window of the screen, by id.
all_windows() {
  xwininfo -root -tree 2>/dev/null | awk '$1 ~ /^0x/ { print $1 }'
}

# Mapped windows whose title is exactly NAME (xwininfo also sees the message
# boxes, which xdotool's name search misses).
windows_named() {
  local id
  for id in $(xwininfo -root -tree 2>/dev/null | grep -F "\"$1\": (" | awk '{ print $1 }'); do
    if xwininfo -id "$id" 2>/dev/null | grep -q 'IsViewable'; then echo "$id"; fi
  done
}

# Windows that were there before the game started (a previous test's, still
# being torn down by the server) are never taken for the game's own.
OLD_WINDOWS=
# start_game [OPTION...]: the game in its folder, with any command-line options.
start_game() {
  OLD_WINDOWS=" $(all_windows | tr '\n' ' ') "
  (cd "$GAME_DIR" && exec "$IRONVEIL_BIN" "$@") &
  GAME_PID=$!
}

# wait_for_window NAME [SECONDS] -> prints the window id
wait_for_window() {
  local name=$1 limit=${2:-20} i id
  for i in $(seq 1 $((limit * 10))); do
    for id in $(windows_named "$name"); do
      case "$OLD_WINDOWS" in *" $id "*) continue ;; esac
      echo "$id"
      return 0
    done
    if [ -n "$GAME_PID" ] && ! kill -0 "$GAME_PID" 2>/dev/null; then return 1; fi
    sleep 0.1
  done
  return 1
}

# wait_for_exit [SECONDS] -> sets EXIT_CODE
wait_for_exit() {
  local limit=${1:-20} i
  for i in $(seq 1 $((limit * 10))); do
    if ! kill -0 "$GAME_PID" 2>/dev/null; then
      wait "$GAME_PID"
      EXIT_CODE=$?
      GAME_PID=
      return 0
    fi
    sleep 0.1
  done
  return 1
}

# Client-area size of a window, "WxH".
window_size() {
  xwininfo -id "$1" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}'
}

focus_window() {
  xdotool windowfocus --sync "$1" 2>/dev/null || xdotool windowfocus "$1"
}

press_key() {
  local wid=$1 key=$2
  focus_window "$wid"
  xdotool keydown "$key"
  sleep 0.3
  xdotool keyup "$key"
}

# Answers a message box with its default button.
answer_box() {
  local wid=$1 key=${2:-Return}
  xdotool windowfocus "$wid" 2>/dev/null
  xdotool key --window "$wid" "$key"
}

# click_at X Y [BUTTON]: moves the pointer to a screen point and clicks
# (the left button unless another is named).
click_at() {
  local button=${3:-1}
  xdotool mousemove --sync "$1" "$2" 2>/dev/null || xdotool mousemove "$1" "$2"
  sleep 0.3
  xdotool mousedown "$button"
  sleep 0.3
  xdotool mouseup "$button"
  sleep 0.3
}

# Largest channel value (0-255) in a screen rectangle W H X Y.
region_max() {
  import -window root -crop "$1x$2+$3+$4" +repage -depth 8 -format '%[fx:int(255*maxima)]' info: 2>/dev/null
}

# Number of pixels in a rectangle W H X Y whose red is at least 200 while
# green and blue stay at or below G and B (text in red is added onto what
# lies under it, so over a blue panel only red and green tell it apart).
count_red() {
  local g=${5:-60} b=${6:-60}
  import -window root -crop "$1x$2+$3+$4" +repage -depth 8 txt:- 2>/dev/null |
    awk -F'[(),]' -v G="$g" -v B="$b" \
      'NR > 1 { if ($3 + 0 >= 200 && $4 + 0 <= G && $5 + 0 <= B) n++ } END { print n + 0 }'
}

# wait_until SECONDS COMMAND...: polls a command until it succeeds; gives up
# at once when the game has ended.
wait_until() {
  local limit=$1 i
  shift
  for i in $(seq 1 $((limit * 4))); do
    if "$@"; then return 0; fi
    if [ -n "$GAME_PID" ] && ! kill -0 "$GAME_PID" 2>/dev/null; then return 1; fi
    sleep 0.25
  done
  return 1
}

# grab_region FILE GEOMETRY: a region of the screen ("WxH+X+Y") into FILE.
grab_region() {
  import -window root -crop "$2" +repage "$1" 2>/dev/null
}

# differing A B: number of pixels that differ between two images.
differing() {
  compare -metric AE "$1" "$2" null: 2>&1 | awk '{print int($1)}'
}
