// The framework's objects are made by factories, in two steps so that no constructor can fail, and
// are destroyed by their `release`. Their operations return NAVR_OK or a result below it, and log
// why through a device that they borrow.
#pragma once

#include <memory>

namespace QV::Infra {

struct CallRelease {
  template <class T>
  void operator()(T* object) const {
    object->release();
  }
};

// Owns an object of the framework.
template <class T>
using Released = std::unique_ptr<T, CallRelease>;

}  // namespace QV::Infra
