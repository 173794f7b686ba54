# The player's controls in a free-play game: right clicks spawn ships that
# show on the radar, the wheel widens the view, Q and the left button fire the
# turrets towards the pointer, W moves the view over the star field, and when
# spawned enemies destroy the player's ship another team-0 ship takes over.
source "$(dirname "$0")/lib.sh"

make_game_folder <<'INI'
Fullscreen 0
Screenwidth 1024
Screenheight 768
Bumpmaps 1
Debug 0
Scenario 0
Sounds 0
INI
# A player's fighter with a thin hull, so the spawned enemies make short work
# of it whatever the shipped balance is.
awk '!done && $1 == "hull" { print "hull 40"; done = 1; next } { print }' \
  "$GAME_DIR/Data/Ships.ivd" > "$GAME_DIR/Data/Ships.tmp" && mv "$GAME_DIR/Data/Ships.tmp" "$GAME_DIR/Data/Ships.ivd"
start_game
wid=$(wait_for_window "$TITLE" 30) || fail "no game window"

# Screen pixels below are from the top-left; the window sits at (0, 0).
RADAR_X=896   # radar centre: (w - 128, 128) from the bottom-left
RADAR_Y=640

grab() {  # grab FILE W H X Y: a region of the screen
  import -window root -crop "$2x$3+$4+$5" +repage "$1" 2>/dev/null
}
# Centre "x y" of the strongly blue (radar blip) pixels of a screen region,
# or nothing when there are none.
blue_centre() {  # blue_centre X Y W H
  import -window root -crop "$3x$4+$1+$2" +repage -depth 8 txt:- 2>/dev/null | awk -v x0="$1" -v y0="$2" '
    NR > 1 { gsub(/[(),:]/, " "); split($0, f, " ");
             if (f[5] > 150 && f[5] > f[3] + 100 && f[5] > f[4] + 100) { n++; sx += f[1]; sy += f[2] } }
    END { if (n >= 4) printf "%.1f %.1f\n", sx / n + x0, sy / n + y0 }'
}
near() {  # near "X Y" EX EY: within a pixel of the expected centre
  [ -n "$1" ] && echo "$1" | awk -v ex="$2" -v ey="$3" \
    '{ dx = $1 - ex; dy = $2 - ey; exit !(dx * dx <= 1.0 && dy * dy <= 1.0) }'
}

work=$(mktemp -d /tmp/ironveil-controls-XXXXXX)
trap 'rm -rf "$work"; cleanup' EXIT

focus_window "$wid"
sleep 1.5  # the camera settles on the player's ship

# --- a right click spawns a ship at the pointer, shown on the radar -------
# Ship select "2" (the crate: it has no engines, so it stays where it is).
click_at 188 752 1
# 250 pixels right of the ship at zoom 0 is 250 units: 12 radar pixels right
# (blips are 16 pixels wide; the centroid of pixel centres lies half a pixel
# up and left of the quad's centre).
[ -z "$(blue_centre $((RADAR_X - 20)) $((RADAR_Y - 20)) 40 40)" ] ||
  fail "a blip before anything was spawned"
click_at $((512 + 250)) 384 3
blip=$(blue_centre $((RADAR_X - 20)) $((RADAR_Y - 20)) 40 40)
near "$blip" $((RADAR_X + 11)).5 $((RADAR_Y - 1)).5 || fail "spawned ship's blip at '$blip'"
echo "spawned ship on the radar at $blip"

# --- Q and the left button fire the turrets towards the pointer ------------
xdotool mousemove 150 384
sleep 0.5
grab "$work/left0.png" 230 40 250 364    # between the ship and the pointer
grab "$work/right0.png" 180 40 550 364   # the other side
xdotool mousedown 1
sleep 1.5
grab "$work/left1.png" 230 40 250 364
xdotool mouseup 1
sleep 0.5
[ "$(differing "$work/left0.png" "$work/left1.png")" -eq 0 ] ||
  fail "the left button fired without turret mode"
focus_window "$wid"
xdotool key q
sleep 0.3
xdotool mousedown 1
sleep 1.5
grab "$work/left2.png" 230 40 250 364
grab "$work/right2.png" 180 40 550 364
xdotool mouseup 1
shots=$(differing "$work/left0.png" "$work/left2.png")
[ "$shots" -gt 20 ] || fail "no turret shots towards the pointer ($shots pixels changed)"
[ "$(differing "$work/right0.png" "$work/right2.png")" -eq 0 ] ||
  fail "turret shots away from the pointer"
echo "turret shots towards the pointer: $shots pixels"
sleep 3  # the shots fly out of view

# --- the wheel widens the view ---------------------------------------------
for i in $(seq 1 10); do
  xdotool click 4
  sleep 0.1
done
sleep 2
# 250 pixels below the ship is now 250 / (512 / (512 + 11 * 64)) = 593 units:
# 29 radar pixels down; without the zoom it would be 12. The region starts
# below the first blip.
click_at 512 $((384 + 250)) 3
blip=$(blue_centre $((RADAR_X - 8)) $((RADAR_Y + 15)) 16 30)
near "$blip" $((RADAR_X - 1)).5 $((RADAR_Y + 28)).5 ||
  fail "the zoomed spawn's blip is at '$blip', not 593 units down"
echo "zoomed spawn on the radar at $blip"

# --- holding W moves the view over the star field ----------------------------
xdotool mousemove 1000 200  # keep the pointer out of the sampled area
sleep 0.5
grab "$work/stars0.png" 300 150 40 100
sleep 0.5
grab "$work/stars1.png" 300 150 40 100
[ "$(differing "$work/stars0.png" "$work/stars1.png")" -eq 0 ] || fail "the star field moves by itself"
focus_window "$wid"
xdotool keydown w
sleep 1
xdotool keyup w
grab "$work/stars2.png" 300 150 40 100
moved=$(differing "$work/stars0.png" "$work/stars2.png")
[ "$moved" -gt 100 ] || fail "holding W did not scroll the star field ($moved pixels changed)"
echo "star field scrolled: $moved pixels"
sleep 4  # drag brings the ship to rest

# --- spawned enemies destroy the player's ship; a team-0 ship takes over -----
# The hull bar (top right) belongs to the player's ship; the crates have no
# weapons, so a crate in control shows the hull bar but no charge bar.
bar_pixels() { import -window root -crop "1x21+1015+10" +repage -depth 8 txt:- 2>/dev/null |
  awk 'NR > 1 { gsub(/[(),:]/, " "); split($0, f, " "); print f[3], f[4], f[5] }' | sed -n '1p;21p'; }
hull_and_charge() {  # prints "hull charge", each 1 when its bar is drawn
  bar_pixels | awk 'NR == 1 { h = ($3 > 200 && $1 > 100) } NR == 2 { c = ($1 > 200) }
                    END { print h + 0, c + 0 }'
}
[ "$(hull_and_charge)" = "1 1" ] || fail "the player's fighter does not show both bars"
click_at 154 713 1   # team "2"
click_at 222 752 1   # ship "3", the enemy fighter
for y in 300 340 380 420 460; do click_at 300 $y 3; done
crate_in_control() { [ "$(hull_and_charge)" = "1 0" ]; }
wait_until 90 crate_in_control || fail "no team-0 ship took over after the player's ship was lost"
echo "control passed to a crate"

focus_window "$wid"
xdotool key Escape
wait_for_exit 20 || fail "game did not end after Escape"
echo "ok"
