#include "qv_byte_order.h"

#include <cstdint>

#include "byte_order.h"

using namespace primitives;

namespace {

// The host is little-endian, so reading and writing are the same work.
template <class T>
void* copyAsIs(void* dst, const void* src) {
  storeLittle<T>(dst, loadLittle<T>(src));
  return dst;
}

template <class T>
void* copyReversed(void* dst, const void* src) {
  storeBig<T>(dst, loadLittle<T>(src));
  return dst;
}

}  // namespace

void qv_le_read_int2(const void* src, void* dst) {
  copyAsIs<uint16_t>(dst, src);
}

void qv_le_read_int4(const void* src, void* dst) {
  copyAsIs<uint32_t>(dst, src);
}

void qv_be_read_int2(const void* src, void* dst) {
  copyReversed<uint16_t>(dst, src);
}

void qv_be_read_int4(const void* src, void* dst) {
  copyReversed<uint32_t>(dst, src);
}

void* qv_le_write_int2(void* dst, const void* src) {
  return copyAsIs<uint16_t>(dst, src);
}

void* qv_le_write_int4(void* dst, const void* src) {
  return copyAsIs<uint32_t>(dst, src);
}

void* qv_be_write_int2(void* dst, const void* src) {
  return copyReversed<uint16_t>(dst, src);
}

void* qv_be_write_int4(void* dst, const void* src) {
  return copyReversed<uint32_t>(dst, src);
}
