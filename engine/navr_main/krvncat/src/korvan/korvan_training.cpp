// Builds a model from the text files that training leaves behind; docs/formats.md describes them.

#include <algorithm>
#include <climits>
#include <cstring>
#include <numeric>
#include <vector>

#include "ascii.h"
#include "byte_order.h"
#include "cs_fio.h"
#include "cs_korvan.h"
#include "cs_str.h"
#include "korvan_index.h"
#include "number_text.h"
#include "owners.h"
#include "text_buffers.h"

#define BUILD_FAIL(...) CS_FAIL_AS(kCaller, __VA_ARGS__)
#define BUILD_DEBUG(...) CS_LOG_AS(kCaller, CS_LOG_LEVEL_DEBUG, __VA_ARGS__)

using ascii::takeUntil;
using buffers::tryAllocate;
using korvan::kLogModule;

namespace {

constexpr char kCaller[] = "CS_KORVAN_loadRawModel";
constexpr size_t kInitialBytes = 8192;
constexpr int kUnassigned = -1;

class LineReader {
 public:
  explicit LineReader(const char* path) {
    if (FILE* file = nullptr; CS_FIO_openFP(path, "r", &file) == CS_TEXT_OK)
      m_file.reset(file);
  }

  bool isOpen() const { return m_file != nullptr; }
  bool hasFailed() const { return ferror(m_file.get()); }
  int64_t fileSize() const { return CS_FIO_getSizeByFP(m_file.get(), 1); }

  bool next() { return fgets(m_line, sizeof m_line, m_file.get()); }
  std::string_view line() const { return m_line; }

  // Trims the line in place.
  const char* trimmed() {
    CS_STR_removeHTSpace(m_line);
    return m_line;
  }

 private:
  primitives::FileOwner m_file;
  char m_line[1024] = "";
};

// Terminated strings in one buffer, each known by its offset.
class StringPool {
 public:
  bool reserve(int64_t size) {
    return size <= INT32_MAX && tryAllocate([&] { m_bytes.reserve(size); });
  }

  size_t add(std::string_view text) {
    const size_t offset = m_bytes.size();
    m_bytes.insert(m_bytes.end(), text.begin(), text.end());
    m_bytes.push_back('\0');
    return offset;
  }

  const char* operator[](size_t offset) const { return &m_bytes[offset]; }
  size_t byteCount() const { return m_bytes.size(); }

 private:
  std::vector<char> m_bytes;
};

template <class T>
bool reserveFirstEntries(std::vector<T>& entries) {
  return tryAllocate([&] { entries.reserve(kInitialBytes / sizeof(T)); });
}

// Clamps: a weight that wrapped would turn the strongest evidence for a category against it.
bool parseWeight(std::string_view text, int16_t& weight) {
  const auto number = primitives::parseInt32(text);
  weight = std::clamp<int32_t>(number.value, INT16_MIN, INT16_MAX);
  return !text.empty() && number.length == text.size();
}

class ModelBuilder {
 public:
  int build(CS_KORVAN_MODEL& model, const char* listPath, const char* directory,
            const char* testkitPath);

 private:
  struct Category {
    CATEGORY_CODE code;
    size_t name;
  };

  struct TestkitEntry {
    size_t feature;
    size_t categoryName;
    int16_t weight;
    int categoryIndex = kUnassigned;
    int featureNumber = kUnassigned;
  };

  int readCategories(const char* path);
  int readTestkit(const char* path);
  int addTestkitEntry(const char* line, bool beganWithTab);
  int readVocabulary(const char* directory);
  int addFeature(std::string_view text);
  int readWeights(const char* directory);
  int readScores(const char* directory, int category);
  void applyTestkit(int category);
  int assemble(CS_KORVAN_MODEL& model) const;

  int categoryCount() const { return m_categories.size(); }
  int featureCount() const { return m_features.size(); }
  const char* featureText(int number) const { return m_featureTexts[m_features[number - 1]]; }
  size_t weightIndex(int category, int feature) const {
    return category * (m_features.size() + 1) + feature;
  }

  StringPool m_categoryNames;
  std::vector<Category> m_categories;
  StringPool m_testkitTexts;
  std::vector<TestkitEntry> m_testkit;
  StringPool m_featureTexts;
  std::vector<size_t> m_features;  // In the numbering of the training files, from feature 1.
  std::vector<int16_t> m_weights;  // A row to a category; feature 0 is its bias.
};

int ModelBuilder::build(CS_KORVAN_MODEL& model, const char* listPath, const char* directory,
                        const char* testkitPath) {
  if (readCategories(listPath) != CS_KORVAN_OK ||
      (testkitPath && readTestkit(testkitPath) != CS_KORVAN_OK) ||
      readVocabulary(directory) != CS_KORVAN_OK || readWeights(directory) != CS_KORVAN_OK)
    return CS_KORVAN_E_FAILED;
  return assemble(model);
}

int ModelBuilder::readCategories(const char* path) {
  LineReader file(path);
  if (!file.isOpen())
    return BUILD_FAIL("Failed to open category file name list file [%s]", path);
  const int64_t size = file.fileSize();
  if (size < 0)
    return BUILD_FAIL("Failed to get size of category file name list file [%s]", path);
  if (!m_categoryNames.reserve(size))
    return BUILD_FAIL("Failed to allocate memory for category file name list buffer");
  if (!reserveFirstEntries(m_categories))
    return BUILD_FAIL("Failed to allocate memory for category list buffer");

  while (file.next()) {
    if (file.line().starts_with("drop"))
      continue;
    const char* name = file.trimmed();
    const std::string_view digits(name, strcspn(name, "_"));
    const auto code = primitives::parseInt32(digits);
    if (!code.isAllOf(digits) || name[digits.size()] != '_')
      return BUILD_FAIL("Invalid category file name %s", name);
    if (!tryAllocate([&] { m_categories.push_back({code.value, m_categoryNames.add(name)}); }))
      return BUILD_FAIL("Failed to allocate memory for category list");
  }
  if (file.hasFailed())
    return BUILD_FAIL("Failed to read category file name list file [%s]", path);
  return CS_KORVAN_OK;
}

int ModelBuilder::readTestkit(const char* path) {
  if (!CS_FIO_isFileExist(path))
    return BUILD_FAIL("Can't find testkit file [%s]", path);
  LineReader file(path);
  if (!file.isOpen())
    return BUILD_FAIL("Failed to open testkit file [%s]", path);
  const int64_t size = file.fileSize();
  if (size < 0)
    return BUILD_FAIL("Failed to get size of testkit file [%s]", path);
  if (!m_testkitTexts.reserve(size))
    return BUILD_FAIL("Failed to allocate memory for testkit buffer");
  if (!reserveFirstEntries(m_testkit))
    return BUILD_FAIL("Failed to allocate memory for testkit entry array");

  if (!file.next())
    return BUILD_FAIL("Failed to read testkit file [%s]", path);
  if (strcmp(file.trimmed(), "# krvncat-testkit") != 0)
    return BUILD_FAIL("Invalid testkit file [%s], incorrect header line", path);
  while (file.next()) {
    const bool beganWithTab = file.line().starts_with('\t');
    const char* line = file.trimmed();
    if (*line != '\0' && *line != '#' && addTestkitEntry(line, beganWithTab) != CS_KORVAN_OK)
      return CS_KORVAN_E_FAILED;
  }
  if (file.hasFailed())
    return BUILD_FAIL("Failed to read testkit file [%s]", path);
  BUILD_DEBUG("Total testkit count: %d", static_cast<int>(m_testkit.size()));
  return CS_KORVAN_OK;
}

int ModelBuilder::addTestkitEntry(const char* line, bool beganWithTab) {
  // Trimming takes the TAB after an empty feature with it.
  const int tabs = CS_STR_countChar(line, '\t');
  if (tabs == 1 && beganWithTab)
    return BUILD_FAIL("Empty testkit in line [%s]", line);
  if (tabs < 2)
    return BUILD_FAIL("Invalid testkit format in line [%s]", line);

  std::string_view rest = line;
  const std::string_view feature = takeUntil(rest, '\t');
  const std::string_view category = takeUntil(rest, '\t');
  if (category.empty())
    return BUILD_FAIL("Empty testkit category name in line [%s]", line);
  int16_t weight = 0;
  if (!parseWeight(rest, weight))
    return BUILD_FAIL("invalid testkit weight in line [%s]", line);

  if (!tryAllocate([&] {
        m_testkit.push_back({m_testkitTexts.add(feature), m_testkitTexts.add(category), weight});
      }))
    return BUILD_FAIL("Failed to extend memory for testkit entry array");
  BUILD_DEBUG("Add testkit: %s %s %d", m_testkitTexts[m_testkit.back().feature],
              m_testkitTexts[m_testkit.back().categoryName], weight);
  return CS_KORVAN_OK;
}

int ModelBuilder::readVocabulary(const char* directory) {
  char path[PATH_MAX + 1];  // A path that is cut off is too long to open.
  CS_STR_snprintf(path, sizeof path, "%s/%s", directory, "vocab.map");
  LineReader file(path);
  if (!file.isOpen())
    return BUILD_FAIL("Failed to open vocabulary mapping file [%s]", path);
  if (!m_featureTexts.reserve(kInitialBytes))
    return BUILD_FAIL("Failed to allocate memory for vocabulary buffer");

  while (file.next()) {
    const std::string_view line = file.line();
    if (addFeature(line.substr(0, line.find_first_of("\t\n"))) != CS_KORVAN_OK)
      return CS_KORVAN_E_FAILED;
  }
  if (file.hasFailed())
    return BUILD_FAIL("Failed to read vocabulary mapping file [%s]", path);

  for (TestkitEntry& entry : m_testkit) {
    if (addFeature(m_testkitTexts[entry.feature]) != CS_KORVAN_OK)
      return CS_KORVAN_E_FAILED;
    entry.featureNumber = featureCount();
    BUILD_DEBUG("Set testkit [%s] of [%s] to feature #%d", m_testkitTexts[entry.feature],
                m_testkitTexts[entry.categoryName], entry.featureNumber);
  }
  return CS_KORVAN_OK;
}

int ModelBuilder::addFeature(std::string_view text) {
  if (!tryAllocate([&] { m_features.push_back(m_featureTexts.add(text)); }))
    return BUILD_FAIL("Failed to extend memory for vocabulary buffer");
  return CS_KORVAN_OK;
}

int ModelBuilder::readWeights(const char* directory) {
  const uint64_t count = m_categories.size() * (m_features.size() + 1ULL);
  if (count > INT32_MAX || !tryAllocate([&] { m_weights.resize(count); }))
    return BUILD_FAIL("Failed to allocate memory for feature-weight list");

  for (int category = 0; category < categoryCount(); ++category) {
    if (readScores(directory, category) != CS_KORVAN_OK)
      return CS_KORVAN_E_FAILED;
    applyTestkit(category);
  }
  for (const TestkitEntry& entry : m_testkit) {
    if (entry.categoryIndex == kUnassigned) {
      return BUILD_FAIL("Unused testkit: feature #%d [%s] of category #%d [%s], weight = %d",
                        entry.featureNumber, m_testkitTexts[entry.feature], entry.categoryIndex,
                        m_testkitTexts[entry.categoryName], entry.weight);
    }
  }
  return CS_KORVAN_OK;
}

int ModelBuilder::readScores(const char* directory, int category) {
  char path[PATH_MAX + 1];
  CS_STR_snprintf(path, sizeof path, "%s/train.%s.scores", directory,
                  m_categoryNames[m_categories[category].name]);
  LineReader file(path);
  if (!file.isOpen())
    return BUILD_FAIL("Failed to open score file [%s]", path);
  if (!file.next())
    return BUILD_FAIL("Failed to read score file [%s]", path);

  while (file.next()) {
    const char* line = file.trimmed();
    std::string_view weight = line;
    const std::string_view key = takeUntil(weight, '\t');
    const std::string_view index = key == "model->b" ? "0" : key;
    const auto feature = primitives::parseInt32(index);
    if (weight.empty() || !feature.isAllOf(index) || feature.value < 0 ||
        feature.value > featureCount())
      return BUILD_FAIL("invalid index in line [%s]", line);
    if (!parseWeight(weight, m_weights[weightIndex(category, feature.value)]))
      return BUILD_FAIL("invalid weight in line [%s]", line);
  }
  if (file.hasFailed())
    return BUILD_FAIL("Failed to read score file [%s]", path);
  return CS_KORVAN_OK;
}

void ModelBuilder::applyTestkit(int category) {
  const char* name = m_categoryNames[m_categories[category].name];
  for (TestkitEntry& entry : m_testkit) {
    if (strcmp(m_testkitTexts[entry.categoryName], name) != 0)
      continue;
    entry.categoryIndex = category;
    m_weights[weightIndex(category, entry.featureNumber)] = entry.weight;
    BUILD_DEBUG("Set testkit: feature #%d [%s] of [%s] to category #%d (%s), weight = %d",
                entry.featureNumber, m_testkitTexts[entry.feature],
                m_testkitTexts[entry.categoryName], category, name, entry.weight);
  }
}

int ModelBuilder::assemble(CS_KORVAN_MODEL& model) const {
  const uint64_t size = uint64_t{sizeof(int32_t)} * m_categories.size() +
                        m_featureTexts.byteCount() + uint64_t{sizeof(int16_t)} * m_weights.size();
  std::vector<int> order;
  if (size <= INT32_MAX && tryAllocate([&] { order.resize(featureCount() + 1); }))
    model.data = static_cast<char*>(malloc(size));
  if (!model.data)
    return BUILD_FAIL("Failed to allocate memory for model buffer");
  model.categoryCount = categoryCount();
  model.featureCount = featureCount();
  model.dataSize = size;

  // Equal features keep their order, so that a testkit's comes last and is the one that counts.
  std::iota(order.begin(), order.end(), 0);
  std::sort(order.begin() + 1, order.end(), [&](int a, int b) {
    const int difference = strcmp(featureText(a), featureText(b));
    return difference != 0 ? difference < 0 : a < b;
  });

  char* out = model.data;
  const auto put = [&]<class T>(T number) {
    primitives::storeLittle<T>(out, number);
    out += sizeof number;
  };
  for (const Category& category : m_categories)
    put(category.code);
  for (size_t i = 1; i < order.size(); ++i)
    out = stpcpy(out, featureText(order[i])) + 1;
  for (int category = 0; category < categoryCount(); ++category) {
    for (const int feature : order)
      put(m_weights[weightIndex(category, feature)]);
  }

  if (!korvan::buildIndex(model))
    return BUILD_FAIL("Failed to map model index");
  return CS_KORVAN_OK;
}

}  // namespace

int CS_KORVAN_loadRawModel(CS_KORVAN_MODEL* model, uint32_t reserved, const char* name,
                           int classifierType, int segmentationType, int segmentationMinimum,
                           int segmentationMaximum, const char* categoryListPath,
                           const char* modelDirectory, const char* testkitPath) {
  if (!model || !name || !categoryListPath || !modelDirectory || segmentationMinimum < 1 ||
      segmentationMaximum < 1)
    return CS_FAIL("Invalid parameter");

  *model = {};
  model->reserved = reserved;
  CS_STR_copy(model->name, name, sizeof model->name);
  model->classifierType = classifierType;
  model->segmentationType = segmentationType;
  model->segmentationMinimum = segmentationMinimum;
  model->segmentationMaximum = segmentationMaximum;
  return korvan::emptyOnFailure(
      *model, ModelBuilder().build(*model, categoryListPath, modelDirectory, testkitPath));
}
