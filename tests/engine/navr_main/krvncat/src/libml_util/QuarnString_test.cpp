#include "QuarnString.h"

#include "ml_probes.h"

namespace {

TEST(QuarnString, GrowsByWhatIsNeededPlusWhatItHad) {
  QuarnString text(0);
  for (const char c : std::string("0123456789")) {
    text.Append(c);
    EXPECT_EQ(text.capacity(), text.length() < 9 ? 9 : 19);
  }
  EXPECT_STREQ(text.c_str(), "0123456789");
}

TEST(QuarnString, IgnoresEmptyTextsAndSeesABlankBehindOneByte) {
  QuarnString text;
  EXPECT_EQ(text.first_char(), 0);
  text.Set("\xE9");
  text.Set("");
  text.Append('\0');
  EXPECT_EQ(text.Append(nullptr), 0);
  EXPECT_EQ(text.first_char(), 0xE9);
  EXPECT_EQ(text.prev_char(), ' ');

  EXPECT_EQ(text.Append("\xFFxyz", 1), 1);
  EXPECT_EQ(text.prev_char(), 0xFF);
  text.clear();
  EXPECT_STREQ(text.c_str(), "");
}

TEST(QuarnString, TakesPiecesOfItselfAndSurvivesAFailedGrowth) {
  QuarnString text;
  text.Set("abcdefgh");
  test::expectAllOrNothing([&] { text.Append(text.c_str()); },
                           [&] { return std::string(text.view()); });
  text.Set(text.c_str() + 6, 4);
  EXPECT_STREQ(text.c_str(), "ghab");
  EXPECT_THROW(text.Append("x", INT_MAX), std::bad_alloc);
}

}  // namespace
