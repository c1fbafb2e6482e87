#include "des.h"

#include <gtest/gtest.h>

#include "byte_order.h"

namespace {

using primitives::Des;

uint64_t transform(decltype(&Des::encrypt) direction, uint64_t key, uint64_t block) {
  uint8_t keyBytes[8];
  uint8_t bytes[8];
  primitives::storeBig<uint64_t>(keyBytes, key);
  primitives::storeBig<uint64_t>(bytes, block);
  (Des(keyBytes).*direction)(bytes, bytes);
  return primitives::loadBig<uint64_t>(bytes);
}

// Rivest's "Testing implementations of DES": 16 steps that between them meet every table entry.
TEST(Des, PassesRivestsIteratedTest) {
  uint64_t value = 0x9474b8e8c73bca7d;
  for (int step = 0; step < 16; ++step)
    value = transform(step % 2 == 0 ? &Des::encrypt : &Des::decrypt, value, value);
  EXPECT_EQ(value, 0x1b1a2ddb4c642438u);
}

}  // namespace
