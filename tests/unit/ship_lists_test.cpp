// The ships' effect lists draw their buffers from shared free lists: an
// emptied list's buffer serves the next list that needs one of its size, and
// a list that shrinks to a quarter of its room moves to a smaller buffer with
// its records in order.
#include <gtest/gtest.h>

#include <vector>

#include "app/reset.h"
#include "sim/ship_lists.h"
#include "tests/test_game.h"

namespace {

class ShipListsTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetGameState(game); }
  void TearDown() override { ResetGameState(game); }
};

ShipList<int> Filled(int count) {
  ShipList<int> list;
  for (int i = 0; i < count; ++i) AddToShipList(list, i);
  return list;
}

TEST_F(ShipListsTest, TheFirstRecordBringsRoomForMore) {
  ShipList<int> list;
  AddToShipList(list, 7);
  EXPECT_EQ(list.capacity(), 32u);
  EXPECT_EQ(list, ShipList<int>{7});
}

TEST_F(ShipListsTest, AnEmptiedListsBufferServesTheNextList) {
  ShipList<int> a = Filled(40);
  const int* buffer = a.data();
  a.clear();
  GiveBackIfEmpty(a);
  EXPECT_EQ(a.capacity(), 0u);
  const ShipList<int> b = Filled(40);  // grows 32 -> 64 like a did
  EXPECT_EQ(b.data(), buffer);
}

TEST_F(ShipListsTest, SweptListsKeepTheirRecordsAndShrinkOnlyWhenMostlyEmpty) {
  struct Case {
    int filled, kept;
    size_t capacityAfter;
  };
  const Case cases[] = {
      {200, 50, 128},  // a quarter of 256: halves
      {200, 65, 256},  // more than a quarter: stays
      {20, 5, 32},     // the first room is never given up while in use
      {20, 0, 0},      // empty: all of it goes back
  };
  for (const Case& c : cases) {
    ShipList<int> list = Filled(c.filled);
    list.resize(static_cast<size_t>(c.kept));
    GiveBackIfEmpty(list);
    EXPECT_EQ(list.capacity(), c.capacityAfter) << c.filled << " -> " << c.kept;
    std::vector<int> expected;
    for (int i = 0; i < c.kept; ++i) expected.push_back(i);
    EXPECT_EQ(std::vector<int>(list.begin(), list.end()), expected);
  }
}

}  // namespace
