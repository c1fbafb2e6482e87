/*
 * Loads detection data in three steps: word data, MERLIX data and then the settings. File sets and
 * directories share one template and differ in the loader functions and in how the settings text
 * is fetched. The first step to fail ends the load with its own error code. What was loaded before
 * it stays with the owners in the caller's data, which release it.
 */
#include "ldl_data.h"

#include <algorithm>
#include <optional>
#include <string>

#include "cs_fileset.h"
#include "merlix_text.h"
#include "safe_string.h"
#include "skey_sval_Map.h"

namespace {

constexpr char kConfigFile[] = "langClass.cfg";
constexpr int kLowestWordLimit = 50;

bool parseConfig(std::string_view text, LDL_CONFIG& config) {
  skey_sval_Map settings(true);
  if (text.empty() || settings.readmem(text.data(), text.size()) != ML_READ_OK)
    return false;

  // Just the value "1" turns a switch on; "true" leaves it off.
  const auto isOn = [&](const char* key) { return strEqual(settings.value(key), "1"); };
  config.minWords = safe_atoi(settings.value("minWords"), config.minWords);
  config.max_words_to_use = safe_atoi(settings.value("max_words_to_use"), config.max_words_to_use);
  config.extracttextlen = safe_atoi(settings.value("extracttextlen"), config.extracttextlen);
  // The fallback of 50 serves a key that is there but has no usable number. Without the key the
  // field keeps its default of 0.
  if (const char* words = settings.value("maxEuroWords_statedCharset"))
    config.maxEuroWords_statedCharset = safe_atoi(words, 50);
  config.useStatedCharset = isOn("useStatedCharset");
  config.call_u_cleanup = isOn("call_u_cleanup");
  config.languages = {.arabic = isOn("use_arabic"),
                      .hebrew = isOn("use_hebrew"),
                      .greek = isOn("use_greek"),
                      .thai = isOn("use_thai"),
                      .russian = isOn("use_russian"),
                      .korean = isOn("use_korean"),
                      .chineseSimplified = isOn("use_chinese_simp")};
  return true;
}

template <class Source, class FetchConfig>
int load(Source source, int (*loadWords)(Source, LanguageData**),
         int (*loadMerlix)(Source, MERLIXData**), FetchConfig fetchConfig, LDL_DATA& data) {
  LanguageData* words = nullptr;
  if (loadWords(source, &words) != LANG_OK)
    return LDL_E_WORD_DATA;
  // Owned from here on, so the later error returns need no cleanup. The plain pointer stays usable
  // below because the owner keeps the object.
  data.words.reset(words);

  MERLIXData* merlix = nullptr;
  if (loadMerlix(source, &merlix) != MERLIX_OK)
    return LDL_E_MERLIX_DATA;
  data.merlix.reset(merlix);

  const auto text = fetchConfig();
  // An empty settings text fails as a missing one does.
  if (!text || !parseConfig(*text, data.config))
    return LDL_E_CONFIG;

  // The word data carry their own copy of these two limits, which can be set only after the
  // settings are parsed. A max_words_to_use of 20 becomes 50, while 700 stays.
  words->minWords = data.config.minWords;
  words->wordLimit = std::max(data.config.max_words_to_use, kLowestWordLimit);
  return LDL_OK;
}

}  // namespace

int loadLdlDataFromFileSet(CS_FILESET* fileSet, LDL_DATA& data) {
  const auto fetchConfig = [fileSet] { return cs::findMember(fileSet, kConfigFile); };
  return load(fileSet, LoadLanguageDataFromFileSet, LoadMERLIXDataFromFileSet, fetchConfig, data);
}

int loadLdlDataFromFiles(const char* directory, LDL_DATA& data) {
  const auto fetchConfig = [directory] {
    // The joined path is a temporary that lives until this call returns, which is long enough for
    // the read.
    return GetTextFromFile((std::string(directory) + '/' + kConfigFile).c_str());
  };
  return load(directory, LoadLanguageDataFromFiles, LoadMERLIXDataFromFiles, fetchConfig, data);
}
