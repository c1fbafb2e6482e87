// MERLIX's trained data and their loaders; docs/formats.md describes the three files. The data are
// read-only once loaded. A loader returns MERLIX_OK or MERLIX_E_FAILED, writes its outputs only on
// success, and throws std::bad_alloc when memory runs out.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "PackedTextMap.h"
#include "ascii.h"
#include "merlix_codes.h"

struct _tagCS_FILESET;

// Up to four UTF-16 units, the first lowest: two characters, each of which may be a surrogate pair.
using PackedUnits = PackedText;
inline constexpr int kUnitBits = 16;

// What the alphabets say of one UTF-16 unit.
struct DICT_ITEM {
  uint16_t languages = 0;  // Bit n stands for language n.
};

struct MERLIX_AlphabitData {
  std::array<DICT_ITEM, size_t{1} << kUnitBits> items;
};

struct FEATURENODE {
  int index = 0;  // From 1, in the file's order.
};

struct MERLIX_FeatureSelectorData {
  PackedTextMap<FEATURENODE> nodes;  // By featureKey.
  int nFeatures = 0;
};

// One language's weight for each feature, and the length of that vector.
struct ClassPattern {
  std::vector<double> weights;
  double norm = 0;
};

struct SIMPredictorData {
  std::vector<ClassPattern> classes;  // Language n is at n - 1.
};

struct MERLIXData {
  MERLIXData() = default;
  MERLIXData(const MERLIXData&) = delete;
  MERLIXData& operator=(const MERLIXData&) = delete;
  ~MERLIXData();

  MERLIX_AlphabitData* alphabets = nullptr;
  MERLIX_FeatureSelectorData* features = nullptr;
  SIMPredictorData* patterns = nullptr;
  int nFeatures = 0;
};

// Features are matched without regard to the case of ASCII letters.
constexpr PackedUnits featureKey(PackedUnits units) {
  PackedUnits key = 0;
  for (int shift = 0; units != 0; units >>= kUnitBits, shift += kUnitBits)
    key |= PackedUnits{ascii::toLower(static_cast<char16_t>(units))} << shift;
  return key;
}

// Whether every unit is in the language's alphabet.
inline bool IsValidUStringOfLanguage(const MERLIX_AlphabitData& alphabets, int language,
                                     PackedUnits units) {
  for (; units != 0; units >>= kUnitBits) {
    if ((alphabets.items[static_cast<char16_t>(units)].languages >> language & 1) == 0)
      return false;
  }
  return true;
}

int LoadMERLIXDataFromFileSet(_tagCS_FILESET* fileSet, MERLIXData** data);
int LoadMERLIXDataFromFiles(const char* directory, MERLIXData** data);
void ReleaseMERLIXData(MERLIXData** data);

int LoadLanguageAlphabitsFromMem(const char* bytes, size_t length, MERLIX_AlphabitData** alphabets);
int LoadLanguageAlphabitsFromFile(const char* path, MERLIX_AlphabitData** alphabets);
void ReleaseLanguageAlphabits(MERLIX_AlphabitData** alphabets);

// The numbers that the file gives for the classes, which detection does not use.
using ClassFigures = std::array<double, kMerlixLanguageCount>;

int LoadFeaturesFromMem(const char* bytes, size_t length, int* nFeatures, ClassFigures* figures,
                        MERLIX_FeatureSelectorData** features);
int LoadFeaturesFromFile(const char* path, int* nFeatures, ClassFigures* figures,
                         MERLIX_FeatureSelectorData** features);
void ReleaseFeatures(MERLIX_FeatureSelectorData** features);

int LoadWordClassPatternsFromMem(const char* bytes, size_t length, int nClasses, int nFeatures,
                                 SIMPredictorData** patterns);
int LoadWordClassPatternsFromFile(const char* path, int nClasses, int nFeatures,
                                  SIMPredictorData** patterns);
void ReleaseWordClassPatterns(SIMPredictorData** patterns);
