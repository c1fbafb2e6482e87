// The allocator of the language detector and its containers: malloc, strdup and free, with a
// checker for leaks and bad frees that can be switched on for single-threaded test runs. While it
// is on, a free of anything that was not handed out since, null included, ends the process.
#pragma once

#include <climits>
#include <cstddef>
#include <memory>
#include <new>
#include <type_traits>

// `file` and `line` are the caller's. Both give null when memory runs out.
void* MyMalloc(const char* file, int line, unsigned size);
char* My_safe_strdup(const char* file, int line, const char* text);
void MyFree(const char* file, int line, void* block);

// These three print to standard output.
void doMemoryChecking();
void memoryCheckingOff();
void CheckMemory(bool verbose);

// Owners over the calls above. They throw std::bad_alloc, and pass their caller's place on.
namespace ml {

struct Free {
  void operator()(void* block) const { MyFree(__FILE__, __LINE__, block); }
};

template <class T>
using Block = std::unique_ptr<T[], Free>;

// The items are not initialised.
template <class T>
Block<T> allocate(size_t count, const char* file = __builtin_FILE(), int line = __builtin_LINE()) {
  static_assert(std::is_trivially_copyable_v<T>);
  const size_t itemSize = sizeof(T[1]);
  void* block = count <= INT_MAX / itemSize ? MyMalloc(file, line, count * itemSize) : nullptr;
  if (!block)
    throw std::bad_alloc();
  return Block<T>(static_cast<T*>(block));
}

// Null for a null text.
Block<char> copyOf(const char* text, const char* file = __builtin_FILE(),
                   int line = __builtin_LINE());

// A base for objects that `new` takes from MyMalloc.
struct Allocated {
  static void* operator new(size_t size) { return allocate<char>(size).release(); }
  static void operator delete(void* object) { Free()(object); }
};

}  // namespace ml
