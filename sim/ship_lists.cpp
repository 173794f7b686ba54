#include "sim/ship_lists.h"

#include <new>

namespace {

// Blocks are powers of two from 64 bytes up; a free block holds the link to
// the next free block of its size.
constexpr int kSmallestClass = 6;
constexpr int kClasses = 48;

struct FreeBlock {
  FreeBlock* next;
};

FreeBlock* freeBlocks[kClasses] = {};

int ClassOf(std::size_t bytes) {
  int k = kSmallestClass;
  while (k < kClasses - 1 && (std::size_t{1} << k) < bytes) ++k;
  return k;
}

}  // namespace

void* TakeShipListBlock(std::size_t bytes) {
  const int k = ClassOf(bytes);
  if (FreeBlock* block = freeBlocks[k]) {
    freeBlocks[k] = block->next;
    return block;
  }
  return ::operator new(std::size_t{1} << k);
}

void GiveBackShipListBlock(void* block, std::size_t bytes) {
  if (block == nullptr) return;
  const int k = ClassOf(bytes);
  auto* free = static_cast<FreeBlock*>(block);
  free->next = freeBlocks[k];
  freeBlocks[k] = free;
}

void ReleaseShipListBlocks() {
  for (FreeBlock*& head : freeBlocks) {
    while (head) {
      FreeBlock* next = head->next;
      ::operator delete(head);
      head = next;
    }
  }
}
