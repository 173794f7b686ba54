// The one FNV-1a: replays store its values (data-file hashes, the checksum
// and the state checkpoints), so a changed result would break every file.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "sim/state_hash.h"
#include "core/fnv1a.h"

namespace {

TEST(Fnv1a, MatchesItsPublishedValues) {
  struct Case {
    std::string bytes;
    uint64_t hash;
  };
  const Case cases[] = {
      {"", 0xcbf29ce484222325ull},
      {"a", 0xaf63dc4c8601ec8cull},
      {"foobar", 0x85944171f73967e8ull},
      // Bytes above 0x7f are taken unsigned, never sign-extended.
      {"\xff", 0xaf64724c8602eb6eull},
      {std::string("\0", 1), 0xaf63bd4c8601b7dfull},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Fnv1a64(c.bytes.data(), c.bytes.size()), c.hash) << '"' << c.bytes << '"';
}

TEST(Fnv1a, HashingInPiecesGivesTheWholesHash) {
  EXPECT_EQ(Fnv1a64("bar", 3, Fnv1a64("foo", 3)), 0x85944171f73967e8ull);
  EXPECT_EQ(Fnv1a64("", 0, Fnv1a64("foobar", 6)), 0x85944171f73967e8ull);
}

// The state hasher feeds values through the same hash, little-endian, a
// text as its length (8 bytes) then its bytes; the recorded hashes of the
// determinism runs rest on exactly this.
TEST(Fnv1a, StateHasherHashesValuesByTheirBytes) {
  StateHasher text;
  text.Text("ab");
  EXPECT_EQ(text.value(), 0x9c6001d328a94690ull);

  StateHasher mixed;
  mixed.Float(1.5f);
  mixed.Double(-0.0);
  mixed.Int(-1);
  EXPECT_EQ(mixed.value(), 0x8da4f50095b63d50ull);

  StateHasher bytes;
  bytes.Bytes("foobar", 6);
  EXPECT_EQ(bytes.value(), Fnv1a64("foobar", 6));
}

}  // namespace
