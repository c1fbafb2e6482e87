/*
 * Parses small key and value texts, from memory or a file, and looks keys up by name and by
 * occurrence. The fixture frees the configuration after each test, and `value` starts with a
 * marker that shows whether a failed lookup wrote to it.
 */
#include "cs_conf.h"

#include <string_view>

#include "allocation_probe.h"
#include "cs_error_log.h"
#include "test_files.h"

namespace {

class CsConf : public testing::Test {
 protected:
  // Also runs after tests that have already released `conf` themselves.
  ~CsConf() override { CS_CONF_uninit(&conf); }
  int load(std::string_view text) { return CS_CONF_initMem(&conf, text.data(), text.size()); }

  CS_CONF conf{};
  const char* value = "untouched";
};

TEST_F(CsConf, FindsTheValueOfAKey) {
  // Keys match whole and without regard to case, and trailing blanks belong to the value. In the
  // last text the comment, the longer key, the indented line, the bare key and "key=4" are all
  // passed over, so 5 is the first match.
  const struct {
    const char* text;
    const char* expected;
  } cases[] = {
      {"key value", "value"},        {"a 1\r\nKEY\tvalue\r\nb 2\r\n", "value"},
      {"a 1\rkey value\r", "value"}, {"key  \t two words  \n", "two words  "},
      {"key   \nb 2", ""},           {"#key 1\nkeys 2\n key 3\nkey\nkey=4\nkey 5\nkey 6", "5"},
  };
  for (const auto& [text, expected] : cases) {
    ASSERT_EQ(load(text), CS_TEXT_OK);
    EXPECT_EQ(CS_CONF_getValue(&conf, "key", &value), CS_TEXT_OK) << text;
    EXPECT_STREQ(value, expected);
    CS_CONF_uninit(&conf);
  }
}

TEST_F(CsConf, NumbersTheLinesOfARepeatedKey) {
  load("k 0\nother x\nK 1\n#k no\nk 2");
  // Three lines match, counted from 0 and without the commented one, so 3 is the first index out
  // of range.
  EXPECT_CS_FAILURE(CS_CONF_getValueByIdx(&conf, "k", 3, &value),
                    "unable to find value of 'k', index: 3");
  EXPECT_CS_FAILURE(CS_CONF_getValue(&conf, "#k", &value), "unable to find value of '#k'");
  EXPECT_STREQ(value, "untouched");

  for (int index = 0; index < 3; ++index) {
    CS_CONF_getValueByIdx(&conf, "k", index, &value);
    EXPECT_EQ(value, std::to_string(index));
  }
}

TEST_F(CsConf, ReadsAFileUnlessItIsEmpty) {
  const test::TempDir dir;
  const std::string empty = dir.write("empty", "");
  EXPECT_CS_FAILURE(CS_CONF_initFile(&conf, empty.c_str()), "empty file: " + empty);
  EXPECT_CS_FAILURE(CS_CONF_initFile(&conf, nullptr), "NULL args");

  ASSERT_EQ(CS_CONF_initFile(&conf, dir.write("conf", "k v").c_str()), CS_TEXT_OK);
  // One more than the three characters of the text.
  EXPECT_EQ(conf.size, 4u);
  CS_CONF_getValue(&conf, "k", &value);
  EXPECT_STREQ(value, "v");
}

TEST_F(CsConf, FailsWithoutMemory) {
  // The text is far shorter than this size, so the call has to fail before copying.
  EXPECT_EQ(CS_CONF_initMem(&conf, "k v", UINT32_MAX), CS_TEXT_E_FAILED);
  const test::AllocationProbe probe(0);
  EXPECT_EQ(load("k v"), CS_TEXT_E_FAILED);
}

}  // namespace
