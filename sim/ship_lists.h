// Storage for the ships' effect lists (fires, attached particles, exhaust
// and smoke puffs). A list's buffer comes from shared free lists of blocks
// by size and goes back there when the list empties or its ship goes, so a
// ship taking hits or a ship just spawned reuses what others gave back
// instead of asking the heap: in a settled battle no frame allocates.
#pragma once
#include <cstddef>
#include <vector>

// A block of at least `bytes` bytes, from the free lists or, when they have
// none of that size, from the heap.
void* TakeShipListBlock(std::size_t bytes);
void GiveBackShipListBlock(void* block, std::size_t bytes);
// Hands every spare block back to the heap.
void ReleaseShipListBlocks();

template <class T>
struct ShipListAllocator {
  using value_type = T;
  ShipListAllocator() = default;
  template <class U>
  ShipListAllocator(const ShipListAllocator<U>&) {}
  T* allocate(std::size_t n) { return static_cast<T*>(TakeShipListBlock(n * sizeof(T))); }
  void deallocate(T* p, std::size_t n) { GiveBackShipListBlock(p, n * sizeof(T)); }
  friend bool operator==(const ShipListAllocator&, const ShipListAllocator&) { return true; }
};

template <class T>
using ShipList = std::vector<T, ShipListAllocator<T>>;

// The room a list takes with its first record, and keeps while in use.
constexpr std::size_t kShipListFirstRoom = 32;

// Adds a record to a ship's list. The first record brings room for a good
// many more, so a ship under fire does not regrow its list frame after frame.
template <class T>
void AddToShipList(ShipList<T>& list, const T& record) {
  if (list.capacity() == 0) list.reserve(kShipListFirstRoom);
  list.push_back(record);
}

// After a sweep: an emptied list gives its buffer back for other ships to
// use, and a list that has shrunk to a quarter of its room moves to a
// smaller buffer, so the room held tracks what the ships hold now.
template <class T>
void GiveBackIfEmpty(ShipList<T>& list) {
  if (list.empty()) {
    if (list.capacity() > 0) ShipList<T>().swap(list);
    return;
  }
  if (list.capacity() > kShipListFirstRoom && list.size() * 4 <= list.capacity()) {
    ShipList<T> smaller;
    smaller.reserve(list.capacity() / 2);
    smaller.assign(list.begin(), list.end());
    smaller.swap(list);
  }
}
