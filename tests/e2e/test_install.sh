# The installed game: `cmake --install` of the build into a temporary prefix
# gives the program, the game folder, the desktop entry, icon, metainfo and
# man page; the installed program starts from an unrelated folder, keeps the
# user's settings under the XDG folders (never in the installed tree) and
# reads them from there; the desktop entry and metainfo pass their validators.
source "$(dirname "$0")/lib.sh"
BUILD_DIR=$(dirname "$IRONVEIL_BIN")
APP_ID=io.github.ironveil.IronVeil

[ -f "$BUILD_DIR/cmake_install.cmake" ] || fail "$BUILD_DIR has no cmake_install.cmake: the build cannot install"
for tool in cmake desktop-file-validate appstreamcli; do
  command -v "$tool" >/dev/null || fail "$tool is missing (scripts/install-deps installs it)"
done

PREFIX=$GAME_DIR/prefix
cmake --install "$BUILD_DIR" --prefix "$PREFIX" >"$GAME_DIR/install.log" 2>&1 \
  || fail "cmake --install: $(tail -3 "$GAME_DIR/install.log")"
SHARE=$PREFIX/share

# (a) The tree. The game folder is exactly the built one, less the build stamp.
[ -x "$PREFIX/bin/ironveil" ] || fail "no executable bin/ironveil"
for part in Data missions img sound; do
  [ -d "$GAME_SRC/$part" ] || fail "the built game folder has no $part/"
  diff -r "$GAME_SRC/$part" "$SHARE/ironveil/$part" >/dev/null || fail "share/ironveil/$part differs from the build's"
done
cmp -s "$GAME_SRC/IronVeil.ini" "$SHARE/ironveil/IronVeil.ini" || fail "share/ironveil/IronVeil.ini differs"
[ ! -e "$SHARE/ironveil/.content-stamp" ] || fail "the build stamp was installed"
extra=$(ls -A "$SHARE/ironveil" | grep -vxE 'Data|missions|img|sound|IronVeil.ini')
[ -z "$extra" ] || fail "unexpected files in share/ironveil: $extra"

desktop=$SHARE/applications/$APP_ID.desktop
metainfo=$SHARE/metainfo/$APP_ID.metainfo.xml
[ -f "$desktop" ] || fail "no $desktop"
[ -f "$metainfo" ] || fail "no $metainfo"
grep -qx 'Exec=ironveil' "$desktop" || fail "the desktop entry does not run ironveil"
grep -qx "Icon=$APP_ID" "$desktop" || fail "the desktop entry's icon is not $APP_ID"
grep -q "<id>$APP_ID</id>" "$metainfo" || fail "the metainfo's id is not $APP_ID"
grep -q "<launchable type=\"desktop-id\">$APP_ID.desktop</launchable>" "$metainfo" \
  || fail "the metainfo does not launch $APP_ID.desktop"
# Each icon is a PNG of its folder's size, transparent at the corners (a round
# badge) and opaque in the middle.
for size in 48 128 256; do
  icon=$SHARE/icons/hicolor/${size}x${size}/apps/$APP_ID.png
  [ -f "$icon" ] || fail "no ${size}x${size} icon"
  got=$(identify -format '%m %wx%h' "$icon" 2>/dev/null)
  [ "$got" = "PNG ${size}x${size}" ] || fail "${size}x${size} icon is '$got'"
  corner=$(convert "$icon" -format '%[fx:int(255*p{0,0}.a)]' info: 2>/dev/null)
  middle=$(convert "$icon" -format "%[fx:int(255*p{$((size / 2)),$((size / 2))}.a)]" info: 2>/dev/null)
  [ "$corner" = 0 ] && [ "$middle" = 255 ] || fail "${size}x${size} icon: corner alpha $corner, middle $middle"
done
gzip -t "$SHARE/man/man6/ironveil.6.gz" 2>/dev/null || fail "no gzipped man page"
zcat "$SHARE/man/man6/ironveil.6.gz" | grep -q '^\.TH IRONVEIL 6' || fail "the man page has no title line"
[ -s "$SHARE/doc/ironveil/copyright" ] || fail "no copyright file"

# (b) The installed program from an empty folder, with a fresh home.
tree_sums() { (cd "$PREFIX" && find . -type f -exec md5sum {} + | sort); }
before=$(tree_sums)
elsewhere=$GAME_DIR/elsewhere
user_home=$GAME_DIR/home
mkdir -p "$elsewhere" "$user_home"
run_installed() {
  OLD_WINDOWS=" $(all_windows | tr '\n' ' ') "
  (cd "$elsewhere" && exec env "$@" "$PREFIX/bin/ironveil") &
  GAME_PID=$!
}
config=$GAME_DIR/xdg-config
data=$GAME_DIR/xdg-data
run_installed HOME="$user_home" XDG_CONFIG_HOME="$config" XDG_DATA_HOME="$data"
wid=$(wait_for_window "$TITLE" 30) || fail "the installed game opened no window"
user_ini=$config/ironveil/IronVeil.ini
wait_until 10 test -f "$user_ini" || fail "no settings copy at $user_ini"
cmp -s "$user_ini" "$SHARE/ironveil/IronVeil.ini" || fail "the settings copy differs from the installed file"
[ "$(ls -A "$config/ironveil")" = IronVeil.ini ] || fail "beside the settings copy: $(ls -A "$config/ironveil")"
[ -d "$data/ironveil" ] || fail "no user data folder $data/ironveil"
press_key "$wid" Escape
wait_for_exit 20 || fail "the installed game did not end after Escape"
[ "$EXIT_CODE" = 27 ] || fail "exit $EXIT_CODE after Escape, expected 27"
[ -z "$(ls -A "$elsewhere")" ] || fail "the game wrote into the folder it was started from"
[ -z "$(ls -A "$user_home")" ] || fail "the game wrote into HOME although the XDG folders were set"
[ "$(tree_sums)" = "$before" ] || fail "the game changed the installed tree"

# Without XDG variables the user's settings are ~/.config/ironveil/IronVeil.ini,
# and they are the ones read: this copy asks for an 800x600 window.
mkdir -p "$user_home/.config/ironveil"
sed -e 's/^Screenwidth .*/Screenwidth 800/' -e 's/^Screenheight .*/Screenheight 600/' \
  "$SHARE/ironveil/IronVeil.ini" >"$user_home/.config/ironveil/IronVeil.ini"
run_installed -u XDG_CONFIG_HOME -u XDG_DATA_HOME HOME="$user_home"
wid=$(wait_for_window "$TITLE" 30) || fail "no window on the second start"
size=$(window_size "$wid")
[ "$size" = "800x600" ] || fail "the user's settings asked for 800x600, the window is $size"
press_key "$wid" Escape
wait_for_exit 20 || fail "did not end after Escape on the second start"
[ -d "$user_home/.local/share/ironveil" ] || fail "no ~/.local/share/ironveil"
[ "$(tree_sums)" = "$before" ] || fail "the game changed the installed tree"

# (c) The validators, offline.
desktop-file-validate "$desktop" || fail "desktop-file-validate rejects $desktop"
appstreamcli validate --no-net --strict "$metainfo" >"$GAME_DIR/appstream.log" 2>&1 \
  || fail "appstreamcli rejects the metainfo: $(cat "$GAME_DIR/appstream.log")"
echo "install: ok"
