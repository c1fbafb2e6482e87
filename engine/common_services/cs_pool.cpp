// A pool hands out memory from the front of a node, a heap block of whole pages, and never takes
// it back. Its nodes form a ring: the active one, then the others by falling room. Released nodes
// wait in their tree's allocator, by size, for the next pool that needs one.
#include "cs_pool.h"

#include <algorithm>
#include <cstdlib>
#include <new>
#include <utility>

namespace {

constexpr uint32_t kPageSize = 4096;
constexpr uint32_t kAlignment = 8;

constexpr uint64_t roundUp(uint64_t size, uint32_t unit) {
  return (size + unit - 1) / unit * unit;
}

struct alignas(kAlignment) Node {
  Node* next;
  Node* previous;
  uint32_t pages;
  uint32_t used;  // Bytes, this header included.

  uint32_t room() const { return pages * kPageSize - used; }

  void* take(uint32_t size) {
    return reinterpret_cast<char*>(this) + std::exchange(used, used + size);
  }

  void makeEmptyRing() {
    next = previous = this;
    used = sizeof(Node);
  }

  void moveBefore(Node* other) {
    previous->next = next;
    next->previous = previous;
    next = other;
    previous = other->previous;
    previous->next = other->previous = this;
  }
};

}  // namespace

struct _tagCS_ALLOCATOR {
 public:
  // An empty node with room for `size` bytes, in a ring of its own; NULL when there is none.
  Node* obtain(uint64_t size) {
    const uint64_t bytes =
        std::max<uint64_t>(roundUp(sizeof(Node) + size, kPageSize), 2 * kPageSize);
    if (bytes > UINT32_MAX)
      return nullptr;
    const auto pages = static_cast<uint32_t>(bytes / kPageSize);

    Node* node = reuse(pages);
    if (!node) {
      node = static_cast<Node*>(std::malloc(bytes));
      if (!node)
        return nullptr;
      node->pages = pages;
    }
    node->makeEmptyRing();
    return node;
  }

  void retain(Node* node) {
    node->next = std::exchange(m_lists[node->pages <= kLists ? node->pages - 1 : 0], node);
  }

  void releaseToHeap() {
    for (Node*& list : m_lists) {
      while (list)
        std::free(std::exchange(list, list->next));
    }
  }

 private:
  static constexpr uint32_t kLists = 20;

  Node* reuse(uint32_t pages) {
    for (uint32_t index = pages - 1; index < kLists; ++index) {
      if (Node*& list = m_lists[index])
        return std::exchange(list, list->next);
    }
    for (Node** link = &m_lists[0]; *link; link = &(*link)->next) {
      if ((*link)->pages >= pages)
        return std::exchange(*link, (*link)->next);
    }
    return nullptr;
  }

  Node* m_lists[kLists] = {};  // List k holds nodes of k + 1 pages; list 0 all the larger ones.
};

// Lives at the start of its own first node.
struct alignas(kAlignment) _tagCS_POOL {
  CS_POOL* firstChild = nullptr;
  CS_POOL* nextSibling = nullptr;
  CS_POOL** link = nullptr;  // The pointer to this pool in its parent or its previous sibling.
  CS_ALLOCATOR* allocator = nullptr;
  const char* tag = nullptr;  // For whoever looks at the pool in a debugger.
  Node* active = nullptr;
  Node* home = nullptr;
};

namespace {

uint8_t globalUsers = 0;
CS_POOL* globalPool = nullptr;
CS_ALLOCATOR globalAllocator;

CS_POOL* createPool(CS_ALLOCATOR* allocator) {
  Node* const node = allocator->obtain(sizeof(CS_POOL));
  if (!node)
    return nullptr;
  return new (node->take(sizeof(CS_POOL)))
      CS_POOL{.allocator = allocator, .active = node, .home = node};
}

void adopt(CS_POOL* parent, CS_POOL* child) {
  child->nextSibling = std::exchange(parent->firstChild, child);
  child->link = &parent->firstChild;
  if (child->nextSibling)
    child->nextSibling->link = &child->nextSibling;
}

void leaveParent(CS_POOL* pool) {
  if (!pool->link)
    return;
  *pool->link = pool->nextSibling;
  if (pool->nextSibling)
    pool->nextSibling->link = pool->link;
}

// Puts `node` at the head of the ring, and the node that was active in its place by room.
void activate(CS_POOL* pool, Node* node) {
  Node* const retired = std::exchange(pool->active, node);
  node->moveBefore(retired);

  Node* place = retired->next;
  while (place != node && place->room() / kPageSize > retired->room() / kPageSize)
    place = place->next;
  retired->moveBefore(place);
}

}  // namespace

void* cs_allocMem(CS_POOL* pool, uint32_t size) {
  if (!pool)
    return std::malloc(size);

  const uint64_t rounded = roundUp(size, kAlignment);
  if (rounded > pool->active->room()) {
    Node* const next = pool->active->next;
    Node* const node = rounded <= next->room() ? next : pool->allocator->obtain(rounded);
    if (!node)
      return nullptr;
    activate(pool, node);
  }
  return pool->active->take(static_cast<uint32_t>(rounded));
}

void cs_freeMem(CS_POOL* pool, void* memory) {
  if (!pool)
    std::free(memory);
}

int cs_initPool() {
  if (globalUsers == UINT8_MAX)
    return CS_E_FAILED;
  if (globalUsers == 0) {
    globalPool = createPool(&globalAllocator);
    if (!globalPool)
      return CS_E_FAILED;
    globalPool->tag = "cs_global_pool";
  }
  ++globalUsers;
  return CS_OK;
}

int cs_terminatePool() {
  if (globalUsers != 0 && --globalUsers == 0) {
    cs_destroyPool(&globalPool);
    globalAllocator.releaseToHeap();
  }
  return globalUsers;
}

int cs_createPoolEx(CS_POOL* parent, CS_ALLOCATOR* allocator, CS_POOL** pool) {
  if (!pool)
    return CS_E_FAILED;
  if (!parent)
    parent = globalPool;

  *pool = parent ? createPool(allocator ? allocator : parent->allocator) : nullptr;
  if (!*pool)
    return CS_E_FAILED;
  adopt(parent, *pool);
  return CS_OK;
}

void cs_clearPool(CS_POOL* pool) {
  if (!pool)
    return;
  while (CS_POOL* child = pool->firstChild)
    cs_destroyPool(&child);

  for (Node* node = pool->home->next; node != pool->home;)
    pool->allocator->retain(std::exchange(node, node->next));
  pool->home->makeEmptyRing();
  pool->home->take(sizeof(CS_POOL));
  pool->active = pool->home;
}

int cs_destroyPool(CS_POOL** pool) {
  if (!pool || !*pool)
    return CS_OK;
  CS_POOL* const doomed = std::exchange(*pool, nullptr);
  cs_clearPool(doomed);
  leaveParent(doomed);
  doomed->allocator->retain(doomed->home);
  return CS_OK;
}
