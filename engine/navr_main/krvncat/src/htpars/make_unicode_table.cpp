// make_unicode_table unicode_data.txt OUTPUT
//
// Writes the source of aUnicodeTable from the Unicode 4.0 data beside this file. Models are trained
// on words as this table folds them, so it must not drift with the host's Unicode data: the build
// reads none of it, and every class but the letters is fixed here.

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "unicode_table.h"
#include "utf8.h"

using htpars::CharClass;
using htpars::kCharCount;

namespace {

struct FixedClass {
  CharClass charClass;
  const char* ranges;
};

constexpr FixedClass kFixedClasses[] = {
    {CharClass::kSpace,
     "0009..000B 000D 001C..0020 0085 00A0 1680 180E 2000..200B 2029 202F 205F 3000"},
    {CharClass::kDigit,
     "0030..0039 00B2..00B3 00B9 00BC..00BE 0660..0669 06F0..06F9 0966..096F 09E6..09EF "
     "09F4..09F9 0A66..0A6F 0AE6..0AEF 0B66..0B6F 0BE7..0BF2 0C66..0C6F 0CE6..0CEF 0D66..0D6F "
     "0E50..0E59 0ED0..0ED9 0F20..0F33 1040..1049 1369..137C 16EE..16F0 17E0..17E9 17F0..17F9 "
     "1810..1819 1946..194F 2070 2074..2079 2080..2089 2153..2183 2460..249B 24EA..24FF "
     "2776..2793 3007 3021..3029 3038..303A 3192..3195 3220..3229 3251..325F 3280..3289 "
     "32B1..32BF FF10..FF19"},
    {CharClass::kLetter, "1885..1886 24B6..24E9"},
    {CharClass::kCurrency,
     "0024 00A2..00A5 09F2..09F3 0AF1 0BF9 0E3F 17DB 20A0..20B1 FDFC FE69 FF04 FFE0..FFE1 "
     "FFE5..FFE6"},
    {CharClass::kApostrophe, "0027 FF07"},
    {CharClass::kKatakana,
     "3099..309C 30A0..30AB 30AD 30AF 30B1 30B3 30B5 30B7 30B9 30BB 30BD 30BF 30C1 30C3..30C4 "
     "30C6 30C8 30CA..30CF 30D2 30D5 30D8 30DB 30DE..30F3 30F5..30F6 30FC..30FD 30FF 31F0..31FF "
     "32D0..32FE FF66..FF9F"},
    {CharClass::kVoicedKatakana,
     "30AC 30AE 30B0 30B2 30B4 30B6 30B8 30BA 30BC 30BE 30C0 30C2 30C5 30C7 30C9 30D0 30D3 30D6 "
     "30D9 30DC 30F4 30F7..30FA 30FE"},
    {CharClass::kSemiVoicedKatakana, "30D1 30D4 30D7 30DA 30DD"},
    {CharClass::kHiragana, "3041..3096 309D..309F"},
    {CharClass::kIdeograph, "2E80..2E99 2E9B..2EF3 3400..4DB5 4E00..9FA5 F900..FA2D FA30..FA6A"},
    {CharClass::kInvertedMark, "00A1 00BF"},
    // Connector punctuation in Unicode 4.0 that no later version keeps as such: no letters here.
    {CharClass::kOther, "30FB FF65"},
};

using Fields = std::vector<std::string>;

// The lines of a database file, without their comments, cut at the semicolons.
std::vector<Fields> readRecords(const char* path) {
  std::ifstream file(path);
  std::vector<Fields> records;
  for (std::string line; std::getline(file, line);) {
    const std::string data = line.substr(0, line.find('#'));
    Fields fields;
    for (size_t start = 0, end = 0; end != std::string::npos; start = end + 1) {
      end = data.find(';', start);
      fields.push_back(data.substr(start, end - start));
    }
    if (fields.size() >= 2)
      records.push_back(std::move(fields));
  }
  if (records.empty())
    throw std::runtime_error(std::string("cannot read ") + path);
  return records;
}

char32_t parseCode(const std::string& hex) {
  return std::stoul(hex, nullptr, 16);
}

// The codes of a list such as "0041 0061..007A". A tag such as "<compat>" is passed over.
std::u32string parseCodes(const std::string& list) {
  std::u32string codes;
  std::istringstream items(list);
  for (std::string item; items >> item;) {
    if (item.starts_with('<'))
      continue;
    const char32_t last = parseCode(item.substr(item.rfind('.') + 1));
    for (char32_t code = parseCode(item); code <= last; ++code)
      codes += code;
  }
  return codes;
}

std::string toUtf8(const std::u32string& codes) {
  std::string bytes;
  for (const char32_t code : codes)
    bytes += utf8::Sequence(code).view();
  return bytes;
}

class Database {
 public:
  explicit Database(const char* path) {
    for (const Fields& record : readRecords(path)) {
      for (const char32_t code : parseCodes(record.at(0))) {
        if (code < kCharCount)
          addCharacter(code, record.at(1), record.at(2), record.at(3), record.at(4) == "excluded");
      }
    }
    for (const FixedClass& fixed : kFixedClasses) {
      for (const char32_t code : parseCodes(fixed.ranges))
        m_chars[code].charClass = fixed.charClass;
    }
  }

  CharClass classOf(char32_t code) const { return m_chars[code].charClass; }

  std::string fold(char32_t code) const {
    if (code < 0x20)
      return "";
    if (code == U'¡')
      return toUtf8(U"¿");
    // The scanner adds the sound mark by itself.
    if (classOf(code) == CharClass::kVoicedKatakana ||
        classOf(code) == CharClass::kSemiVoicedKatakana)
      return toUtf8({m_chars[code].decomposition.at(0)});

    // A character whose ordinary form is too long for the table keeps its own.
    const std::u32string lower = toLower({code});
    const std::string ordinary = toUtf8(toLower(compose(decompose(lower[0]))));
    return ordinary.size() <= htpars::kMaxFoldedSize ? ordinary : toUtf8(lower);
  }

 private:
  struct Character {
    CharClass charClass = CharClass::kOther;
    char32_t lowerCase = 0;
    std::u32string decomposition;
  };

  void addCharacter(char32_t code, const std::string& category, const std::string& decomposition,
                    const std::string& lowerCase, bool isExcluded) {
    Character& character = m_chars[code];
    if (category.starts_with('L') || category == "Pd" || category == "Pc")
      character.charClass = CharClass::kLetter;
    if (!lowerCase.empty())
      character.lowerCase = parseCode(lowerCase);
    if (decomposition.empty())
      return;
    character.decomposition = parseCodes(decomposition);
    if (!isExcluded && !decomposition.starts_with('<'))
      m_compositions[character.decomposition] = code;
  }

  std::u32string decompose(char32_t code) const {
    if (code >= kCharCount || m_chars[code].decomposition.empty())
      return {code};
    std::u32string pieces;
    for (const char32_t piece : m_chars[code].decomposition)
      pieces += decompose(piece);
    return pieces;
  }

  // The marks of a single character are in canonical order already, so neighbours are all that
  // can compose.
  std::u32string compose(std::u32string codes) const {
    for (size_t i = 0; i + 1 < codes.size();) {
      if (const char32_t composite = composePair(codes[i], codes[i + 1]))
        codes.replace(i, 2, 1, composite);
      else
        ++i;
    }
    return codes;
  }

  char32_t composePair(char32_t first, char32_t second) const {
    // The database does not list Hangul syllables: a leading consonant and a vowel make one.
    if (first >= 0x1100 && first <= 0x1112 && second >= 0x1161 && second <= 0x1175)
      return 0xAC00 + ((first - 0x1100) * 21 + (second - 0x1161)) * 28;
    const auto found = m_compositions.find({first, second});
    return found == m_compositions.end() ? 0 : found->second;
  }

  std::u32string toLower(std::u32string codes) const {
    for (char32_t& code : codes) {
      if (code < kCharCount && m_chars[code].lowerCase != 0)
        code = m_chars[code].lowerCase;
    }
    return codes;
  }

  std::vector<Character> m_chars{kCharCount};
  std::map<std::u32string, char32_t> m_compositions;
};

void writeTable(const Database& database, const char* path) {
  std::ofstream out(path);
  out << "// Generated by make_unicode_table.\n#include \"unicode_table.h\"\n\n"
      << "using C = htpars::CharClass;\n\n"
      << "const htpars::UnicodeChar aUnicodeTable[htpars::kCharCount] = {\n";
  for (char32_t code = 0; code < kCharCount; ++code) {
    const std::string folded = database.fold(code);
    out << std::dec << "{C{" << static_cast<int>(database.classOf(code)) << "}, " << folded.size()
        << ", \"" << std::hex;
    for (const unsigned char byte : folded)
      out << "\\x" << static_cast<int>(byte);
    out << "\"},\n";
  }
  if (!(out << "};\n" << std::flush))
    throw std::runtime_error(std::string("cannot write ") + path);
}

}  // namespace

int main(int argc, char** argv) {
  try {
    if (argc != 3)
      throw std::runtime_error("expected the Unicode data and the output");
    writeTable(Database(argv[1]), argv[2]);
    return EXIT_SUCCESS;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "make_unicode_table: %s\n", error.what());
    return EXIT_FAILURE;
  }
}
