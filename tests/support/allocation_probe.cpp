/*
 * Puts a gate in front of the allocator that counts requests and can refuse one of them. The
 * malloc wrappers ask the gate before they call the real function, and the forms of operator new
 * go through the malloc wrapper. The gate consults the probe of the calling thread, so threads
 * without one allocate as usual. Releases go straight to free and are not counted.
 */
#include "allocation_probe.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <new>

namespace test {
namespace {

thread_local AllocationProbe* activeProbe = nullptr;

}  // namespace

// The thread has room for one probe, and the destructor clears it, so probes on a thread must not
// overlap and each must end on the thread that made it.
AllocationProbe::AllocationProbe(size_t failAt) : m_failAt(failAt) {
  activeProbe = this;
}

AllocationProbe::~AllocationProbe() {
  activeProbe = nullptr;
}

bool AllocationProbe::admit(size_t size) {
  if (!activeProbe)
    return true;
  activeProbe->m_largest = std::max(activeProbe->m_largest, size);
  // The count before the increment is this request's number. With m_failAt at 2, requests 0 and 1
  // pass and the third is refused, which leaves the count at 3, so hasFailed() is true. Later
  // requests pass again.
  if (activeProbe->m_count++ != activeProbe->m_failAt)
    return true;
  errno = ENOMEM;
  return false;
}

}  // namespace test

using test::AllocationProbe;

// The linker's --wrap option sends calls of f to __wrap_f, and those of __real_f to f.
extern "C" {

void* __real_malloc(size_t size);
void* __real_calloc(size_t count, size_t size);
void* __real_realloc(void* block, size_t size);
char* __real_strdup(const char* text);
char* __real_strndup(const char* text, size_t limit);

void* __wrap_malloc(size_t size) {
  return AllocationProbe::admit(size) ? __real_malloc(size) : nullptr;
}

void* __wrap_calloc(size_t count, size_t size) {
  return AllocationProbe::admit(count * size) ? __real_calloc(count, size) : nullptr;
}

void* __wrap_realloc(void* block, size_t size) {
  // A refusal leaves `block` untouched, so the caller still owns it, as with the standard
  // function.
  return AllocationProbe::admit(size) ? __real_realloc(block, size) : nullptr;
}

char* __wrap_strdup(const char* text) {
  return AllocationProbe::admit(strlen(text) + 1) ? __real_strdup(text) : nullptr;
}

char* __wrap_strndup(const char* text, size_t limit) {
  // The size includes the terminating NUL: "abc" with a limit of 2 counts as 3 bytes.
  return AllocationProbe::admit(strnlen(text, limit) + 1) ? __real_strndup(text, limit) : nullptr;
}

}  // extern "C"

// A sanitizer brings its own of each form, so each is replaced; none falls back on another.

void* operator new(size_t size, const std::nothrow_t&) noexcept {
  return __wrap_malloc(size);
}

void* operator new[](size_t size, const std::nothrow_t&) noexcept {
  return __wrap_malloc(size);
}

void* operator new(size_t size) {
  if (void* block = __wrap_malloc(size))
    return block;
  throw std::bad_alloc();
}

void* operator new[](size_t size) {
  // This calls the single-object form, so the request passes the gate once and a refusal throws
  // from there.
  return operator new(size);
}

void operator delete(void* block) noexcept {
  free(block);
}

void operator delete[](void* block) noexcept {
  free(block);
}

void operator delete(void* block, size_t) noexcept {
  free(block);
}

void operator delete[](void* block, size_t) noexcept {
  free(block);
}

void operator delete(void* block, const std::nothrow_t&) noexcept {
  free(block);
}

void operator delete[](void* block, const std::nothrow_t&) noexcept {
  free(block);
}
