// Pages made to drive a parser into deep recursion or quadratic time, for the tests and the
// benchmark. A page is one of the openings followed by one of the bodies:
//
//   for (const PageOpening& opening : kPageOpenings)
//     for (const HostilePage& kind : kHostilePages)
//       classify(hostilePage(opening, kind, 1 << 20));
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace test {
namespace hostile {

// Exactly `size` bytes: the head, then piece 0, piece 1 and so on, then the tail.
template <class Piece>
std::string fill(size_t size, std::string_view head, Piece piece, std::string_view tail = {}) {
  std::string page(head);
  for (uint32_t number = 0; page.size() < size; ++number)
    page += piece(number);
  page.resize(size);
  return size < tail.size() ? page : page.replace(size - tail.size(), tail.size(), tail);
}

inline std::string repeat(size_t size, std::string_view head, std::string_view piece) {
  return fill(size, head, [&](uint32_t) { return piece; });
}

// "aaaaa", "aaaab" and so on. Letters only, since the tokenisers mask digits.
inline std::string word(uint32_t number) {
  std::string letters(5, 'a');
  for (size_t i = letters.size(); i-- > 0; number /= 26)
    letters[i] += number % 26;
  return letters;
}

// The finaliser of MurmurHash3.
inline uint32_t scramble(uint32_t number) {
  number = (number ^ number >> 16) * 0x85EBCA6B;
  number = (number ^ number >> 13) * 0xC2B2AE35;
  return number ^ number >> 16;
}

inline std::string sortedWords(size_t size) {
  return fill(size, "<p>", [](uint32_t n) { return word(n) + ' '; });
}

inline std::string sortedAttributeNames(size_t size) {
  return fill(size, "", [](uint32_t n) { return "<img " + word(n) + "=alt>"; });
}

inline std::string sortedAttributeValues(size_t size) {
  return fill(size, "", [](uint32_t n) { return "<img alt=" + word(n) + '>'; });
}

inline std::string attributesOfOneTag(size_t size) {
  const auto attribute = [](uint32_t n) { return ' ' + word(n) + "=x alt=" + word(n); };
  return fill(size, "<img", attribute, ">");
}

inline std::string sortedKeywords(size_t size) {
  const auto keyword = [](uint32_t n) { return word(n) + ", "; };
  return fill(size, "<meta name=\"keywords\" content=\"", keyword, "\">");
}

inline std::string sortedKeywordTags(size_t size) {
  return fill(size, "", [](uint32_t n) { return "<meta name=keywords content=" + word(n) + '>'; });
}

// Ideographs from U+4E00 to U+8FFF in UTF-8, in no order, so that few n-grams repeat.
inline std::string cjkRun(size_t size) {
  return fill(size, "<p>", [](uint32_t n) {
    const uint32_t point = 0x4E00 + scramble(n) % 0x4200;
    return std::string{static_cast<char>(0xE0 | point >> 12),
                       static_cast<char>(0x80 | (point >> 6 & 0x3F)),
                       static_cast<char>(0x80 | (point & 0x3F))};
  });
}

inline std::string randomBytes(size_t size) {
  return fill(size, "", [](uint32_t n) { return static_cast<char>(scramble(n + 1)); });
}

// Language detection stops at the first NUL, so it would see little of the bytes above.
inline std::string randomBytesWithoutNul(size_t size) {
  return fill(size, "", [](uint32_t n) { return static_cast<char>(1 + scramble(n) % 255); });
}

}  // namespace hostile

struct HostilePage {
  const char* name;
  std::string (*make)(size_t size);  // Exactly that many bytes, the same every time.
};

inline constexpr HostilePage kHostilePages[] = {
    {"sorted_words", hostile::sortedWords},
    {"sorted_attribute_names", hostile::sortedAttributeNames},
    {"sorted_attribute_values", hostile::sortedAttributeValues},
    {"attributes_of_one_tag", hostile::attributesOfOneTag},
    {"sorted_keywords", hostile::sortedKeywords},
    {"sorted_keyword_tags", hostile::sortedKeywordTags},
    {"unclosed_elements", [](size_t size) { return hostile::repeat(size, "", "<div><a><b>"); }},
    {"unclosed_tags", [](size_t size) { return hostile::repeat(size, "", "<a href=x "); }},
    {"unclosed_quotes", [](size_t size) { return hostile::repeat(size, "<a b='", "<i c=\"d>"); }},
    {"unclosed_comments", [](size_t size) { return hostile::repeat(size, "", "<!-- x >"); }},
    {"unclosed_scripts", [](size_t size) { return hostile::repeat(size, "", "<script></scrip"); }},
    {"only_brackets", [](size_t size) { return std::string(size, '<'); }},
    {"only_ampersands", [](size_t size) { return std::string(size, '&'); }},
    {"one_word", [](size_t size) { return std::string(size, 'w'); }},
    {"one_dotted_word", [](size_t size) { return hostile::repeat(size, "", "www."); }},
    {"one_cjk_run", hostile::cjkRun},
    {"nul_bytes", [](size_t size) { return std::string(size, '\0'); }},
    {"random_bytes", hostile::randomBytes},
    {"random_bytes_without_nul", hostile::randomBytesWithoutNul},
};

// The language decides which code reads the body. With none found, only language detection does; a
// European one adds the scoring of its words, and any other the HTML scanner and the segmenter.
struct PageOpening {
  const char* name;
  std::string_view text;
};

inline constexpr PageOpening kPageOpenings[] = {
    {"bare", ""},
    {"english",
     "<p>The weather this morning was bright, and they walked through the quiet town with their "
     "children while everyone else was still thinking about what should happen next. There was "
     "nothing that they wanted more than to be at home with the rest of the family, but the road "
     "was long and they had promised to visit an old friend who lived on the other side of the "
     "river.</p>"},
    {"japanese",
     "<p>今日は天気がとても良いので、子供たちは公園を通って学校へ行きました。"
     "両親は明日の予定について考えています。"
     "わたしたちはこの町に長く住んでいますが、まだ知らないことがたくさんあります。"
     "駅の近くには新しい店ができて、毎日多くの人が集まっているそうです。"
     "それでも夜になると、とても静かになります。</p>"},
};

inline std::string hostilePage(const PageOpening& opening, const HostilePage& kind, size_t size) {
  return std::string(opening.text) + kind.make(size - opening.text.size());
}

}  // namespace test
