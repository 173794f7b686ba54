# In a window moved away from the screen's corner and shrunk to half the
# configured size, the pointer still acts where it really is: the drawn
# pointer sits under it, clicks on the free-play buttons select them, and a
# right click spawns the chosen ship at the world point under it.
source "$(dirname "$0")/lib.sh"

make_game_folder <<<"$FREE_PLAY_WINDOW"
start_game
wid=$(wait_for_window "$TITLE" 30) || fail "no game window"

WX=100 WY=50   # window position on the screen
xdotool windowmove "$wid" $WX $WY
xdotool windowsize "$wid" 512 384
for i in $(seq 1 50); do
  [ "$(window_size "$wid")" = "512x384" ] && break
  sleep 0.1
done
[ "$(window_size "$wid")" = "512x384" ] || fail "window not resized"
xdotool windowfocus "$wid" 2>/dev/null
sleep 1.5  # the camera settles on the player's ship

at() {  # at X Y: screen point of a window pixel (the window shows the view at half size)
  echo $((WX + $1)) $((WY + $2))
}
red_centre() {  # red_centre X Y W H: centre of the strongly red pixels (an enemy blip)
  import -window root -crop "$3x$4+$1+$2" +repage -depth 8 txt:- 2>/dev/null | awk -v x0="$1" -v y0="$2" '
    NR > 1 { gsub(/[(),:]/, " "); split($0, f, " ");
             if (f[3] > 150 && f[3] > f[4] + 100 && f[3] > f[5] + 100) { n++; sx += f[1]; sy += f[2] } }
    END { if (n >= 4) printf "%.1f %.1f\n", sx / n + x0, sy / n + y0 }'
}
work=$(mktemp -d /tmp/ironveil-pointer-XXXXXX)
trap 'rm -rf "$work"; cleanup' EXIT

# The drawn pointer follows the real one inside the moved window.
xdotool mousemove $(at 300 300)
sleep 0.4
read -r px py <<<"$(at 100 100)"
import -window root -crop "20x20+$((px - 10))+$((py - 10))" +repage "$work/empty.png" 2>/dev/null
xdotool mousemove "$px" "$py"
sleep 0.4
import -window root -crop "20x20+$((px - 10))+$((py - 10))" +repage "$work/pointer.png" 2>/dev/null
changed=$(compare -metric AE "$work/empty.png" "$work/pointer.png" null: 2>&1 | awk '{print int($1)}')
[ "$changed" -gt 20 ] || fail "no pointer drawn under the real pointer ($changed pixels)"

# Ship select "2" (the crate, which cannot move), at configured (188, 752),
# and team "2", at configured (154, 55): window (94, 376) and (77, 356).
for button in "94 376" "77 356"; do
  xdotool mousemove $(at $button)
  sleep 0.3
  xdotool click 1
  sleep 0.3
done
# 125 window pixels right of the centre are 250 configured pixels: a ship
# 250 units east of the player, 12 configured (6 window) radar pixels right of
# the radar centre at window (448, 320).
xdotool mousemove $(at $((256 + 125)) 192)
sleep 0.3
xdotool click 3
sleep 0.5
read -r rx ry <<<"$(at 448 320)"
blip=$(red_centre $((rx - 15)) $((ry - 15)) 30 30)
[ -n "$blip" ] || fail "no enemy blip for the spawned ship"
echo "$blip" | awk -v ex=$((rx + 5)).5 -v ey=$((ry - 1)).5 \
  '{ dx = $1 - ex; dy = $2 - ey; exit !(dx * dx <= 1.0 && dy * dy <= 1.0) }' ||
  fail "spawned ship's blip at '$blip', expected about $((rx + 5)).5 $((ry - 1)).5"
echo "spawned under the pointer: blip at $blip"

xdotool windowfocus "$wid" 2>/dev/null
xdotool key Escape
wait_for_exit 20 || fail "game did not end after Escape"
echo "ok"
