# The soak's memory verdict, sourced by scripts/soak and by its test, which
# feeds it made-up readings.
#
# memory_grows ALLOWED_KB KB...: the game's resident size read at the same
# point of each new game (just started, the old battle freed), in order.
# The first third is the warm-up. Over the rest, the growth from one new game
# to the next is taken as the median over every pair of readings of their
# difference per new game between them, and the growth over those readings
# as that times their number less one. Prints it in KB and returns 0 when it
# is more than ALLOWED_KB, 1 when not, 2 (printing nothing) for fewer than
# three readings. How big a battle grew still moves a reading by some MB
# (what it leaves the allocator), but not the next ones; a leak lifts every
# later reading, and with them every pair.
memory_grows() {
  local allowed=$1
  shift
  local kb=("$@") n=$# first i j median growth
  local -a per_game
  [ "$n" -ge 3 ] || return 2
  first=$((n / 3))
  # In KB per 1000 new games, to keep a fraction in whole numbers.
  mapfile -t per_game < <(
    for ((i = first; i < n; i++)); do
      for ((j = i + 1; j < n; j++)); do echo $(((kb[j] - kb[i]) * 1000 / (j - i))); done
    done | sort -n)
  i=${#per_game[@]}
  if ((i % 2)); then
    median=${per_game[i / 2]}
  else
    median=$(((per_game[i / 2 - 1] + per_game[i / 2]) / 2))
  fi
  growth=$((median * (n - first - 1) / 1000))
  echo "$growth"
  [ "$growth" -gt "$allowed" ]
}
