# The Debian package: CPack builds the .deb from the build folder, its control
# file declares the run-time libraries, lintian finds no error in it, and the
# program unpacked with dpkg-deb -x starts from an unrelated folder, reads the
# user's settings and ends with 27 on Escape.
source "$(dirname "$0")/lib.sh"
BUILD_DIR=$(dirname "$IRONVEIL_BIN")

[ -f "$BUILD_DIR/CPackConfig.cmake" ] || fail "$BUILD_DIR has no CPackConfig.cmake: the build cannot package"
for tool in cpack dpkg-deb lintian; do
  command -v "$tool" >/dev/null || fail "$tool is missing (scripts/install-deps installs it)"
done

# The package is made of the build as it stands: with a Makefile build CPack
# first builds the "preinstall" target (everything, and a reconfigure if a
# CMakeLists changed), so it is told of a generator that has no such step.
# The install lists it leaves in the build folder are put back as they were.
kept_lists=$GAME_DIR/install-lists
mkdir -p "$kept_lists"
cp -p "$BUILD_DIR"/install_manifest*.txt "$kept_lists"/ 2>/dev/null
(cd "$BUILD_DIR" && cpack --config CPackConfig.cmake -D CPACK_CMAKE_GENERATOR=Ninja \
  -B "$GAME_DIR/packages") >"$GAME_DIR/cpack.log" 2>&1
cpack_status=$?
for list in "$BUILD_DIR"/install_manifest*.txt; do
  [ -e "$list" ] || continue
  if [ -e "$kept_lists/${list##*/}" ]; then cp -p "$kept_lists/${list##*/}" "$list"; else rm -f "$list"; fi
done
[ "$cpack_status" = 0 ] || fail "cpack: $(tail -3 "$GAME_DIR/cpack.log")"
deb=$(ls "$GAME_DIR"/packages/ironveil_*.deb 2>/dev/null | head -1)
[ -f "$deb" ] || fail "cpack made no ironveil_*.deb"

depends=$(dpkg-deb -f "$deb" Depends)
for lib in libsdl2 libfreetype6 libfontconfig1 libpng16 libglu1; do
  echo "$depends" | grep -q "$lib" || fail "Depends lacks $lib: $depends"
done
[ "$(dpkg-deb -f "$deb" Section)" = games ] || fail "the package is not in section games"

lintian --fail-on error "$deb" >"$GAME_DIR/lintian.log" 2>&1 \
  || fail "lintian reports errors: $(grep '^E:' "$GAME_DIR/lintian.log")"

root=$GAME_DIR/root
dpkg-deb -x "$deb" "$root" || fail "dpkg-deb -x failed"
[ -x "$root/usr/games/ironveil" ] || fail "no /usr/games/ironveil in the package"
[ -f "$root/usr/share/ironveil/Data/Ships.ivd" ] || fail "no game folder in the package"
[ -f "$root/usr/share/ironveil/missions/defence.ivm" ] || fail "no missions in the package"

elsewhere=$GAME_DIR/elsewhere
user_home=$GAME_DIR/home
mkdir -p "$elsewhere" "$user_home/.config/ironveil"
sed -e 's/^Screenwidth .*/Screenwidth 800/' -e 's/^Screenheight .*/Screenheight 600/' \
  -e 's/^Fullscreen .*/Fullscreen 0/' \
  "$root/usr/share/ironveil/IronVeil.ini" >"$user_home/.config/ironveil/IronVeil.ini"
OLD_WINDOWS=" $(all_windows | tr '\n' ' ') "
(cd "$elsewhere" && exec env -u XDG_CONFIG_HOME -u XDG_DATA_HOME HOME="$user_home" \
  "$root/usr/games/ironveil") &
GAME_PID=$!
wid=$(wait_for_window "$TITLE" 30) || fail "the unpacked game opened no window"
size=$(window_size "$wid")
[ "$size" = "800x600" ] || fail "the user's settings asked for 800x600, the window is $size"
press_key "$wid" Escape
wait_for_exit 20 || fail "the unpacked game did not end after Escape"
[ "$EXIT_CODE" = 27 ] || fail "exit $EXIT_CODE after Escape, expected 27"
[ -z "$(ls -A "$elsewhere")" ] || fail "the game wrote into the folder it was started from"
echo "package: ok"
