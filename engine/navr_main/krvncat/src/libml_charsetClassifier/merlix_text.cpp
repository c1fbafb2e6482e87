/*
 * Reads files, recognises byte order marks, and splits UTF-16 text into tokens and numbers.
 * U16Tokens copies the bytes behind the mark into its own buffer and cuts it in place with
 * twobyte_strtok_r, so its tokens live as long as that buffer.
 */
#include "merlix_text.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <utility>

#include "number_text.h"
#include "owners.h"

using namespace std::string_view_literals;

namespace {

struct Signature {
  std::string_view bytes;
  bool littleEndian;
};

// The UTF-32 marks come first, since one of them begins like a UTF-16 mark.
constexpr Signature kSignatures[] = {
    {"\xFF\xFE\0\0"sv, true}, {"\0\0\xFE\xFF"sv, false}, {"\xEF\xBB\xBF"sv, false},
    {"\xFF\xFE"sv, true},     {"\xFE\xFF"sv, false},
};

// Dropping the zero bytes turns ASCII digits in UTF-16 into plain text: 31 00 32 00 becomes "12".
std::string nonZeroBytes(const char16_t* token) {
  std::string bytes(reinterpret_cast<const char*>(token), sizeof *token * u16_strlen(token));
  std::erase(bytes, '\0');
  return bytes;
}

// The first two bytes go unexamined. An odd last byte is padded with zero: 5 bytes behind the mark
// make 3 units.
std::u16string unitsAfterMark(std::string_view bytes) {
  bytes.remove_prefix(std::min(bytes.size(), sizeof(char16_t)));
  std::u16string units((bytes.size() + 1) / 2, u'\0');
  bytes.copy(reinterpret_cast<char*>(units.data()), bytes.size());
  return units;
}

}  // namespace

// Returns the mark's length in bytes, or 0 without one, and then leaves `littleEndian` as it was.
int GetEncodingSignature(const char* bytes, int length, int* littleEndian) {
  const std::string_view text(bytes, std::max(length, 0));
  for (const Signature& signature : kSignatures) {
    if (text.starts_with(signature.bytes)) {
      *littleEndian = signature.littleEndian;
      return static_cast<int>(signature.bytes.size());
    }
  }
  return 0;
}

// `destination` needs room for `limit` + 2 bytes, as the two NULs come on top. Ten bytes with a
// 3-byte mark and a limit of 5 copy 5 and write 7.
int ProcessContent(const char* source, char* destination, int length, int limit) {
  int littleEndian = 0;
  const int mark = GetEncodingSignature(source, length, &littleEndian);
  const int count = std::max(std::min(length - mark, limit), 0);
  std::memcpy(destination, source + mark, count);
  std::memset(destination + count, 0, 2);
  return count;
}

std::optional<std::string> GetTextFromFile(const char* path) {
  const primitives::FileOwner file(path ? std::fopen(path, "re") : nullptr);
  if (!file)
    return std::nullopt;

  std::string text;
  char block[4096];
  while (const size_t count = std::fread(block, 1, sizeof block, file.get()))
    text.append(block, count);
  // fread returns 0 both at the end and on an error; only ferror tells them apart.
  if (std::ferror(file.get()))
    return std::nullopt;
  return text;
}

int u16_strlen(const char16_t* text) {
  return static_cast<int>(std::char_traits<char16_t>::length(text));
}

int u16_atoi(const char16_t* token) {
  return primitives::parseInt32(nonZeroBytes(token)).value;
}

double u16_atof(const char16_t* token) {
  return primitives::parseDouble(nonZeroBytes(token)).value;
}

// A token counts only when a delimiter follows it; otherwise the result is null and `state` stays.
// Further delimiters are skipped and counted in `span`: "12 : 7" split at " :" yields "12" with a
// span of 4.
char16_t* twobyte_strtok_r(char16_t* text, std::string_view delimiters, char16_t** state,
                           int* span) {
  const auto isDelimiter = [delimiters](char16_t unit) {
    return std::any_of(delimiters.begin(), delimiters.end(),
                       [unit](unsigned char delimiter) { return unit == delimiter; });
  };

  char16_t* const token = text ? text : *state;
  char16_t* end = token;
  for (; !isDelimiter(*end); ++end) {
    if (*end == 0)
      return nullptr;
  }
  *end++ = 0;
  while (isDelimiter(*end))
    ++end;

  *state = end;
  *span = static_cast<int>(end - token) - 1;
  return token;
}

U16Tokens::U16Tokens(std::string_view bytes, std::string_view delimiters)
    : m_units(unitsAfterMark(bytes)), m_delimiters(delimiters), m_rest(m_units.data()) {}

const char16_t* U16Tokens::next() {
  int span = 0;
  return twobyte_strtok_r(nullptr, m_delimiters, &m_rest, &span);
}

bool U16Tokens::skip() {
  // A last token without a delimiter makes next() fail but still counts once: clearing its first
  // unit makes the following skip fail.
  return next() || std::exchange(*m_rest, u'\0') != 0;
}
