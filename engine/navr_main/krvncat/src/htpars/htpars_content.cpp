// A word is a run of characters of one kind: letters with digits and currency signs, katakana, or
// hiragana with ideographs. What tells little about a page's subject is blurred: every digit is
// written as "#" and every currency sign as "$$$".

#include "htpars_content.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "TagScanner.h"
#include "ascii.h"
#include "htpars_lists.h"
#include "htpars_tables.h"
#include "masked_url.h"

namespace htpars {

namespace {

constexpr int kMaxNestingDepth = 225;
constexpr size_t kMaxReferenceLength = 16;  // With its semicolon.

constexpr uint32_t kVoicedMark = 0x309B;
constexpr uint32_t kSemiVoicedMark = 0x309C;

// The word that a state is building.
class Word {
 public:
  explicit Word(CS_HTPARS& state)
      : m_state(state), m_limit(std::min(state.maxWordLength, kMaxWordLength)) {}

  WordType type() const { return m_state.wordType; }

  // Goes on with a word of this type, or finishes the word and begins one.
  void continueAs(WordType wanted) {
    if (type() != wanted && !(isJapanese(type()) && isJapanese(wanted)))
      finish();
    m_state.wordType = wanted;
  }

  // Appends all of the characters or, when the word is too full for that, none.
  template <class... Chars>
  void append(const Chars&... chars) {
    if (m_state.wordLength + static_cast<int>(sizeof...(chars)) < m_limit)
      (put(chars), ...);
  }

  // Reads and appends the letters that follow. Most of a page's text passes through this loop,
  // which keeps all that it needs in registers.
  void appendLetters(CharReader& reader) {
    CharReader ahead = reader;
    char* end = m_state.wordEnd;
    int length = m_state.wordLength;
    for (const int limit = m_limit; length + 1 < limit; ++length) {
      const UnicodeChar* c = ahead.nextOf(CharClass::kLetter);
      if (!c)
        break;
      end = copy(*c, end);
    }
    reader = ahead;
    m_state.wordEnd = end;
    m_state.wordLength = length;
  }

  void finish() {
    if (m_state.wordLength == 0)
      return;
    if (m_state.wordLength >= m_state.minWordLength)
      _addWordToBuf(m_state, {m_state.word, m_state.wordEnd});
    m_state.wordType = WordType::kNone;
    m_state.wordLength = 0;
    m_state.wordEnd = m_state.word;
  }

 private:
  static bool isJapanese(WordType type) {
    return type == WordType::kHiragana || type == WordType::kIdeographs;
  }

  static char* copy(const UnicodeChar& c, char* end) {
    static_assert(kMaxWordLength * kMaxFoldedSize + sizeof c.folded <= sizeof CS_HTPARS::word);
    std::memcpy(end, c.folded, sizeof c.folded);
    return end + c.foldedSize;
  }

  void put(const UnicodeChar& c) {
    m_state.wordEnd = copy(c, m_state.wordEnd);
    ++m_state.wordLength;
  }

  void put(char c) { put(aUnicodeTable[static_cast<uint8_t>(c)]); }

  CS_HTPARS& m_state;
  int m_limit;
};

bool isNumberSeparator(char c) {
  return c == ',' || c == '-' || c == '.' || c == '/' || c == ':';
}

// After a digit: reads further digits, and the separators that stand between two of them.
void readRestOfNumber(CharReader& reader, Word& word) {
  for (CharReader ahead = reader; const UnicodeChar* c = ahead.next(); reader = ahead) {
    if (c->charClass == CharClass::kDigit)
      word.append('#');
    else if (isNumberSeparator(c->ascii()) && ahead.nextOf(CharClass::kDigit))
      word.append(c->ascii(), '#');
    else
      return;
  }
}

[[gnu::always_inline]] inline void takeCharacter(const UnicodeChar& c, CharReader& reader,
                                                 Word& word) {
  switch (c.charClass) {
    case CharClass::kLetter:
      word.continueAs(WordType::kAlphanumeric);
      word.append(c);
      return word.appendLetters(reader);
    case CharClass::kDigit:
      word.continueAs(WordType::kAlphanumeric);
      word.append('#');
      return readRestOfNumber(reader, word);
    case CharClass::kCurrency:
      word.continueAs(WordType::kAlphanumeric);
      return word.append('$', '$', '$');
    case CharClass::kApostrophe:
      if (word.type() == WordType::kAlphanumeric)
        word.append(c);
      return;
    case CharClass::kKatakana:
      word.continueAs(WordType::kKatakana);
      return word.append(c);
    case CharClass::kVoicedKatakana:
      word.continueAs(WordType::kKatakana);
      return word.append(c, aUnicodeTable[kVoicedMark]);
    case CharClass::kSemiVoicedKatakana:
      word.continueAs(WordType::kKatakana);
      return word.append(c, aUnicodeTable[kSemiVoicedMark]);
    case CharClass::kHiragana:
      word.continueAs(WordType::kHiragana);
      return word.append(c);
    case CharClass::kIdeograph:
      word.continueAs(WordType::kIdeographs);
      return word.append(c);
    case CharClass::kInvertedMark:
      word.finish();
      word.append(c);
      return word.finish();
    case CharClass::kSpace:
    case CharClass::kOther:
      return word.finish();
  }
}

// The leading digits as a number, or 0 when that is beyond the table.
uint32_t parseCode(const char* digits, int base) {
  uint32_t code = 0;
  for (int digit; (digit = ascii::hexValue(*digits)) >= 0 && digit < base; ++digits) {
    code = code * base + digit;
    if (code >= kCharCount)
      return 0;
  }
  return code;
}

uint32_t codeOfReference(const char* name) {
  if (name[0] == '#')
    return name[1] == 'x' ? parseCode(name + 2, 16) : parseCode(name + 1, 10);
  const NamedChar* named = findNamedChar(name);
  return named ? named->code : 0;
}

// After "&": the character referred to, or null. A reference that the page's end cuts off is lost;
// without a semicolon nearby, nothing is read.
const UnicodeChar* readReference(CharReader& reader) {
  const CharReader start = reader;
  char name[kMaxReferenceLength];
  for (char& slot : name) {
    const UnicodeChar* c = reader.next();
    if (!c)
      return nullptr;
    if (c->ascii() == ';') {
      slot = '\0';
      const uint32_t code = codeOfReference(name);
      return isReadable(code) ? &aUnicodeTable[code] : nullptr;
    }
    slot = c->ascii();
  }
  reader = start;
  return nullptr;
}

}  // namespace

void _recursiveScan(CS_HTPARS& state, CharReader reader, Links links) {
  ++state.nestingDepth;
  Word word(state);
  while (const UnicodeChar* c = reader.next()) {
    if (c->ascii() == '<') {
      if (TagScanner(state, reader, links).scan())
        word.finish();
      continue;
    }
    if (c->ascii() == '&')
      c = readReference(reader);
    if (c)
      takeCharacter(*c, reader, word);
  }
  word.finish();
  --state.nestingDepth;
}

void _doRecursiveScan(CS_HTPARS& state, CharReader reader) {
  if (state.nestingDepth >= kMaxNestingDepth) {
    return CS_LOG_WARN_QUOTING("Max call stack %d reached for Url '%s'; skip scan...",
                               kMaxNestingDepth, MASKED_COPY_STRING(state.pageUrl));
  }
  ++state.nestingDepth;
  Word word(state);
  while (const UnicodeChar* c = reader.next())
    takeCharacter(*c, reader, word);
  word.finish();
  --state.nestingDepth;
}

}  // namespace htpars
