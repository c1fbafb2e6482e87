// Dictionary segmentation, with the trie that the page classifier makes of a dictionary's table:
// both must cut a text alike. Input: a byte each for the minimum and the maximum length; the
// dictionary, one word to a line; a NUL; the text.
#include <memory>
#include <string>

#include "Dictionary.h"
#include "cs_tknseg.h"
#include "fuzz_input.h"

namespace {

CS_TKNSEG segmenter;

// A table has a million buckets, which take longer to make than a text to cut. So the last
// one stays, for the inputs that differ from its own only in their text.
struct LoadedWords {
  LoadedWords(std::string_view input, const CS_TKNSEG_DATA& data)
      : input(input),
        data(data),
        trie(std::make_unique<const tknseg::Dictionary>(*data.dictionary)) {}
  ~LoadedWords() { CS_TKNSEG_uninitData(&data); }
  LoadedWords(const LoadedWords&) = delete;
  LoadedWords& operator=(const LoadedWords&) = delete;

  std::string input;  // The lengths and the dictionary.
  CS_TKNSEG_DATA data;
  std::unique_ptr<const tknseg::Dictionary> trie;
};

std::unique_ptr<LoadedWords> last;

// As the page classifier's load reads them, and keeps their table too. NULL for a dictionary that
// does not load.
const LoadedWords* load(std::string_view input, int minimum, int maximum,
                        const std::vector<char>& words) {
  if (last && last->input == input)
    return last.get();
  last.reset();
  CS_TKNSEG_DATA data;
  if (CS_TKNSEG_initDataFromMem(&data, CS_TKNSEG_DICTIONARY, minimum, maximum, words.data(),
                                words.size()) != CS_TEXT_OK)
    return nullptr;
  last = std::make_unique<LoadedWords>(input, data);
  return last.get();
}

// The tokens, cut with the data's table when `words` is NULL.
std::string cut(const CS_TKNSEG_DATA& data, const tknseg::Dictionary* words,
                const std::vector<char>& text) {
  CS_TKNSEG_reset(&segmenter);
  if (words)
    REQUIRE(tknseg::segmentText(&segmenter, &data, words, text.data(), text.size()) == CS_TEXT_OK);
  else
    REQUIRE(CS_TKNSEG_segmentText(&segmenter, &data, text.data(), text.size()) == CS_TEXT_OK);

  uint32_t length = 0;
  const char* tokens = CS_TKNSEG_getResultWithLength(&segmenter, &length);
  return {tokens, tokens ? length : 0};
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
  REQUIRE(CS_TKNSEG_init(&segmenter) == CS_TEXT_OK);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Input input(data, size);
  const int minimum = input.take<uint8_t>();
  const int maximum = input.take<uint8_t>();
  const std::vector<char> words = fuzz::isolated(input.takeUntil(std::string_view("", 1)));
  const std::vector<char> text = fuzz::isolated(input.rest());
  if (text.empty())
    return 0;

  const std::string_view head(reinterpret_cast<const char*>(data), size - text.size());
  if (const LoadedWords* loaded = load(head, minimum, maximum, words))
    REQUIRE(cut(loaded->data, loaded->trie.get(), text) == cut(loaded->data, nullptr, text));
  return 0;
}
