// Records that live in the pool that their creator names.
#pragma once

#include <memory>
#include <new>
#include <utility>

#include "cs_pool.h"

namespace cs {

// The base of such a record.
struct PoolObject {
  CS_POOL* pool = nullptr;
};

struct PoolObjectDeleter {
  template <class T>
  void operator()(T* object) const {
    CS_POOL* const pool = object->pool;
    object->~T();
    cs_freeMem(pool, object);
  }
};

template <class T>
using PoolObjectOwner = std::unique_ptr<T, PoolObjectDeleter>;

// Empty when there is no memory.
template <class T, class... Arguments>
PoolObjectOwner<T> create(CS_POOL* pool, Arguments&&... arguments) {
  static_assert(alignof(T) <= 8);
  void* const memory = cs_allocMem(pool, sizeof(T));
  if (!memory)
    return nullptr;
  PoolObjectOwner<T> object(new (memory) T(std::forward<Arguments>(arguments)...));
  object->pool = pool;
  return object;
}

// The whole of a function that ends a handle: frees the record and clears the handle.
template <class T>
int destroy(T** handle) {
  if (!handle || !*handle)
    return CS_E_FAILED;
  PoolObjectDeleter()(std::exchange(*handle, nullptr));
  return CS_OK;
}

struct PoolMemoryDeleter {
  CS_POOL* pool = nullptr;
  void operator()(void* memory) const { cs_freeMem(pool, memory); }
};

template <class T>
using PoolArray = std::unique_ptr<T[], PoolMemoryDeleter>;

// Uninitialised; empty when there is no memory.
template <class T>
PoolArray<T> allocateArray(CS_POOL* pool, uint64_t count) {
  if (count > UINT32_MAX / sizeof(T))
    return nullptr;
  return {static_cast<T*>(cs_allocMem(pool, count * sizeof(T))), {pool}};
}

}  // namespace cs
