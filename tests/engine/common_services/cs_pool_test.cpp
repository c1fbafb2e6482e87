/*
 * Checks memory pools: how blocks are laid out, how nodes are reused, and how pools and the global
 * pool end. The fixture starts the global pool before each test and ends it afterwards, so tests
 * may leave their own pools undestroyed. `AllocationProbe` counts the allocations made while it
 * exists, which shows whether memory was reused or newly taken.
 */
#include "cs_pool.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string_view>
#include <vector>

#include "allocation_probe.h"

namespace {

class Pool : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(cs_initPool(), CS_OK);
    m_pool = create(nullptr);
  }
  void TearDown() override { EXPECT_EQ(cs_terminatePool(), 0); }

  static CS_POOL* create(CS_POOL* parent) {
    CS_POOL* pool = nullptr;
    EXPECT_EQ(cs_createPoolEx(parent, nullptr, &pool), CS_OK);
    return pool;
  }

  char* allocate(uint32_t size) { return static_cast<char*>(cs_allocMem(m_pool, size)); }

  CS_POOL* m_pool = nullptr;
};

TEST_F(Pool, RoundsBlocksToEightBytesAndNodesToPages) {
  char* const first = allocate(5);
  EXPECT_EQ(reinterpret_cast<uintptr_t>(first) % 8, 0u);
  EXPECT_EQ(allocate(5), first + 8);

  const test::AllocationProbe probe;
  // Too large for the first node. With the node's own data it needs more than two pages of 4096
  // bytes, hence 12288.
  EXPECT_NE(allocate(10000), nullptr);
  EXPECT_NE(allocate(7000), nullptr);  // Still fits the first node.
  // Rounding this size up to eight would pass 32 bits; the next size survives that but not the
  // rounding to pages. Both must fail before anything is allocated.
  EXPECT_EQ(allocate(UINT32_MAX - 3), nullptr);
  EXPECT_EQ(allocate(UINT32_MAX - 4000), nullptr);
  EXPECT_EQ(probe.count(), 1u);
  EXPECT_EQ(probe.largest(), 12288u);
}

TEST_F(Pool, KeepsBlocksApartAndReusesItsNodesOnceCleared) {
  std::vector<std::string_view> blocks(200);
  for (int round = 0; round < 2; ++round) {
    const test::AllocationProbe probe;
    for (size_t i = 0; i < blocks.size(); ++i) {
      // Sizes run from 0 to 5999, with 100000 for blocks 7, 57, 107 and 157.
      const uint32_t size = i % 50 == 7 ? 100000 : i * 7919 % 6000;
      blocks[i] = {static_cast<char*>(std::memset(allocate(size), i, size)), size};
    }
    for (size_t i = 0; i < blocks.size(); ++i)
      EXPECT_EQ(blocks[i].find_first_not_of(static_cast<char>(i)), std::string_view::npos) << i;
    // The first round has to allocate; the second must manage with the cleared nodes alone.
    EXPECT_EQ(probe.count() == 0, round == 1);
    cs_clearPool(m_pool);
  }
}

TEST_F(Pool, TakesItsDescendantsWithIt) {
  CS_POOL* children[] = {create(m_pool), create(m_pool), create(m_pool)};
  create(children[0]);
  // Leaves one child with a child of its own for the parent to take along.
  cs_destroyPool(&children[1]);
  cs_destroyPool(&children[2]);
  cs_destroyPool(&m_pool);
  EXPECT_EQ(m_pool, nullptr);

  const test::AllocationProbe probe;
  for (int i = 0; i < 6; ++i)
    create(nullptr);
  EXPECT_EQ(probe.count(), 1u);  // Five nodes came back, each once.
}

TEST(GlobalPool, LivesAsLongAsItHasUsers) {
  {
    const test::AllocationProbe probe(0);
    // A failed start does not count as a user, so the next line still finds none.
    EXPECT_EQ(cs_initPool(), -1);
  }
  EXPECT_EQ(cs_terminatePool(), 0);
  // 255 users are the limit; one more is refused.
  for (int users = 0; users < 255; ++users)
    ASSERT_EQ(cs_initPool(), CS_OK);
  EXPECT_EQ(cs_initPool(), -1);

  for (int left = 254; left >= 0; --left) {
    ASSERT_EQ(cs_terminatePool(), left);
    CS_POOL* pool = nullptr;
    ASSERT_EQ(cs_createPoolEx(nullptr, nullptr, &pool), left != 0 ? 0 : -1);
  }
}

}  // namespace
