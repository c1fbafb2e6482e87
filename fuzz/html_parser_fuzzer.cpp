// Language detection's HTML parser, and its tokeniser. Input: 16 bits of options, then the page.
#include <bitset>
#include <string>

#include "fuzz_input.h"
#include "html_parser.h"
#include "token_parser.h"

namespace {

using Options = std::bitset<16>;

// Built once, on the first call, and shared by reference: the parser is given a pointer to these
// rules, so they must outlive it.
const html_parser_handle& thoroughRules() {
  static const html_parser_handle rules = [] {
    html_parser_handle made;
    made.track_tag_attr_pair("font", "color=");
    made.track_link_text();
    made.set_equiv_space("b");
    made.set_equiv_newline("i");
    made.setStatistics(true);
    return made;
  }();
  return rules;
}

// Bits 0 to 12 choose the options here. The text comes by value because the tokeniser is given a
// writable pointer to it.
void tokenize(std::string text, Options chosen) {
  TokenParserInputOptions options;
  options.lowercase = chosen[0];
  options.bracketAware = chosen[1];
  options.spacedTokens = chosen[2];
  options.digitsToHash = chosen[3];
  options.softDelimiters = chosen[4];
  options.phraseEnd['.'] = chosen[5];
  if (chosen[6]) {
    options.contextMode = true;
    options.contextWords = std::make_unique<VectorStr>();
    options.contextWords->AppendElem("free");
  }
  if (chosen[7])
    options.set_spaced_token_regex("^(([a-z]{1,2} ){3,6})");

  // Bit 8 wins over bit 9: with both set the mode is positions, with neither it is 0.
  const int mode = chosen[8] ? TOKEN_MODE_POSITIONS : chosen[9] ? TOKEN_MODE_FLAGGED : 0;
  TokenParserOutputs outputs(mode, chosen[10] ? 4 : 0);
  token_parser(text.data(), "WRD_", &options, &outputs, chosen[11], chosen[12]);
}

// The parser saves work on what its caller will not read, which must not change the rest.
void checkNarrowInterest(html_parser& parser, std::string_view page) {
  // Copied before the reset below, since the same parser then parses the page again.
  const std::string visible = parser.detagged_text();
  const std::string keywords = parser.keywords();
  const auto labels = parser.attributeValues("alt");
  const std::vector<std::string> allLabels(labels.begin(), labels.end());

  static constexpr std::string_view kNames[] = {"alt", "content"};
  parser.reset({1 << kPortionVisible | 1 << kPortionKeywords, kNames});
  // The last argument is false here whatever bit 15 chose for the first parse, so the comparisons
  // span that setting too.
  parser.c_html_parser(page.data(), page.size(), false);
  REQUIRE(visible == parser.detagged_text());
  REQUIRE(keywords == parser.keywords());
  const auto narrowLabels = parser.attributeValues("alt");
  // With both ends given, a differing number of labels fails as well.
  REQUIRE(std::equal(allLabels.begin(), allLabels.end(), narrowLabels.begin(), narrowLabels.end()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const html_parser_handle plainRules;
  fuzz::Input input(data, size);
  // On a little-endian machine the bytes 01 20 give 0x2001: bit 0 lowercases tokens and bit 13
  // picks the thorough rules.
  const Options options = input.take<uint16_t>();
  const std::string_view page = input.rest();

  html_parser parser(options[13] ? &thoroughRules() : &plainRules, false,
                     options[14] ? "p,td,br" : nullptr);
  parser.c_html_parser(page.data(), page.size(), options[15]);
  parser.html_charset();
  parser.get_attr_values("href");

  tokenize(parser.detagged_text(), options);
  // Comes last, as it resets the parser whose text the tokeniser is given.
  checkNarrowInterest(parser, page);
  return 0;
}
