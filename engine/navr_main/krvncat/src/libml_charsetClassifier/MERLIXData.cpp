/*
 * Loads the detector's data from three texts, fetched by name from a file set or a directory, into
 * one MERLIXData that owns the parts. The order matters: the feature list yields the number of
 * features, which sizes the weight vectors of the model read after it. Alphabets and features are
 * UTF-16 and go through U16Tokens, while the model is read as plain bytes by ModelNumbers. Each
 * loader builds its part in a unique_ptr and hands it over after the last check, so a failure
 * midway frees the partial result and leaves the caller's pointer alone.
 */
#include "MERLIXData.h"

#include <cmath>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "cs_fileset.h"
#include "merlix_text.h"
#include "number_text.h"

namespace {

constexpr char kAlphabetFile[] = "languageAlphabit.dat";
constexpr char kFeatureFile[] = "featlist.dat";
constexpr char kModelFile[] = "model.dat";

constexpr int kMaxFeatures = 100'000;
constexpr size_t kMaxFeatureUnits = 55;
constexpr int kNumbersPerFeature = 22;

// The numbers of the model file, in turn; nothing at its end.
class ModelNumbers {
 public:
  explicit ModelNumbers(std::string_view text) : m_rest(text) {}

  std::optional<int> nextInt() { return next(primitives::parseInt32); }
  std::optional<double> nextDouble() { return next(primitives::parseDouble); }

 private:
  // Skips delimiters, then cuts a token up to the next delimiter or the end, leaving that
  // delimiter for the next call to skip. From "3:0.5 7" the calls see "3", "0.5" and "7".
  template <class T>
  std::optional<T> next(primitives::ParsedNumber<T> (*parse)(std::string_view)) {
    constexpr std::string_view kDelimiters = " :\n";
    m_rest = ascii::trimLeft(m_rest, kDelimiters);
    if (m_rest.empty())
      return std::nullopt;

    const std::string_view token = m_rest.substr(0, m_rest.find_first_of(kDelimiters));
    m_rest.remove_prefix(token.size());
    return parse(token).value;
  }

  std::string_view m_rest;
};

bool isWithin(std::optional<int> number, int low, int high) {
  return number && *number >= low && *number <= high;
}

std::optional<int> nextInt(U16Tokens& tokens) {
  const char16_t* token = tokens.next();
  return token ? std::optional(u16_atoi(token)) : std::nullopt;
}

bool readAlphabet(U16Tokens& tokens, MERLIX_AlphabitData& alphabets) {
  const std::optional<int> language = nextInt(tokens);
  const char16_t* units = tokens.next();
  if (!isWithin(language, 1, kMerlixLanguageCount) || !units)
    return false;

  // Languages add up per unit: one listed for languages 1 and 4 ends with 2 | 16 = 18. A language
  // is at most 10, so its bit fits the 16-bit field.
  for (const char16_t unit : std::u16string_view(units))
    alphabets.items[unit].languages |= 1 << *language;
  return true;
}

// Of two features with one text the first counts. A text longer than any window cannot match.
void addFeature(std::u16string_view text, MERLIX_FeatureSelectorData& features) {
  // The count rises even for a text that is dropped below, because the model refers to features by
  // their place in the file.
  const int index = ++features.nFeatures;
  PackedUnits units = 0;
  if (text.size() * sizeof(char16_t) > sizeof units)
    return;

  // On a little-endian machine this puts the first unit lowest, as in the parser's windows. The
  // key is in lower case, so "Ab" and "aB" meet in one node; index 0 marks a node that no feature
  // has taken yet.
  std::memcpy(&units, text.data(), text.size() * sizeof(char16_t));
  if (FEATURENODE& node = features.nodes[featureKey(units)]; node.index == 0)
    node.index = index;
}

bool readFeature(U16Tokens& tokens, MERLIX_FeatureSelectorData& features) {
  const char16_t* token = tokens.next();
  if (!token)
    return false;
  const std::u16string_view text(token);
  if (text.size() > kMaxFeatureUnits)
    return false;

  // The row's numbers must be present, but their values are not used. The view of the text stays
  // good meanwhile, since tokens are cut in place and later ones lie behind it.
  for (int i = 0; i < kNumbersPerFeature; ++i) {
    if (!tokens.skip())
      return false;
  }
  addFeature(text, features);
  return true;
}

// A row is a language, a count and that many pairs of index and weight. Languages and indexes
// count from 1 and are stored one lower. Weights 3 and 4 give a norm of 5; without pairs the norm
// stays 0, and GetVectorOfText then skips its division.
bool readClassRow(ModelNumbers& numbers, std::vector<ClassPattern>& classes) {
  const std::optional<int> language = numbers.nextInt();
  const std::optional<int> count = numbers.nextInt();
  if (!isWithin(language, 1, static_cast<int>(classes.size())) || !count)
    return false;

  ClassPattern& pattern = classes[*language - 1];
  double sumOfSquares = 0;
  for (int i = 0; i < *count; ++i) {
    const std::optional<int> index = numbers.nextInt();
    const std::optional<double> weight = numbers.nextDouble();
    if (!isWithin(index, 1, static_cast<int>(pattern.weights.size())) || !weight)
      return false;
    pattern.weights[*index - 1] = *weight;
    sumOfSquares += *weight * *weight;
  }
  if (*count > 0)
    pattern.norm = std::sqrt(sumOfSquares);
  return true;
}

// Calls `load(bytes, length, arguments...)` with the content of a file or a member.
template <class Content, class Load, class... Arguments>
int loadFrom(const std::optional<Content>& content, Load load, Arguments... arguments) {
  // An empty file fails just like a missing one.
  if (!content || content->empty())
    return MERLIX_E_FAILED;
  return load(content->data(), content->size(), arguments...);
}

template <class Fetch>
int loadData(Fetch fetch, MERLIXData** out) {
  // On an early return its destructor frees the parts loaded so far.
  auto data = std::make_unique<MERLIXData>();
  // LoadFeaturesFromMem insists on a place for the figures; they are dropped here.
  ClassFigures figures;
  if (loadFrom(fetch(kAlphabetFile), LoadLanguageAlphabitsFromMem, &data->alphabets) != MERLIX_OK)
    return MERLIX_E_FAILED;
  if (loadFrom(fetch(kFeatureFile), LoadFeaturesFromMem, &data->nFeatures, &figures,
               &data->features) != MERLIX_OK)
    return MERLIX_E_FAILED;
  if (loadFrom(fetch(kModelFile), LoadWordClassPatternsFromMem, kMerlixLanguageCount,
               data->nFeatures, &data->patterns) != MERLIX_OK)
    return MERLIX_E_FAILED;

  *out = data.release();
  return MERLIX_OK;
}

// Clears the caller's pointer as it deletes, so a second release finds null and does nothing.
template <class T>
void release(T** part) {
  if (part)
    delete std::exchange(*part, nullptr);
}

}  // namespace

MERLIXData::~MERLIXData() {
  ReleaseLanguageAlphabits(&alphabets);
  ReleaseFeatures(&features);
  ReleaseWordClassPatterns(&patterns);
}

int LoadMERLIXDataFromFileSet(CS_FILESET* fileSet, MERLIXData** data) {
  if (!fileSet || !data)
    return MERLIX_E_FAILED;
  return loadData([fileSet](const char* name) { return cs::findMember(fileSet, name); }, data);
}

int LoadMERLIXDataFromFiles(const char* directory, MERLIXData** data) {
  if (!directory || !data)
    return MERLIX_E_FAILED;
  const std::string folder = std::string(directory) + '/';
  return loadData([&](const char* name) { return GetTextFromFile((folder + name).c_str()); }, data);
}

void ReleaseMERLIXData(MERLIXData** data) {
  release(data);
}

int LoadLanguageAlphabitsFromMem(const char* bytes, size_t length,
                                 MERLIX_AlphabitData** alphabets) {
  if (!bytes || !alphabets)
    return MERLIX_E_FAILED;

  // Only space and newline split tokens here, so a colon can belong to an alphabet.
  U16Tokens tokens({bytes, length}, " \n");
  const std::optional<int> count = nextInt(tokens);
  if (!count || *count < 0)
    return MERLIX_E_FAILED;

  auto loaded = std::make_unique<MERLIX_AlphabitData>();
  for (int i = 0; i < *count; ++i) {
    if (!readAlphabet(tokens, *loaded))
      return MERLIX_E_FAILED;
  }
  *alphabets = loaded.release();
  return MERLIX_OK;
}

int LoadLanguageAlphabitsFromFile(const char* path, MERLIX_AlphabitData** alphabets) {
  return loadFrom(GetTextFromFile(path), LoadLanguageAlphabitsFromMem, alphabets);
}

void ReleaseLanguageAlphabits(MERLIX_AlphabitData** alphabets) {
  release(alphabets);
}

int LoadFeaturesFromMem(const char* bytes, size_t length, int* nFeatures, ClassFigures* figures,
                        MERLIX_FeatureSelectorData** features) {
  if (!bytes || !nFeatures || !figures || !features)
    return MERLIX_E_FAILED;

  U16Tokens tokens({bytes, length}, " :\n\r");
  const std::optional<int> nClasses = nextInt(tokens);
  const std::optional<int> count = nextInt(tokens);
  // An absent number fails too: an empty optional is unequal to any int, and isWithin rejects it.
  if (nClasses != kMerlixLanguageCount || !isWithin(count, 0, kMaxFeatures))
    return MERLIX_E_FAILED;

  ClassFigures readFigures;
  for (double& figure : readFigures) {
    const char16_t* token = tokens.next();
    if (!token)
      return MERLIX_E_FAILED;
    figure = u16_atof(token);
  }

  auto loaded = std::make_unique<MERLIX_FeatureSelectorData>();
  // Each row read raises nFeatures by one, duplicates and overlong texts included, so exactly
  // `count` rows are read.
  while (loaded->nFeatures < *count) {
    if (!readFeature(tokens, *loaded))
      return MERLIX_E_FAILED;
  }
  *nFeatures = *count;
  *figures = readFigures;
  *features = loaded.release();
  return MERLIX_OK;
}

int LoadFeaturesFromFile(const char* path, int* nFeatures, ClassFigures* figures,
                         MERLIX_FeatureSelectorData** features) {
  return loadFrom(GetTextFromFile(path), LoadFeaturesFromMem, nFeatures, figures, features);
}

void ReleaseFeatures(MERLIX_FeatureSelectorData** features) {
  release(features);
}

int LoadWordClassPatternsFromMem(const char* bytes, size_t length, int nClasses, int nFeatures,
                                 SIMPredictorData** patterns) {
  if (!bytes || nClasses < 0 || nFeatures < 0 || !patterns)
    return MERLIX_E_FAILED;

  // The text ends at the first NUL, if there is one before `length`.
  ModelNumbers numbers({bytes, strnlen(bytes, length)});
  const std::optional<int> nRows = numbers.nextInt();
  if (!nRows || *nRows > nClasses)
    return MERLIX_E_FAILED;

  auto loaded = std::make_unique<SIMPredictorData>();
  // A language without a row keeps zero weights and a norm of 0, so its similarity is 0 and it
  // cannot win.
  loaded->classes.assign(nClasses, {std::vector<double>(nFeatures)});
  for (int i = 0; i < *nRows; ++i) {
    if (!readClassRow(numbers, loaded->classes))
      return MERLIX_E_FAILED;
  }
  *patterns = loaded.release();
  return MERLIX_OK;
}

int LoadWordClassPatternsFromFile(const char* path, int nClasses, int nFeatures,
                                  SIMPredictorData** patterns) {
  return loadFrom(GetTextFromFile(path), LoadWordClassPatternsFromMem, nClasses, nFeatures,
                  patterns);
}

void ReleaseWordClassPatterns(SIMPredictorData** patterns) {
  release(patterns);
}
