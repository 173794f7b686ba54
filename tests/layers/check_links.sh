#!/usr/bin/env bash
# The layers' libraries link only downward: no library needs a symbol that
# only a library above it defines, the simulation and net/ call no SDL, GL,
# GLU, FreeType, fontconfig, libpng or platform/ code, render/ and app/ leave
# SDL, FreeType and fontconfig to platform/, and only net/ calls ENet. Lists
# every symbol that breaks this and fails.
# usage: check_links.sh NM PLATFORM.a SIM.a RENDER.a NET.a APP.a
set -euo pipefail
nm_tool=$1
shift
names=(platform sim render net app)
libs=("$@")
if [ ${#libs[@]} -ne ${#names[@]} ]; then
  echo "usage: check_links.sh NM PLATFORM.a SIM.a RENDER.a NET.a APP.a" >&2
  exit 2
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
demangle() { if command -v c++filt >/dev/null; then c++filt; else cat; fi; }

for i in "${!names[@]}"; do
  lib=${libs[$i]}
  [ -f "$lib" ] || { echo "no library: $lib" >&2; exit 2; }
  # POSIX format: "name type ..." per symbol; member headers end in ':'.
  "$nm_tool" -P -g "$lib" >"$work/all" || { echo "$nm_tool failed on $lib" >&2; exit 2; }
  awk 'NF >= 2 && $2 != "U" && $1 !~ /:$/ {print $1}' "$work/all" | sort -u >"$work/${names[$i]}.defined"
  awk 'NF >= 2 && $2 ~ /^[ABCDGRST]$/ {print $1}' "$work/all" | sort -u >"$work/${names[$i]}.strong"
  # Needed from outside: undefined in some member and defined in none.
  awk 'NF >= 2 && $2 == "U" {print $1}' "$work/all" | sort -u |
    comm -23 - "$work/${names[$i]}.defined" >"$work/${names[$i]}.needs"
done

# Symbols nobody but that layer may call, by layer.
declare -A forbidden=(
  [platform]='^enet_'
  [sim]='^(SDL_|gl[A-Z]|glu[A-Z]|FT_|Fc[A-Z]|png_|_ZN8platform|enet_)'
  [render]='^(SDL_|FT_|Fc[A-Z]|enet_)'
  [net]='^(SDL_|gl[A-Z]|glu[A-Z]|FT_|Fc[A-Z]|png_|_ZN8platform)'
  [app]='^(SDL_|FT_|Fc[A-Z]|enet_)'
)

status=0
for i in "${!names[@]}"; do
  layer=${names[$i]}
  if [ -n "${forbidden[$layer]:-}" ]; then
    if grep -E "${forbidden[$layer]}" "$work/$layer.needs" >"$work/found"; then
      echo "$layer calls what it must leave to a layer below or to platform:"
      demangle <"$work/found" | sed 's/^/  /'
      status=1
    fi
  fi
  for ((j = i + 1; j < ${#names[@]}; j++)); do
    above=${names[$j]}
    if comm -12 "$work/$layer.needs" "$work/$above.strong" >"$work/found" && [ -s "$work/found" ]; then
      echo "$layer needs what only $above (a layer above it) defines:"
      demangle <"$work/found" | sed 's/^/  /'
      status=1
    fi
  done
done

if [ $status -eq 0 ]; then
  echo "layer links: every library links only downward"
  for layer in "${names[@]}"; do
    echo "  $layer: $(wc -l <"$work/$layer.needs") symbols from below or the system"
  done
fi
exit $status
