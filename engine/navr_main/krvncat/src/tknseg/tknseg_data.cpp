// Fills and empties the segmentation data of a language.

#include <cstdlib>
#include <cstring>
#include <memory>
#include <utility>

#include "Dictionary.h"
#include "cs_fio.h"
#include "cs_tknseg.h"
#include "mem_file.h"
#include "owners.h"
#include "text_buffers.h"

using tknseg::kLogModule;

namespace {

constexpr int kMaxTokenLength = 100;
constexpr uint32_t kExpectedWords = 1000000;
constexpr uint32_t kAverageWordSize = 10;

struct LengthRule {
  int defaultMinimum;
  int defaultMaximum;
  const char* minimumReplaced;
  const char* maximumReplaced;
  const char* maximumRaised;
};

constexpr LengthRule kNgramRule = {2, 4, "Parameter out of range, use default minimum n-gram value",
                                   "Parameter out of range, use default maximum n-gram value",
                                   "Parameter out of range, use minimum n-gram length"};

constexpr LengthRule kDictionaryRule = {
    2, 8, "Parameter out of range, use default minimun max-match value",
    "Parameter out of range, use default maximum max-match value",
    "Parameter out of range, use minimum max-match length"};

CS_TKNSEG_DATA makeData(const char* caller, int type, int minimum, int maximum) {
  if (type != CS_TKNSEG_NGRAM && type != CS_TKNSEG_DICTIONARY)
    return {type, 0, 0, nullptr};

  const auto correct = [&](int& length, int replacement, const char* message) {
    CS_LOG_AS(caller, CS_LOG_LEVEL_WARN, "%s", message);
    length = replacement;
  };
  const LengthRule& rule = type == CS_TKNSEG_NGRAM ? kNgramRule : kDictionaryRule;
  if (minimum < 1 || minimum > kMaxTokenLength)
    correct(minimum, rule.defaultMinimum, rule.minimumReplaced);
  if (maximum < 1 || maximum > kMaxTokenLength)
    correct(maximum, rule.defaultMaximum, rule.maximumReplaced);
  if (maximum < minimum)
    correct(maximum, minimum, rule.maximumRaised);
  return {type, minimum, maximum, nullptr};
}

void freeTable(MHashEng* table) {
  if (table)
    CS_MHASH_uninit(table);
  free(table);
}

int _loadDictionaryFromMem(CS_TKNSEG_DATA& data, const char* list, uint32_t size) {
  if (!list || size == 0)
    return CS_FAIL("Invalid parameter");

  primitives::Owner<MHashEng, freeTable> table(static_cast<MHashEng*>(calloc(1, sizeof(MHashEng))));
  if (!table)
    return CS_FAIL("Failed to allocate memory for dictionary engine");
  const primitives::Owner<MEM_FILE, mfclose> file(mfopen(list, size));
  if (!file)
    return CS_FAIL("Failed to open memory file handle");
  if (CS_MHASH_init(table.get(), kExpectedWords, kAverageWordSize, sizeof(int32_t)) != CS_TEXT_OK)
    return CS_FAIL("Failed to initialize memory hash");

  constexpr int32_t kPresent = 1;
  for (char line[1024]; mfgets(line, sizeof line, file.get());) {
    line[strcspn(line, "\r\n")] = '\0';
    const uint32_t keySize = strlen(line) + 1;
    if (void* value = nullptr; CS_MHASH_get(table.get(), line, keySize, &value) != CS_TEXT_OK &&
                               CS_MHASH_add(table.get(), line, keySize, &kPresent) != CS_TEXT_OK)
      CS_LOG_WARN("Failed to add token[%s] into hash table ", line);
  }
  data.dictionary = table.release();
  return CS_TEXT_OK;
}

}  // namespace

int CS_TKNSEG_initData(CS_TKNSEG_DATA* data, int type, int minimum, int maximum,
                       const char* dictionaryPath) {
  if (!data)
    return CS_FAIL("Invalid parameter");
  *data = makeData(__func__, type, minimum, maximum);
  if (type != CS_TKNSEG_DICTIONARY)
    return CS_TEXT_OK;

  if (!dictionaryPath)
    return CS_FAIL("Invalid parameter");
  char* list = nullptr;
  uint32_t size = 0;
  if (CS_FIO_readFileToMem(dictionaryPath, &list, &size) != CS_TEXT_OK)
    return CS_FAIL("Failed to read dictionary file [%s]", dictionaryPath);
  const primitives::MallocOwner<char> owner(list);
  if (_loadDictionaryFromMem(*data, list, size) != CS_TEXT_OK)
    return CS_FAIL("Fail to load dictionary file[%s] ", dictionaryPath);
  return CS_TEXT_OK;
}

int CS_TKNSEG_initDataFromMem(CS_TKNSEG_DATA* data, int type, int minimum, int maximum,
                              const char* dictionary, uint32_t size) {
  if (!data)
    return CS_FAIL("Invalid parameter");
  *data = makeData(__func__, type, minimum, maximum);
  if (type == CS_TKNSEG_DICTIONARY && _loadDictionaryFromMem(*data, dictionary, size) != CS_TEXT_OK)
    return CS_FAIL("Fail to load dictionary file memroy");
  return CS_TEXT_OK;
}

int CS_TKNSEG_uninitData(CS_TKNSEG_DATA* data) {
  if (data)
    freeTable(std::exchange(*data, {}).dictionary);
  return CS_TEXT_OK;
}

bool tknseg::takeWords(CS_TKNSEG_DATA& data, std::unique_ptr<const Dictionary>& words) {
  words.reset();
  if (!data.dictionary)
    return true;
  if (!buffers::tryAllocate([&] { words = std::make_unique<const Dictionary>(*data.dictionary); }))
    return false;
  CS_MHASH_uninit(data.dictionary);
  return true;
}
