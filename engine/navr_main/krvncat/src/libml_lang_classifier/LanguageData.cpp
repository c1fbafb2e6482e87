/*
 * Loads the trained data into a LanguageData, from members of a file set or from files in a
 * directory. Both sources offer the same four read functions, so one set of templates serves
 * either. The file list comes first because it numbers the languages; the family file is then
 * resolved against those names, and the stop words are read last. The data is built under a
 * unique_ptr and handed out only when all three steps succeed.
 */
#include "LanguageData.h"

#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "VectorStr.h"
#include "cs_fileset.h"
#include "ml_log.h"

namespace {

constexpr char kFileList[] = "langFileList";
constexpr char kFamilies[] = "langFamilies";
constexpr char kStopWords[] = "langStopWordsList";
constexpr char kNoParent[] = "noParent";

constexpr size_t kMaxDirectoryLength = 300;
constexpr size_t kMaxTokenPathLength = 199;

constexpr bool kKeyFirst = true;

// Logs a message, and is false.
#define LOAD_FAIL(...) (ML_LOG(__VA_ARGS__), false)

// The iteration order of the file list's table numbers the languages, so the bucket count, hash
// function and resize rule used here are part of the result: changing one can renumber the
// languages and shift ties.
template <class Table>
Table makeTable(unsigned buckets) {
  return Table(buckets, STRING_HASH_FNV_1A, TABLE_RESIZE_WHEN_FULL);
}

bool failUnreadable(const char* name) {
  return LOAD_FAIL("couldn't read %s.  bailing out...\n", name);
}

class FileSetSource {
 public:
  explicit FileSetSource(CS_FILESET* fileSet) : m_fileSet(fileSet) {}

  bool readFileList(skey_sval_hash& table) const {
    const auto text = cs::findMember(m_fileSet, kFileList);
    if (!text)
      return LOAD_FAIL("couldn't find file list %s from file set.\n", kFileList);
    return table.readmem(text->data(), text->size()) == ML_READ_OK || failUnreadable(kFileList);
  }

  bool readTokens(const std::string& name, skey_dval_hash& table) const {
    const auto text = cs::findMember(m_fileSet, name);
    if (!text)
      return LOAD_FAIL("couldn't find token file %s from file set.\n", name.c_str());
    return table.readmem(text->data(), text->size(), kKeyFirst) == ML_READ_OK;
  }

  bool readFamilies(skey_sval_hash& table) const {
    const auto text = cs::findMember(m_fileSet, kFamilies);
    if (!text)
      return LOAD_FAIL("couldn't find language family file %s from file set.\n", kFamilies);
    return table.readmem(text->data(), text->size()) == ML_READ_OK;
  }

  bool readStopWords(VectorStr& words) const {
    const auto text = cs::findMember(m_fileSet, kStopWords);
    if (!text)
      return LOAD_FAIL("couldn't find stop word file %s from file set.\n", kStopWords);
    // An empty member means no stop words, and is accepted without being parsed.
    return text->empty() || words.readmem(text->data(), text->size()) == ML_READ_OK;
  }

 private:
  CS_FILESET* m_fileSet;
};

class DirectorySource {
 public:
  explicit DirectorySource(const char* directory) : m_folder(directory) {
    if (!m_folder.ends_with('/'))
      m_folder += '/';
  }

  bool readFileList(skey_sval_hash& table) const {
    const std::string path = m_folder + kFileList;
    return table.readfile(path.c_str()) == ML_READ_OK || failUnreadable(path.c_str());
  }

  bool readTokens(const std::string& name, skey_dval_hash& table) const {
    return table.readfile((m_folder + name).substr(0, kMaxTokenPathLength).c_str(), kKeyFirst) ==
           ML_READ_OK;
  }

  bool readFamilies(skey_sval_hash& table) const {
    return table.readfile((m_folder + kFamilies).c_str()) == ML_READ_OK;
  }

  // A directory need not have stop words.
  bool readStopWords(VectorStr& words) const {
    // The result is dropped on purpose, so an unreadable file does not fail the load.
    words.readfile((m_folder + kStopWords).c_str());
    return true;
  }

 private:
  std::string m_folder;
};

// The first language of this name.
int indexOf(const LanguageData& data, const std::string& name) {
  for (int i = 0; i < data.nLanguages; ++i) {
    if (name == data.names[i].data())
      return i;
  }
  return kNoLanguage;
}

// The languages are numbered in the order of the list's hash table, which ties depend on.
template <class Source>
bool loadLanguages(const Source& source, LanguageData& data) {
  auto fileList = makeTable<skey_sval_hash>(500);
  if (!source.readFileList(fileList))
    return false;
  // Checked before the loop because the per-language arrays have a fixed size; exactly
  // kMaxLanguages entries still fit.
  if (fileList.numElements() > kMaxLanguages)
    return LOAD_FAIL(
        "More languages than array has room for ...  langClassifier won't work probably\n");

  // The count rises only after a language is complete, so inside the body it is the index of the
  // one being loaded. This also gives addLanguage its ascending order.
  for (auto entry = fileList.getIterator(); entry.getNext(); ++data.nLanguages) {
    const std::string& tokenFile = entry.getKey();
    const std::string& name = entry.getValue();
    // A name may have at most 29 characters, which leaves room for the NUL. The token file's name
    // is held to the same limit although it is not stored.
    if (tokenFile.size() >= sizeof(LanguageName) || name.size() >= sizeof(LanguageName))
      return false;

    auto tokens = makeTable<skey_dval_hash>(4000);
    if (!source.readTokens(tokenFile, tokens))
      return false;
    // std::string::copy writes no NUL; the name ends properly only because the array starts out
    // zeroed.
    name.copy(data.names[data.nLanguages].data(), name.size());
    data.tokenTables.addLanguage(data.nLanguages, tokens);
  }
  // Weights can be looked up only after this, and no language may be added later.
  data.tokenTables.seal();
  return true;
}

// A language that the file does not mention is a root.
template <class Source>
bool loadFamilies(const Source& source, LanguageData& data) {
  auto families = makeTable<skey_sval_hash>(100);
  if (!source.readFamilies(families))
    return false;

  data.parents.fill(kRootOfTree);
  for (auto entry = families.getIterator(); entry.getNext();) {
    const int language = indexOf(data, entry.getKey());
    // An unlisted child fails the load, while an unlisted parent is merely stored as kNoLanguage,
    // which makes the child a candidate after an uncertain stage.
    if (language == kNoLanguage)
      return false;
    if (entry.getValue() != kNoParent)
      data.parents[language] = indexOf(data, entry.getValue());
  }
  return true;
}

template <class Source>
bool loadStopWords(const Source& source, LanguageData& data) {
  VectorStr words;
  if (!source.readStopWords(words))
    return false;

  for (int i = 0; i < words.length(); ++i)
    data.stopWords.insert(words.value(i), 1);
  return true;
}

template <class Source>
int load(const Source& source, LanguageData** out) {
  // The loader leaves minWords and wordLimit at zero. Until wordLimit is raised, no word is
  // examined.
  auto data = std::make_unique<LanguageData>();
  // The order matters: loadFamilies looks up the names that loadLanguages has stored.
  if (!loadLanguages(source, *data) || !loadFamilies(source, *data) ||
      !loadStopWords(source, *data))
    return LANG_E_FAILED;

  *out = data.release();
  return LANG_OK;
}

}  // namespace

int LoadLanguageDataFromFileSet(CS_FILESET* fileSet, LanguageData** data) {
  if (!fileSet || !data)
    return LANG_E_FAILED;
  return load(FileSetSource(fileSet), data);
}

int LoadLanguageDataFromFiles(const char* directory, LanguageData** data) {
  if (!directory || !data)
    return LANG_E_FAILED;
  if (std::strlen(directory) > kMaxDirectoryLength) {
    ML_LOG("%s is too long for array dirWithFiles.  bailing out...\n", directory);
    return LANG_E_FAILED;
  }
  return load(DirectorySource(directory), data);
}

// The caller's pointer is cleared before the data is deleted, so releasing twice through the same
// pointer does nothing the second time. A null argument is accepted too.
void ReleaseLanguageData(LanguageData** data) {
  if (data)
    delete std::exchange(*data, nullptr);
}
