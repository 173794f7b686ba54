# A test whose tool or build file is missing fails instead of passing as
# skipped: the install and package tests without their build files or with
# lintian gone, and the render tests that need xdotool or an audio device.
source "$(dirname "$0")/lib.sh"
BUILD_DIR=$(dirname "$IRONVEIL_BIN")
E2E=$(cd "$(dirname "$0")" && pwd)

# expect_failure WHAT PATTERN COMMAND...: the command fails and says PATTERN.
expect_failure() {
  local what=$1 pattern=$2 out status
  shift 2
  out=$("$@" 2>&1)
  status=$?
  [ "$status" != 0 ] || fail "$what: passed although its tool or file is missing"
  echo "$out" | grep -q -- "$pattern" || fail "$what: failed without saying why ($pattern): $out"
}

# A build folder with the program and nothing else.
bare=$GAME_DIR/bare-build
mkdir -p "$bare"
cp "$IRONVEIL_BIN" "$bare/ironveil"  # a link would resolve to the real build
expect_failure "install test without cmake_install.cmake" "no cmake_install.cmake" \
  bash "$E2E/test_install.sh" "$bare/ironveil" "$GAME_SRC"
expect_failure "package test without CPackConfig.cmake" "no CPackConfig.cmake" \
  bash "$E2E/test_package.sh" "$bare/ironveil" "$GAME_SRC"

# A PATH with every command but one.
path_without() {
  local dir=$GAME_DIR/path-without-$1 d f
  mkdir -p "$dir"
  for d in /usr/local/bin /usr/bin /bin; do
    for f in "$d"/*; do
      [ "$(basename "$f")" = "$1" ] && continue
      [ -e "$dir/$(basename "$f")" ] || ln -s "$f" "$dir/$(basename "$f")"
    done
  done
  echo "$dir"
}
nolintian=$(path_without lintian)
expect_failure "package test without lintian" "lintian is missing" \
  env PATH="$nolintian" bash "$E2E/test_package.sh" "$IRONVEIL_BIN" "$GAME_SRC"

noxdotool=$(path_without xdotool)
expect_failure "pointer test without xdotool" "xdotool is missing" \
  env PATH="$noxdotool" "$BUILD_DIR/render_tests" --gtest_filter='PointerGlTest.PointerIsReadInTheWindowAndScaled'
expect_failure "message-box tests without xdotool" "xdotool is missing" \
  env PATH="$noxdotool" "$BUILD_DIR/render_tests" --gtest_filter='PlatformMessageBox*'
expect_failure "sound test without an audio device" "no audio device" \
  env SDL_AUDIODRIVER=none-such "$BUILD_DIR/render_tests" --gtest_filter='PlatformSound*'
echo "missing tools fail: ok"
