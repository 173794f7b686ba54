#!/usr/bin/env bash
# Records the committed replays again, after a change of balance or data
# that moves them on purpose (say so in the commit). Needs a built game:
#   tests/replays/record.sh build/ironveil build/game
# free-play.ivr: spawning for both teams, ship switching, turret mode, zoom,
#   thrust, the options menu and a drag of the left button, about 15 seconds.
# mission-won.ivr: the mission flown to victory by mission_pilot (built here
#   from mission_pilot.cpp; needs libxtst-dev), which reads the radar and
#   presses keys. It does not win every time, so a lost try is thrown away
#   and flown again, up to five tries (each up to about 14 minutes).
# mission.ivr: the mission with a pilot who closes the briefing and then
#   leaves the fighting to the wingmen, to its end (about 5 minutes).
#
# A won mission is quicker to record in-process, with no X server, by
# pilot_record (built with the game): it flies seed after seed in seconds and
# writes the replay of the first win through the game's own recorder, e.g.
#   build/pilot_record --mission defence --out /tmp/won.ivr --verify 1 50
# then copy the file here (see README.md in this folder). The campaign's
# replays are made only so, not by this script:
#   build/pilot_record --mission holdout  --fps 30 --out tests/replays/holdout-won.ivr  --verify 1 40
#   build/pilot_record --mission breakout --fps 30 --out tests/replays/breakout-won.ivr --verify 1 40
#   build/pilot_record --mission siege    --fps 30 --out tests/replays/siege-won.ivr    --verify 1 40
set -euo pipefail
bin=$(realpath "$1")
src=$(realpath "$2")
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../../scripts/xvfb-lib.sh"
start_xvfb || { echo "no Xvfb" >&2; exit 1; }
trap stop_xvfb EXIT
export SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy

# record NAME SCENARIO PILOT: runs the game recording into NAME.ivr while the
# pilot function drives it, then quits with Escape. A pilot that fails keeps
# the old NAME.ivr and makes record fail.
record() {
  local name=$1 scenario=$2 pilot=$3 folder pid ok=0
  folder=$(mktemp -d)
  cp -r "$src"/. "$folder"/
  printf 'Fullscreen 0\nScreenwidth 1024\nScreenheight 768\nBumpmaps 1\nDebug 0\nScenario %s\nSounds 0\n' \
    "$scenario" > "$folder/IronVeil.ini"
  (cd "$folder" && exec "$bin" --record "$folder/$name.ivr") &
  pid=$!
  for _ in $(seq 1 100); do xdotool search --name "Iron Veil" >/dev/null 2>&1 && break; sleep 0.1; done
  sleep 1
  "$pilot" || ok=$?
  xdotool key Escape
  wait "$pid" || true
  if [ "$ok" = 0 ]; then
    mv "$folder/$name.ivr" "$here/$name.ivr"
    echo "recorded $name.ivr ($(stat -c %s "$here/$name.ivr") bytes)"
  else
    echo "$name: the pilot did not make it (status $ok)" >&2
    # Kept for a look (e.g. --replay FILE --headless) when asked for.
    if [ -n "${KEEP_FAILED:-}" ]; then
      cp "$folder/$name.ivr" "$KEEP_FAILED/$name-$(date +%H%M%S).ivr" 2>/dev/null || true
    fi
  fi
  rm -rf "$folder"
  return "$ok"
}

click() {  # click BUTTON X Y
  xdotool mousemove "$2" "$3" mousedown "$1"; sleep 0.15; xdotool mouseup "$1"; sleep 0.15
}

free_play_pilot() {
  local k
  for k in 1 2 3 4 5 6; do click 3 $((300 + k * 60)) $((200 + k * 30)); done
  click 1 154 713  # team 2 ...
  for k in 1 2 3; do click 3 $((350 + k * 90)) $((420 - k * 40)); done
  xdotool keydown w; sleep 1; xdotool keydown a; sleep 0.5; xdotool keyup a keyup w
  xdotool mousemove 500 400 click 4; sleep 0.2; xdotool click 4; sleep 0.2; xdotool click 5
  xdotool key period; sleep 0.3; xdotool key period; sleep 0.3; xdotool key comma; sleep 0.3
  xdotool key q; sleep 0.3
  click 1 716 18   # the options menu opens ...
  click 1 262 242  # ... a click inside it on no control ...
  sleep 0.5
  click 1 716 18   # ... and one on the options button again (the menu stays open)
  xdotool mousemove 600 300 mousedown 1; sleep 1; xdotool mouseup 1
  sleep 6
}

mission_pilot() {
  sleep 3
  click 1 782 204  # closes the briefing
  sleep 290
}

# The winning pilot: closes the briefing, locks the camera so the radar turns
# with the ship, closes the options menu, then flies.
winning_pilot() {
  sleep 3
  click 1 782 204  # closes the briefing
  click 1 716 18   # the options menu ...
  click 1 524 242  # ... Locked camera ...
  click 1 660 190  # ... CLOSE
  "$pilot_bin" 800 || return $?
  sleep 3          # the victory on screen for a moment
}

record_won() {
  pilot_bin=$(mktemp)
  g++ -std=c++17 -O2 -o "$pilot_bin" "$here/mission_pilot.cpp" -lX11 -lXtst
  local try
  for try in 1 2 3 4 5; do
    record mission-won 1 winning_pilot && break
    [ "$try" = 5 ] && { rm -f "$pilot_bin"; return 1; }
  done
  rm -f "$pilot_bin"
}

case "${3:-all}" in
  free-play) record free-play 0 free_play_pilot ;;
  mission) record mission 1 mission_pilot ;;
  mission-won) record_won ;;
  *) record free-play 0 free_play_pilot; record mission 1 mission_pilot; record_won ;;
esac
