/*
 * Writes small alphabet, feature and model files, loads them through the library and checks both
 * the values read and the refusal of malformed input. Each loading helper releases its earlier
 * data first, so that a test can load again and again into the same record. The model is read for
 * 10 classes and 3 features.
 */
#include "MERLIXData.h"

#include <gmock/gmock.h>

#include "test_detection_data.h"
#include "test_files.h"

using testing::ElementsAre;

namespace {

class MerlixData : public testing::Test {
 protected:
  int loadAlphabets(std::u16string_view text) {
    const std::string path = m_directory.write("alphabets", test::utf16File(text));
    ReleaseLanguageAlphabits(&m_data.alphabets);
    return LoadLanguageAlphabitsFromFile(path.c_str(), &m_data.alphabets);
  }

  int loadFeatures(const std::string& bytes) {
    const std::string path = m_directory.write("features", bytes);
    ClassFigures figures;
    ReleaseFeatures(&m_data.features);
    return LoadFeaturesFromFile(path.c_str(), &m_data.nFeatures, &figures, &m_data.features);
  }

  int loadModel(const std::string& text) {
    const std::string path = m_directory.write("model", text);
    ReleaseWordClassPatterns(&m_data.patterns);
    return LoadWordClassPatternsFromFile(path.c_str(), 10, 3, &m_data.patterns);
  }

  test::TempDir m_directory;
  MERLIXData m_data;
};

TEST_F(MerlixData, ReadsAlphabets) {
  ASSERT_EQ(loadAlphabets(u"2\n1 ab\n10 b\u05D0\n"), MERLIX_OK);
  // The low 16 bits of the key hold the first character: 0x0062'0061 is a, then b. The last of
  // these checks fails because alphabet 10 has b but no a.
  EXPECT_TRUE(IsValidUStringOfLanguage(*m_data.alphabets, 1, 0x0062'0061));
  EXPECT_TRUE(IsValidUStringOfLanguage(*m_data.alphabets, 10, 0x05D0'0062));
  EXPECT_FALSE(IsValidUStringOfLanguage(*m_data.alphabets, 10, 0x0061'0062));

  EXPECT_EQ(loadAlphabets(u"0\n"), MERLIX_OK);
  for (const char16_t* text : {u"", u"-1\n", u"2\n1 ab\n", u"1\n1 a", u"1\n0 a\n", u"1\n11 a\n"})
    EXPECT_EQ(loadAlphabets(text), MERLIX_E_FAILED);
}

TEST_F(MerlixData, ReadsFeatures) {
  const std::string file = test::featureListFile({std::u16string(55, u'x'), u"Ab", u"aB"});
  ASSERT_EQ(loadFeatures(file), MERLIX_OK);
  EXPECT_EQ(m_data.nFeatures, 3);
  // The key spells AB in capitals, yet the file has only Ab and aB, so case makes no difference to
  // the lookup. Both still count in nFeatures.
  EXPECT_EQ(m_data.features->nodes.find(featureKey(0x0042'0041))->index, 2);
  EXPECT_EQ(loadFeatures(file.substr(0, file.size() - 2)), MERLIX_OK) << "without a line end";

  for (const std::string& bad :
       {file.substr(0, file.size() - 4), test::featureListFile({std::u16string(56, u'x')}),
        test::utf16File(u"9 0 1 1 1 1 1 1 1 1 1 1\n"),
        test::utf16File(u"10 -1 1 1 1 1 1 1 1 1 1 1\n"), test::utf16File(u"10 0 1 1 1\n"),
        test::utf16File(u"10 2000000000 1 1 1 1 1 1 1 1 1 1\n")})
    EXPECT_EQ(loadFeatures(bad), MERLIX_E_FAILED);
}

TEST_F(MerlixData, ReadsTheModel) {
  ASSERT_EQ(loadModel("2\n10 2 3:-4 1:3.0\n1 0"), MERLIX_OK);
  // Class and feature numbers start at 1 in the file and at 0 in memory, so class 10 is classes[9]
  // and 3:-4 fills weights[2]. Features not named get 0, and the norm is the root of 9 + 16.
  EXPECT_THAT(m_data.patterns->classes[9].weights, ElementsAre(3, 0, -4));
  EXPECT_EQ(m_data.patterns->classes[9].norm, 5);
  EXPECT_EQ(m_data.patterns->classes[0].norm, 0);

  for (const char* text : {"", "11 1 0 1 0 1 0 1 0 1 0 1 0 1 0 1 0 1 0 1 0 1 0", "1 0 0", "1 11 0",
                           "1 1 1 0:1", "1 1 1 4:1", "1 1 2 1:1 2", "2 1 0"})
    EXPECT_EQ(loadModel(text), MERLIX_E_FAILED) << text;
}

}  // namespace
