// Growing memory for functions that may not throw, and for the plain C records that they fill.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string_view>

namespace buffers {

// Runs `work`, and says whether it had the memory that it needed.
template <class Work>
bool tryAllocate(Work&& work) {
  try {
    work();
    return true;
  } catch (const std::bad_alloc&) {
    return false;
  } catch (const std::length_error&) {
    return false;
  }
}

// Gives a malloc'ed array room for exactly `count` items. A failure changes nothing.
template <class T>
bool resize(T*& items, uint32_t& capacity, uint64_t count) {
  if (count > INT32_MAX / sizeof(T))
    return false;
  void* moved = realloc(items, count * sizeof(T));
  if (!moved)
    return false;
  items = static_cast<T*>(moved);
  capacity = count;
  return true;
}

// Gives it room for at least `count` items, in whole steps. The room at least doubles, so that a
// huge page costs linear time, but grows beyond `ceiling` items only as far as `count`.
template <class T>
bool reserve(T*& items, uint32_t& capacity, uint64_t count, uint32_t step,
             uint64_t ceiling = UINT64_MAX) {
  if (count <= capacity)
    return true;
  const uint64_t wholeSteps = (count + step - 1) / step * step;
  const uint64_t wanted = std::max(wholeSteps, uint64_t{capacity} * 2);
  return resize(items, capacity, std::max(count, std::min(wanted, ceiling)));
}

// The three fields in which a record keeps a malloc'ed text; all zero until it first grows.
struct GrowingText {
  char*& begin;
  char*& end;
  uint32_t& capacity;
  uint32_t step;

  uint32_t size() const { return end - begin; }

  void clear() {
    end = begin;
    if (end)
      *end = '\0';
  }

  // The text grows beyond `ceiling` bytes only as far as it must.
  bool makeRoom(uint64_t more, uint64_t ceiling = UINT64_MAX) {
    const uint32_t used = size();
    if (more <= capacity - used)
      return true;
    if (!reserve(begin, capacity, used + more, step, ceiling))
      return false;
    end = begin + used;
    return true;
  }

  // Appends `line` and a line feed, and leaves the text terminated.
  bool appendLine(std::string_view line) {
    if (!makeRoom(line.size() + 2ULL))
      return false;
    char* lineEnd = std::copy(line.begin(), line.end(), end);
    std::memcpy(lineEnd, "\n", 2);
    end = lineEnd + 1;
    return true;
  }

  // Appends `text` and a NUL, for which there must be room, and returns the copy.
  const char* appendString(std::string_view text) {
    const char* copy = end;
    end = std::copy(text.begin(), text.end(), end);
    *end++ = '\0';
    return copy;
  }
};

}  // namespace buffers
