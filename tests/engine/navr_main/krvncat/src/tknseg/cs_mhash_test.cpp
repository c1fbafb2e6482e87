#include "cs_mhash.h"

#include <gtest/gtest.h>

#include "byte_order.h"
#include "cs_error_log.h"

namespace {

class MHash : public testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(CS_MHASH_init(&m_table, 2, 3, sizeof(int16_t)), 0); }
  ~MHash() override { CS_MHASH_uninit(&m_table); }

  int add(std::string_view key, int16_t value) {
    return CS_MHASH_add(&m_table, key.data(), key.size(), &value);
  }

  int get(std::string_view key) const {
    void* value = nullptr;
    const int rc = CS_MHASH_get(&m_table, key.data(), key.size(), &value);
    return rc == 0 ? primitives::loadLittle<int16_t>(value) : rc;
  }

  MHashEng m_table;
};

TEST_F(MHash, ChainsKeysOfOneBucketAndReplacesValues) {
  // 0x61 * 16 + 0x71 = 0x62 * 16 + 0x61 = 0x6A * 16 - 0x1F.
  ASSERT_EQ(add("aq", 1) | add("ba", 2) | add("j\xE1", 3) | add("ba", 4), 0);
  EXPECT_EQ(m_table.buckets[0x681], 0);
  EXPECT_EQ(
      std::string_view(m_table.tokens, m_table.info->usedBytes),
      std::string_view("\2aq\1\0\x09\0\0\0\2ba\4\0\x12\0\0\0\2j\xE1\3\0\xFF\xFF\xFF\xFF", 27));
  EXPECT_EQ(get("j\xE1"), 3);
  EXPECT_CS_FAILURE(get("cQ"), "");

  m_table.buckets[0x681] = 27;
  EXPECT_CS_FAILURE(get("aq"), "access out-of-boundary: token buffer may be corrupted");
  ASSERT_EQ(CS_MHASH_reset(&m_table), 0);
  EXPECT_CS_FAILURE(get("aq"), "");
}

TEST_F(MHash, RefusesWhatItCannotHold) {
  EXPECT_CS_FAILURE(add("", 1), "NULL args");
  EXPECT_CS_FAILURE(add(std::string(256, 'a'), 1), "token too length: 256/255");

  // 4,002 entries of 262 bytes leave 72 of the 1,048,596.
  const auto longKey = [](int i) { return std::string(251, 'a') + std::to_string(1000 + i); };
  for (int i = 0; i < 4002; ++i)
    ASSERT_EQ(add(longKey(i), 1), 0);
  EXPECT_CS_FAILURE(add(std::string(66, 'b'), 1), "no space for incoming token: 1048524/1048596");
  EXPECT_EQ(add(std::string(65, 'b'), 1), 0);

  CS_MHASH_uninit(&m_table);
  EXPECT_CS_FAILURE(get("a"), "NULL hash table");
  EXPECT_EQ(CS_MHASH_init(&m_table, 1 << 28, 7, 4), -1);
}

}  // namespace
