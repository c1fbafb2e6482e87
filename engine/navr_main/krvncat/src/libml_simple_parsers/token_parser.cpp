#include "token_parser.h"

#include <cstdio>
#include <string>

#include "VectorInts.h"
#include "WordScanner.h"
#include "safe_string.h"

namespace {

constexpr size_t kLongestPair = 99;

// Prints the words phrase by phrase.
class PhrasePrinter {
 public:
  PhrasePrinter(const char* prefix, const TokenParserInputOptions& options)
      : m_prefix(prefix), m_options(options) {}

  void add(const WordScanner::Word& word) {
    const bool isMarker = strStartsWith(word.start, "eop_");
    const bool isFlagged = m_options.phraseEnd[static_cast<unsigned char>(word.lastByte)];
    if (!word.text.empty() && !(isMarker && m_phrase.empty()))
      extend(word.text);
    if (isFlagged && !m_phrase.empty())
      extend({&word.lastByte, 1});
    if (isFlagged || isMarker)
      endPhrase();
  }

  void endPhrase() {
    if (!m_phrase.empty())
      std::printf("PHRASE(%3.3s):\t%s\n", m_prefix, m_phrase.c_str());
    m_phrase.clear();
  }

 private:
  void extend(std::string_view word) { m_phrase.append(m_phrase.empty() ? "" : " ").append(word); }

  const char* m_prefix;
  const TokenParserInputOptions& m_options;
  std::string m_phrase;
};

// Numbers the tokens of one parse, and hands them over.
struct Handover {
  TokenParserOutputs& outputs;
  bool flag;
  bool flag2;

  void operator()(const std::string& token, int offset) const {
    outputs.got_a_token(token.c_str(), outputs.tokenCount++, offset, flag, flag2);
  }
};

void parseWords(char* text, const std::string& prefix, const TokenParserInputOptions& options,
                const Handover& handOver) {
  const bool printsPhrases = options.printPhrases && prefix != "TAG_";
  PhrasePrinter phrases(prefix.c_str(), options);
  WordScanner scanner(text, prefix.size(), options);
  std::string token;
  for (WordScanner::Word word; scanner.next(word);) {
    if (!word.text.empty())
      handOver(token.assign(prefix).append(word.text), static_cast<int>(word.start - text));
    if (printsPhrases)
      phrases.add(word);
  }
  phrases.endPhrase();
}

// Each pair has the offset of its context word.
void handOverPairs(const char* contextWord, const std::string& prefix, TokenParserOutputs& parsed,
                   const Handover& handOver) {
  const std::string key = (prefix + contextWord).substr(0, kLongestPair);
  if (!parsed.positions->in_map(key.c_str()))
    return;

  const auto wordAt = [&](int number) { return withoutPrefix(parsed.byNumber->value(number)); };
  const auto pair = [&](const char* first, const char* second) {
    return (prefix + first + ' ' + second).substr(0, kLongestPair);
  };
  const VectorInts& numbers = *parsed.positions->value(key.c_str());
  const VectorInts& offsets = *parsed.offsets->value(key.c_str());
  for (int i = 0; i < numbers.length(); ++i) {
    const int number = numbers.value(i);
    if (number > 0)
      handOver(pair(wordAt(number - 1), contextWord), offsets.value(i));
    if (number + 1 < parsed.tokenCount)
      handOver(pair(contextWord, wordAt(number + 1)), offsets.value(i));
  }
}

}  // namespace

void token_parser(char* text, const char* prefix, const TokenParserInputOptions* options,
                  TokenParserOutputs* outputs, bool flag, bool flag2) {
  outputs->tokenCount = 0;
  if (!text)
    return;

  const Handover handOver{*outputs, flag, flag2};
  if (!options->contextMode) {
    parseWords(text, prefix, *options, handOver);
    return;
  }

  TokenParserOutputs parsed(TOKEN_MODE_POSITIONS, 0);
  parseWords(text, prefix, *options, {parsed, flag, flag2});
  for (int i = 0; options->contextWords && i < options->contextWords->length(); ++i)
    handOverPairs(options->contextWords->value(i), prefix, parsed, handOver);
}
