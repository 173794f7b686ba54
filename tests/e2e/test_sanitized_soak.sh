# The soak (scripts/soak, `make soak` for the long run) for one minute: the
# sanitized game driven like a restless player, with a new game every 4 s so
# that a minute holds ten of them to compare and no battle grows big. Over a
# minute its memory bound lets far bigger leaks through than over the
# 30-minute run.
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../../scripts/soak-memory.sh"

# First the memory verdict on made-up readings (KB, one per new game): a
# minute finds only a gross leak, so the verdict itself must be right.
while read -r want allowed readings; do
  read -r -a kb <<<"${readings%%#*}"
  memory_grows "$allowed" "${kb[@]}" >/dev/null
  case $? in 0) got=grows ;; 1) got=holds ;; *) got=too-few ;; esac
  if [ "$got" != "$want" ]; then
    echo "FAIL: the memory verdict on ${kb[*]} (allowed $allowed KB): $got, expected $want" >&2
    exit 1
  fi
done <<'CASES'
grows   4096 200000 203000 206000 209000 212000 215000  # 3 MB more each new game
grows   4096 230000 233500 229800 235200 232100 237900 234600 239800 236300 241500  # 1 MB each, through noise
grows   4096 230000 231000 240000 241025 242050 243075 244100  # 4100 KB after the warm-up
holds   4096 230000 231000 240000 241024 242048 243072 244096  # 4096 KB: just allowed
holds   4096 191356 193620 195324 196324 197044 194164 193684 190452 196604 197436  # a real minute
holds  16384 225604 235932 213976 236680 225868 226524 228932 237656 220736 233100  # ten real minutes
holds   4096 188000 205000 221000 234000 234600 234200 234800 233900 234500  # the warm-up grows
holds   4096 234000 234500 234200 234300 262000 234400 234100 233800 234600  # one late reading
holds  16384 220000 226000 229000 230000 230000 230000 230000 240000 240000 240000  # one step up
holds   4096 250000 249000 248000 247000 246000 245000  # shrinking
holds  32768 200000 203000 206000 209000 212000 215000  # 3 MB each within a looser bound
too-few 4096 234000 250000                              # two new games compare nothing
CASES

SOAK_RESTART=4 SOAK_SETTLE=3 exec bash "$here/../../scripts/soak" "$1" "$2" 60
