/*
 * Keeps restart seeds repeatable: SeedRestarts fixes a base and zeroes the count, and each
 * RestartSeed call counts one restart before deriving its seed.
 */
#include "app/session.h"

#include <ctime>

void SeedRestarts(Session& session, uint32_t base) {
  session.seeded = true;
  session.seedBase = base;
  session.restarts = 0;
}

uint32_t RestartSeed(Session& session) {
  ++session.restarts;
  // The product wraps modulo 2^32, so large restart counts still give a seed; for example, base 5
  // and the first restart give 5 + 2654435761.
  if (session.seeded) return session.seedBase + session.restarts * 2654435761u;
  return static_cast<uint32_t>(std::time(nullptr));
}
