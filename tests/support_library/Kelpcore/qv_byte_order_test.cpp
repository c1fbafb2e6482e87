#include "qv_byte_order.h"

#include <gtest/gtest.h>

#include "test_files.h"

namespace {

TEST(QvByteOrder, WritesAndReadsAtAnyAlignment) {
  const struct {
    void* (*write)(void*, const void*);
    void (*read)(const void*, void*);
    uint32_t value;
    const char* bytes;
  } kCases[] = {{qv_le_write_int2, qv_le_read_int2, 0x1234, "ff3412ffff"},
                {qv_be_write_int2, qv_be_read_int2, 0x1234, "ff1234ffff"},
                {qv_le_write_int4, qv_le_read_int4, 0x12345678, "ff78563412"},
                {qv_be_write_int4, qv_be_read_int4, 0x12345678, "ff12345678"}};
  for (const auto& [write, read, value, bytes] : kCases) {
    std::string buffer(5, '\xFF');
    EXPECT_EQ(write(&buffer[1], &value), &buffer[1]);
    EXPECT_EQ(test::toHex(buffer), bytes);
    uint32_t back = 0;
    read(&buffer[1], &back);
    EXPECT_EQ(back, value);
  }
}

}  // namespace
