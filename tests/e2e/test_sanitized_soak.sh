# The soak (scripts/soak, `make soak` for the long run) for one minute: the
# sanitized game driven like a restless player, with a new game every 20 s so
# that the number of ships stays bounded within a minute. Its memory bound is
# loose here; the 30-minute run holds the tight one.
here=$(cd "$(dirname "$0")" && pwd)
SOAK_RESTART=20 SOAK_GROWTH_KB=32768 exec bash "$here/../../scripts/soak" "$1" "$2" 60
