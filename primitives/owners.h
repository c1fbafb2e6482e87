// Owner types for what the C library hands out.
#pragma once

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <utility>

namespace primitives {

// A deleter that calls `Release(pointer)`.
template <auto Release>
struct ReleaseWith {
  template <class T>
  void operator()(T* pointer) const {
    Release(pointer);
  }
};

// A deleter for handles that are released through their address: `Release(&handle)`.
template <auto Release>
struct ReleaseHandleWith {
  template <class T>
  void operator()(T* handle) const {
    Release(&handle);
  }
};

template <class T, auto Release>
using Owner = std::unique_ptr<T, ReleaseWith<Release>>;

template <class T, auto Release>
using HandleOwner = std::unique_ptr<T, ReleaseHandleWith<Release>>;

template <class T>
using MallocOwner = Owner<T, ::free>;

using FileOwner = Owner<FILE, ::fclose>;

// A file descriptor, or none when negative.
class Descriptor {
 public:
  explicit Descriptor(int fd = -1) : m_fd(fd) {}
  Descriptor(Descriptor&& other) noexcept : m_fd(other.release()) {}
  Descriptor& operator=(Descriptor other) noexcept {
    std::swap(m_fd, other.m_fd);
    return *this;
  }
  ~Descriptor() {
    if (m_fd >= 0)
      ::close(m_fd);
  }

  explicit operator bool() const { return m_fd >= 0; }
  int get() const { return m_fd; }
  int release() { return std::exchange(m_fd, -1); }

 private:
  int m_fd;
};

}  // namespace primitives
