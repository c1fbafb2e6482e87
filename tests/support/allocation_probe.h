// Counts and fails allocations. A test program that uses the `allocation_probe` target has every
// operator new, and the malloc family of all that it links statically, pass through here.
#pragma once

#include <cstddef>
#include <cstdint>

namespace test {

// Watches the calling thread's allocations for the length of a scope.
class AllocationProbe {
 public:
  // Allocation number `failAt`, counted from 0, fails; the others succeed.
  explicit AllocationProbe(size_t failAt = SIZE_MAX);
  ~AllocationProbe();
  AllocationProbe(const AllocationProbe&) = delete;
  AllocationProbe& operator=(const AllocationProbe&) = delete;

  size_t count() const { return m_count; }
  size_t largest() const { return m_largest; }
  bool hasFailed() const { return m_count > m_failAt; }

  // Called by the allocator: whether this request may succeed.
  static bool admit(size_t size);

 private:
  size_t m_failAt;
  size_t m_count = 0;
  size_t m_largest = 0;
};

}  // namespace test
