#include "cs_tknseg.h"

#include <algorithm>
#include <array>
#include <utility>

#include "Dictionary.h"
#include "text_buffers.h"

using tknseg::kCjkSize;
using tknseg::kLogModule;

namespace {

constexpr uint32_t kResultStep = 1000000;
constexpr size_t kMinTokenSize = 3;

// The bytes of a run beyond these are lost.
constexpr size_t kMaxRunSize = 3074;

enum class ByteKind : uint8_t { kDelimiter, kAscii, kContinuation, kLead, kInvalid };

// "#", "$", "-" and "_" are no delimiters: the HTML scanner writes digits and currency with them.
constexpr auto kByteKinds = [] {
  std::array<ByteKind, 256> kinds{};
  std::fill(kinds.begin(), kinds.begin() + 0x80, ByteKind::kAscii);
  std::fill(kinds.begin() + 0x80, kinds.begin() + 0xC0, ByteKind::kContinuation);
  std::fill(kinds.begin() + 0xC0, kinds.end(), ByteKind::kInvalid);
  std::fill(kinds.begin() + 0xC2, kinds.begin() + 0xF5, ByteKind::kLead);
  for (const char delimiter : std::string_view(" \t\r\n`\"'~!@%^&*()=+[{]}\\|;:,<.>/?"))
    kinds[delimiter] = ByteKind::kDelimiter;
  return kinds;
}();

ByteKind kindOf(char byte) {
  return kByteKinds[static_cast<uint8_t>(byte)];
}

size_t sequenceSize(uint8_t lead) {
  return lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
}

// For a text that begins with a three-byte lead. A character that is cut off counts as CJK.
bool beginsWithCjk(std::string_view text) {
  if (text.size() < kCjkSize)
    return true;
  if (kindOf(text[1]) != ByteKind::kContinuation || kindOf(text[2]) != ByteKind::kContinuation)
    return false;
  const int code = (text[0] & 0x0F) << 12 | (text[1] & 0x3F) << 6 | (text[2] & 0x3F);
  const auto isIn = [code](int first, int last) { return code >= first && code <= last; };
  return isIn(0x3400, 0x9FFF) || isIn(0x3040, 0x30FF) || isIn(0x2E80, 0x2EFF) ||
         isIn(0x31C0, 0x31FF) || isIn(0x32D0, 0x32FE) || isIn(0xF900, 0xFA7F);
}

buffers::GrowingText resultOf(CS_TKNSEG& segmenter) {
  return {segmenter.result, segmenter.end, segmenter.capacity, kResultStep};
}

// Finds words as tknseg::Dictionary does, in a dictionary table: a lookup for each length.
class TableWords {
 public:
  explicit TableWords(const MHashEng& table) : m_table(table) {}

  template <class OnWord>
  void findWords(std::string_view text, size_t minimum, size_t maximum, OnWord onWord) const {
    char key[kMaxKeySize];
    for (size_t length = std::max<size_t>(minimum, 1);
         length <= maximum && length * kCjkSize <= text.size() && length * kCjkSize < kMaxKeySize;
         ++length) {
      const size_t size = length * kCjkSize;
      *std::copy_n(text.data(), size, key) = '\0';
      if (void* value = nullptr; CS_MHASH_get(&m_table, key, size + 1, &value) == CS_TEXT_OK)
        onWord(length);
    }
  }

 private:
  // The longest key that a table takes, its NUL included.
  static constexpr size_t kMaxKeySize = 255;

  const MHashEng& m_table;
};

class Segmentation {
 public:
  Segmentation(CS_TKNSEG& segmenter, const CS_TKNSEG_DATA& data, const tknseg::Dictionary* words)
      : m_segmenter(segmenter), m_data(data), m_words(words) {}

  void cutText(std::string_view text);

 private:
  void cutRun(std::string_view run, bool isCjk);
  void cutIntoNgrams(std::string_view run);
  template <class Words>
  void cutIntoWords(std::string_view run, const Words& words);

  void _addTokenToBuf(std::string_view token) {
    if (token.size() >= kMinTokenSize && !resultOf(m_segmenter).appendLine(token))
      CS_LOG_ERROR("Fail when allocating memory for result buffer.");
  }

  CS_TKNSEG& m_segmenter;
  const CS_TKNSEG_DATA& m_data;
  const tknseg::Dictionary* m_words;  // When NULL, the data's table is looked up.
};

void Segmentation::cutText(std::string_view text) {
  size_t start = 0;  // Of the current run, which reaches up to `next`.
  size_t next = 0;
  bool isCjk = false;
  const auto beginRun = [&](size_t newStart, bool newIsCjk) {
    cutRun(text.substr(start, std::min(next - start, kMaxRunSize)), isCjk);
    start = newStart;
    isCjk = newIsCjk;
  };

  while (next < text.size()) {
    const ByteKind kind = kindOf(text[next]);
    size_t size = 1;
    if (kind == ByteKind::kAscii) {
      if (isCjk)
        beginRun(next, false);
    } else if (kind == ByteKind::kLead && next - start < kMaxRunSize) {
      size = sequenceSize(text[next]);
      if (isCjk != (size == kCjkSize && beginsWithCjk(text.substr(next))))
        beginRun(next, !isCjk);
    } else if (kind != ByteKind::kContinuation) {
      // An invalid byte, or a character that meets a full run, leaves even a CJK run uncut.
      isCjk = isCjk && kind == ByteKind::kDelimiter;
      beginRun(next + 1, false);
    }
    next += size;
  }
  beginRun(next, false);
}

void Segmentation::cutRun(std::string_view run, bool isCjk) {
  if (isCjk && m_data.type == CS_TKNSEG_NGRAM)
    cutIntoNgrams(run);
  else if (isCjk && m_data.type == CS_TKNSEG_DICTIONARY && m_words)
    cutIntoWords(run, *m_words);
  else if (isCjk && m_data.type == CS_TKNSEG_DICTIONARY)
    cutIntoWords(run, TableWords(*m_data.dictionary));
  else
    _addTokenToBuf(run);
}

void Segmentation::cutIntoNgrams(std::string_view run) {
  const size_t shortest = m_data.minimum * kCjkSize;
  for (; run.size() >= std::max(shortest, kCjkSize); run.remove_prefix(kCjkSize)) {
    const size_t longest = std::min(m_data.maximum * kCjkSize, run.size());
    for (size_t size = shortest; size <= longest; size += kCjkSize)
      _addTokenToBuf(run.substr(0, size));
  }
}

// Maximum match with look-ahead: of the words that begin at a character, the one wins that covers
// the most together with the best two words after it, and of equals the shortest. Working
// backwards, what follows each word is known already, so every word is looked up only once.
template <class Words>
void Segmentation::cutIntoWords(std::string_view run, const Words& words) {
  struct Outlook {
    uint16_t coverOfOne;  // The most characters that one word covers from here.
    uint16_t coverOfTwo;
    uint16_t coverOfThree;
    uint16_t winner;  // The length of the first of those three; 0 when no word begins here.
  };
  std::array<Outlook, kMaxRunSize / kCjkSize + 1> outlooks;

  const size_t count = run.size() / kCjkSize;
  outlooks[count] = {};
  for (size_t at = count; at-- > 0;) {
    Outlook here{};
    const auto weigh = [&](uint16_t length) {
      const Outlook& after = outlooks[at + length];
      here.coverOfOne = length;
      here.coverOfTwo = std::max<uint16_t>(here.coverOfTwo, length + after.coverOfOne);
      if (length + after.coverOfTwo > here.coverOfThree) {
        here.coverOfThree = length + after.coverOfTwo;
        here.winner = length;
      }
    };
    words.findWords(run.substr(at * kCjkSize), m_data.minimum, m_data.maximum, weigh);
    outlooks[at] = here;
  }

  for (size_t at = 0; at < count; at += std::max<size_t>(outlooks[at].winner, 1))
    _addTokenToBuf(run.substr(at * kCjkSize, outlooks[at].winner * kCjkSize));
}

}  // namespace

int CS_TKNSEG_init(CS_TKNSEG* segmenter) {
  if (!segmenter)
    return CS_FAIL("Invalid parameter");
  *segmenter = {};
  return CS_TEXT_OK;
}

int CS_TKNSEG_uninit(CS_TKNSEG* segmenter) {
  if (segmenter)
    free(std::exchange(*segmenter, {}).result);
  return CS_TEXT_OK;
}

int CS_TKNSEG_reset(CS_TKNSEG* segmenter) {
  if (!segmenter)
    return CS_FAIL("Invalid parameter");
  resultOf(*segmenter).clear();
  return CS_TEXT_OK;
}

int CS_TKNSEG_segmentText(CS_TKNSEG* segmenter, const CS_TKNSEG_DATA* data, const char* text,
                          uint32_t length) {
  return tknseg::segmentText(segmenter, data, nullptr, text, length);
}

int tknseg::segmentText(CS_TKNSEG* segmenter, const CS_TKNSEG_DATA* data, const Dictionary* words,
                        const char* text, uint32_t length) {
  if (!segmenter || !data || !text ||
      (data->type == CS_TKNSEG_DICTIONARY && !words && !data->dictionary))
    return CS_FAIL_AS("CS_TKNSEG_segmentText", "Invalid parameter");
  Segmentation(*segmenter, *data, words).cutText({text, strnlen(text, length)});
  return CS_TEXT_OK;
}

const char* CS_TKNSEG_getResult(const CS_TKNSEG* segmenter) {
  return segmenter ? segmenter->result : nullptr;
}

const char* CS_TKNSEG_getResultWithLength(const CS_TKNSEG* segmenter, uint32_t* length) {
  if (!segmenter || !length)
    return nullptr;
  *length = segmenter->end - segmenter->result;
  return segmenter->result;
}
