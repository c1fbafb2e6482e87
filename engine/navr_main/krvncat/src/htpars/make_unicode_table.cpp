// make_unicode_table unicode_data.txt OUTPUT
//
// Writes the source of aUnicodeTable from the Unicode 4.0 data beside this file. Models are trained
// on words as this table folds them, so it must not drift with the host's Unicode data: the build
// reads none of it, and every class but the letters is fixed here. Damaged data is refused with the
// line that shows the damage, and leaves no table behind.

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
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

// A fault in the data. The table would come out otherwise, so the whole run fails.
class DataError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

constexpr std::string_view kCategories[] = {
    "Lu", "Ll", "Lt", "Lm", "Lo", "Mn", "Mc", "Me", "Nd", "Nl", "No", "Pc", "Pd", "Ps", "Pe",
    "Pi", "Pf", "Po", "Sm", "Sc", "Sk", "So", "Zs", "Zl", "Zp", "Cc", "Cf", "Cs", "Co", "Cn"};

constexpr std::string_view kCompatibilityTags[] = {
    "<font>",   "<noBreak>", "<initial>",  "<medial>",   "<final>", "<isolated>",
    "<circle>", "<super>",   "<sub>",      "<vertical>", "<wide>",  "<narrow>",
    "<small>",  "<square>",  "<fraction>", "<compat>"};

bool isOneOf(std::string_view text, std::span<const std::string_view> list) {
  return std::find(list.begin(), list.end(), text) != list.end();
}

// Control characters as "\x1B", so that each shows and a NUL does not end the message.
std::string quoted(std::string_view text) {
  std::string result = "\"";
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte != 0x7F) {
      result += c;
      continue;
    }
    char escape[8];
    std::snprintf(escape, sizeof escape, "\\x%02X", byte);
    result += escape;
  }
  return result + '"';
}

std::string hex(char32_t code) {
  char text[16];
  std::snprintf(text, sizeof text, "%04X", static_cast<unsigned>(code));
  return text;
}

// Four or more hexadecimal digits naming a character of the table.
char32_t parseCode(std::string_view digits) {
  uint32_t code = 0;
  const char* const end = digits.data() + digits.size();
  const auto [stop, error] = std::from_chars(digits.data(), end, code, 16);
  if (digits.size() < 4 || stop != end ||
      (error != std::errc() && error != std::errc::result_out_of_range))
    throw DataError("bad code point " + quoted(digits));
  if (error != std::errc() || code >= kCharCount)
    throw DataError("code point " + std::string(digits) + " is above FFFF");
  return code;
}

struct Range {
  char32_t first;
  char32_t last;
};

// "0041" or "0041..005A".
Range parseRange(std::string_view text) {
  const size_t dots = text.find("..");
  if (dots == text.npos) {
    const char32_t code = parseCode(text);
    return {code, code};
  }
  const Range range{parseCode(text.substr(0, dots)), parseCode(text.substr(dots + 2))};
  if (range.first > range.last)
    throw DataError("reversed range " + std::string(text));
  return range;
}

// Items separated by single spaces.
std::vector<std::string_view> splitWords(std::string_view text) {
  std::vector<std::string_view> words;
  for (size_t start = 0, end = 0; end != text.npos; start = end + 1) {
    end = text.find(' ', start);
    words.push_back(text.substr(start, end - start));
  }
  return words;
}

// One line of the data: first..last; category; decomposition; lower case; "excluded" or nothing.
struct Record {
  Range codes{};
  std::string category;
  std::u32string decomposition;
  bool isCompatibility = false;  // The decomposition began with a tag such as "<compat>".
  char32_t lowerCase = 0;
  bool isExcluded = false;
  int line = 0;
};

Record parseRecord(std::string_view data) {
  std::vector<std::string_view> fields;
  for (size_t start = 0, end = 0; end != data.npos; start = end + 1) {
    end = data.find(';', start);
    fields.push_back(data.substr(start, end - start));
  }
  if (fields.size() != 5)
    throw DataError("expected 5 fields separated by \";\", found " + std::to_string(fields.size()));

  Record record;
  record.codes = parseRange(fields[0]);
  if (!isOneOf(fields[1], kCategories))
    throw DataError("unknown general category " + quoted(fields[1]));
  record.category = fields[1];
  if (!fields[2].empty()) {
    std::vector<std::string_view> pieces = splitWords(fields[2]);
    record.isCompatibility = pieces[0].starts_with('<');
    if (record.isCompatibility && !isOneOf(pieces[0], kCompatibilityTags))
      throw DataError("unknown decomposition tag " + quoted(pieces[0]));
    if (record.isCompatibility)
      pieces.erase(pieces.begin());
    if (pieces.empty())
      throw DataError("decomposition without code points");
    for (const std::string_view piece : pieces)
      record.decomposition += parseCode(piece);
  }
  if (!fields[3].empty())
    record.lowerCase = parseCode(fields[3]);
  if (!fields[4].empty() && fields[4] != "excluded")
    throw DataError("unknown value " + quoted(fields[4]) + " in the last field");
  record.isExcluded = !fields[4].empty();
  return record;
}

// The lines of a data file that are not comments, checked and in ascending order of their codes.
std::vector<Record> readRecords(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file)
    throw DataError("cannot read " + path);
  std::vector<Record> records;
  std::string line;
  for (int number = 1; std::getline(file, line); ++number) {
    try {
      // A carriage return would stay in the last field, and the exclusions would be lost.
      if (line.find('\r') != line.npos)
        throw DataError("carriage return in the line; the data must have LF line endings");
      const std::string_view data = std::string_view(line).substr(0, line.find('#'));
      if (data.empty())
        continue;
      Record record = parseRecord(data);
      record.line = number;
      if (!records.empty() && record.codes.first <= records.back().codes.last)
        throw DataError(hex(record.codes.first) + " is not above " +
                        hex(records.back().codes.last) + ", the last code of line " +
                        std::to_string(records.back().line));
      records.push_back(std::move(record));
    } catch (const DataError& error) {
      throw DataError(path + ':' + std::to_string(number) + ": " + error.what());
    }
  }
  if (file.bad())
    throw DataError("cannot read " + path);
  if (records.empty())
    throw DataError(path + ": no characters");
  return records;
}

// The codes of a list of ranges such as "0041 0061..007A".
std::u32string parseCodes(std::string_view list) {
  std::u32string codes;
  for (const std::string_view item : splitWords(list)) {
    const Range range = parseRange(item);
    for (char32_t code = range.first; code <= range.last; ++code)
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
  explicit Database(const std::string& path) {
    for (const Record& record : readRecords(path)) {
      for (char32_t code = record.codes.first; code <= record.codes.last; ++code)
        addCharacter(code, record);
    }
    for (const FixedClass& fixed : kFixedClasses) {
      for (const char32_t code : parseCodes(fixed.ranges))
        m_chars[code].charClass = fixed.charClass;
    }
    check(path);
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
    int line = 0;  // Of the data, where the character is listed.
  };

  void addCharacter(char32_t code, const Record& record) {
    Character& character = m_chars[code];
    character.line = record.line;
    if (record.category.starts_with('L') || record.category == "Pd" || record.category == "Pc")
      character.charClass = CharClass::kLetter;
    character.lowerCase = record.lowerCase;
    character.decomposition = record.decomposition;
    if (!record.decomposition.empty() && !record.isExcluded && !record.isCompatibility)
      m_compositions[record.decomposition] = code;
  }

  // What the folding needs of the data beyond what each line says of itself.
  void check(const std::string& path) const {
    std::vector<int> heights(kCharCount, -1);
    for (char32_t code = 0; code < kCharCount; ++code) {
      const Character& character = m_chars[code];
      const bool isVoiced = character.charClass == CharClass::kVoicedKatakana ||
                            character.charClass == CharClass::kSemiVoicedKatakana;
      if (isVoiced && character.decomposition.empty())
        throw DataError(path + ": U+" + hex(code) + ", a voiced katakana, has no decomposition");
      if (decompositionHeight(code, heights) > kMaxDecompositionHeight)
        throw DataError(path + ':' + std::to_string(character.line) + ": the decomposition of U+" +
                        hex(code) + " does not end");
    }
  }

  // Unicode nests decompositions a few levels deep; more is a cycle in the data.
  static constexpr int kMaxDecompositionHeight = 8;

  // How many levels of decomposition lie below `code`; more than the most for a cycle.
  int decompositionHeight(char32_t code, std::vector<int>& heights, int depth = 0) const {
    constexpr int kTooHigh = kMaxDecompositionHeight + 1;
    constexpr int kInProgress = -2;
    if (depth > kMaxDecompositionHeight || heights[code] == kInProgress)
      return kTooHigh;
    if (heights[code] < 0) {
      heights[code] = kInProgress;
      int height = 0;
      for (const char32_t piece : m_chars[code].decomposition)
        height = std::max(height, 1 + decompositionHeight(piece, heights, depth + 1));
      heights[code] = std::min(height, kTooHigh);
    }
    return heights[code];
  }

  std::u32string decompose(char32_t code) const {
    if (m_chars[code].decomposition.empty())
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

void writeTable(const Database& database, const std::string& path) {
  std::ofstream out(path, std::ios::binary);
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
  out << "};\n";
  out.close();
  if (!out)
    throw std::runtime_error("cannot write " + path);
}

}  // namespace

// The table appears whole under its name or not at all, so that a build never goes on with a table
// made from other data, nor with part of one.
int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "make_unicode_table: expected the Unicode data and the output\n");
    return EXIT_FAILURE;
  }
  const std::string output = argv[2];
  const std::string partial = output + ".part";
  try {
    const Database database(argv[1]);
    writeTable(database, partial);
    std::filesystem::rename(partial, output);
    return EXIT_SUCCESS;
  } catch (const std::exception& error) {
    std::remove(partial.c_str());
    std::remove(output.c_str());
    std::fprintf(stderr, "make_unicode_table: %s\n", error.what());
    return EXIT_FAILURE;
  }
}
