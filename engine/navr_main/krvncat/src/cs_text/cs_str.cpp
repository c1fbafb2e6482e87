/*
 * Copies, searches, counts, splits and replaces in caller-owned memory, for terminated strings and
 * for ranges given by pointer and length. Ranges become string views through viewOf, the standard
 * view searches do the work, and pointerTo turns the position found back into a pointer, or null
 * for no match. Nearly all text that is written goes through copyText with the room that is left,
 * which append and the writer in CS_STR_replace work out first. The two list tests share one
 * template and differ only in how they compare.
 */
#include "cs_str.h"

#include <algorithm>
#include <cstdarg>
#include <cstring>
#include <functional>
#include <string_view>

#include "ascii.h"
#include "c_locale.h"
#include "c_text.h"
#include "utf8.h"

namespace {

using primitives::copyText;
using primitives::orEmpty;
using std::string_view;

constexpr char kLogModule[] = "str";
constexpr size_t kNowhere = string_view::npos;

// A negative length gives an empty view here, where string_view would take it as a huge unsigned
// size.
string_view viewOf(const char* text, int length) {
  return text && length > 0 ? string_view(text, length) : string_view();
}

// A null `text` has an empty view, in which no character is found, so no offset is added to a null
// pointer.
const char* pointerTo(const char* text, size_t position) {
  return position == kNowhere ? nullptr : text + position;
}

// The room left includes the terminator: with "ab" in a `dst` of size 4, `used` is 2 and 2 bytes
// are left, enough for one more character. strnlen stops at `size`, so an unterminated `dst` is
// not read past its end and leaves a room of 0.
void append(char* dst, string_view text, int size) {
  const int used = static_cast<int>(strnlen(dst, size));
  copyText(text, dst + used, size - used);
}

// Each round compares the text before the first separator, then drops it and the run of separators
// after it. With separators ", " the list "a, b" gives "a", then "b". A leading separator only
// makes an empty first item. Without a further separator the item is the whole rest, and the list
// is then empty, which ends the loop.
template <class Equal>
bool isInList(string_view word, string_view list, string_view separators, Equal equal) {
  while (!word.empty() && !list.empty()) {
    const string_view item = list.substr(0, list.find_first_of(separators));
    if (equal(item, word))
      return true;
    list = ascii::trimLeft(list.substr(item.size()), separators);
  }
  return false;
}

}  // namespace

int CS_STR_copy(char* dst, const char* src, int size) {
  if (!dst || !src)
    return CS_FAIL("NULL args");
  // Looks at no more than `size` - 1 bytes of `src`, so a longer source needs no terminator. A
  // size of 0 or less writes nothing and still succeeds.
  if (size > 0)
    copyText({src, strnlen(src, size - 1)}, dst, size);
  return CS_TEXT_OK;
}

int CS_STR_cat(char* dst, const char* src, int size) {
  if (!dst || !src)
    return CS_FAIL("NULL args");
  // Unlike in CS_STR_copy, `src` is measured to its end here, so it must be terminated whatever
  // the size.
  if (size > 0)
    append(dst, src, size);
  return CS_TEXT_OK;
}

int CS_STR_copyText(char* dst, const char* src, int length, int size) {
  if (!dst || !src || length < 0 || size <= 0)
    return CS_FAIL("NULL or invalid args");
  copyText(viewOf(src, length), dst, size);
  return CS_TEXT_OK;
}

int CS_STR_catText(char* dst, const char* src, int length, int size) {
  if (!dst || !src || length < 0 || size <= 0)
    return CS_FAIL("NULL or invalid args");
  append(dst, viewOf(src, length), size);
  return CS_TEXT_OK;
}

int CS_STR_snprintf(char* dst, int size, const char* format, ...) {
  if (!dst || !format || size <= 0)
    return 0;

  const primitives::ScopedCLocale locale;
  va_list arguments;
  va_start(arguments, format);
  const int wanted = vsnprintf(dst, size, format, arguments);
  va_end(arguments);

  // vsnprintf returns the length of the untruncated text, or a negative number on failure. With a
  // size of 8, a wanted 12 becomes 7, the characters really stored, and -1 becomes 0. The
  // terminator written next makes `dst` an empty string in the failed case.
  const int stored = std::clamp(wanted, 0, size - 1);
  dst[stored] = '\0';
  return stored;
}

int CS_STR_chop(char* string) {
  // A null string counts as empty, so it has no final LF and is never written to. "ab\r\n" is cut
  // at index 2 and "ab\n" too; a CR without an LF stays.
  const string_view line = orEmpty(string);
  if (line.ends_with('\n'))
    string[line.size() - (line.ends_with("\r\n") ? 2 : 1)] = '\0';
  return CS_TEXT_OK;
}

int CS_STR_removeHTSpace(char* string) {
  if (!string)
    return CS_FAIL("NULL args");
  const string_view kept = ascii::trim(string, " \t\r\n");
  // `kept` lies inside `string`, so source and destination overlap when blanks are removed from
  // the head. copyText must go on allowing that.
  copyText(kept, string, kept.size() + 1);
  return CS_TEXT_OK;
}

int CS_STR_countChar(const char* string, char c) {
  // The terminator counts as a character of the string.
  return string ? std::count(string, string + strlen(string) + 1, c) : 0;
}

int CS_STR_countCharInText(const char* text, int length, char c) {
  const string_view bytes = viewOf(text, length);
  return std::count(bytes.begin(), bytes.end(), c);
}

// A `from` of NUL makes an empty list, so nothing is replaced and the count is 0.
int CS_STR_replaceChar(char* string, char from, char to) {
  const char list[] = {from, '\0'};
  return CS_STR_replaceCharList(string, list, to);
}

int CS_STR_replaceCharList(char* string, const char* list, char to) {
  if (!string || !list)
    return 0;

  int count = 0;
  // The search goes on behind the replaced character, so a `to` that is itself in the list is not
  // found again. With a `to` of NUL it passes the new terminator and still reaches the rest of the
  // original string.
  for (char* hit = strpbrk(string, list); hit; hit = strpbrk(hit + 1, list)) {
    *hit = to;
    ++count;
  }
  return count;
}

int CS_STR_replace(const char* src, const char* search, const char* replacement, char* dst,
                   int size) {
  if (!src || !search || !replacement || !dst || size <= 0)
    return CS_FAIL("NULL or invalid args");

  // Stores as much of a piece as fits and moves `dst` and `size` along. As `count` is at most
  // `size` - 1, `size` never falls below 1, and the terminator keeps its place. Replacing "-" by
  // "++" in "a-b-c" with a size of 6 stores "a++b+"; later pieces then add nothing.
  const auto write = [&](string_view piece) {
    const int count = static_cast<int>(std::min<size_t>(piece.size(), size - 1));
    dst = copyText(piece, dst, size) + count;
    size -= count;
  };
  // An empty `search` would match at once without moving `src`, and the loop would not end; it
  // counts as not found, and `src` is copied unchanged. `src` is still read after `dst` has been
  // written, so the two must not overlap.
  while (const char* hit = *search ? strstr(src, search) : nullptr) {
    write({src, hit});
    write(replacement);
    src = hit + strlen(search);
  }
  write(src);
  return CS_TEXT_OK;
}

const char* CS_STR_findText(const char* text, int length, const char* pattern, int patternLength) {
  if (!text || !pattern || length < 0 || patternLength < 0)
    return nullptr;
  // An empty pattern matches at the start, so the result is `text` itself.
  return static_cast<const char*>(memmem(text, length, pattern, patternLength));
}

const char* CS_STR_findText_Back(const char* text, int length, const char* pattern,
                                 int patternLength) {
  if (!text || !pattern || length < 0 || patternLength < 0)
    return nullptr;
  // An empty pattern matches behind the last character, so the result is `text + length`, which
  // must not be read.
  return pointerTo(text, viewOf(text, length).rfind(viewOf(pattern, patternLength)));
}

const char* CS_STR_findInCaseText(const char* text, int length, const char* pattern,
                                  int patternLength) {
  if (!text || !pattern || length < 0 || patternLength < 0)
    return nullptr;
  // For a length of 5 and a pattern of 3 the starts tried are 0, 1 and 2. A pattern longer than
  // the text makes the limit negative, and the loop does not run.
  for (int i = 0; i <= length - patternLength; ++i) {
    if (ascii::equalsIgnoreCase(viewOf(text + i, patternLength), viewOf(pattern, patternLength)))
      return text + i;
  }
  return nullptr;
}

const char* CS_STR_findCharInText(const char* text, int length, char c) {
  return pointerTo(text, viewOf(text, length).find(c));
}

const char* CS_STR_findCharInText_Rev(const char* text, int length, char c) {
  return pointerTo(text, viewOf(text, length).rfind(c));
}

const char* CS_STR_passInCharList(const char* text, int length, const char* set) {
  // A null set is handled apart: taken as an empty one, it would make the first character the
  // answer, since no character is in an empty set. For the two functions below an empty set finds
  // nothing, so there null can stand for it.
  return set ? pointerTo(text, viewOf(text, length).find_first_not_of(set)) : nullptr;
}

const char* CS_STR_stopInCharList(const char* text, int length, const char* set) {
  return pointerTo(text, viewOf(text, length).find_first_of(orEmpty(set)));
}

const char* CS_STR_stopInCharList_Rev(const char* text, int length, const char* set) {
  return pointerTo(text, viewOf(text, length).find_last_of(orEmpty(set)));
}

int CS_STR_isInList(const char* word, const char* list, const char* separators) {
  // With empty `separators` the whole list is a single item.
  return separators && isInList(orEmpty(word), orEmpty(list), separators, std::equal_to<>());
}

int CS_STR_isInCaseList(const char* word, const char* list, const char* separators) {
  return separators && isInList(orEmpty(word), orEmpty(list), separators, ascii::equalsIgnoreCase);
}

// `*value` points into `text` and is not terminated, hence the separate length. In "a=1&bc=22"
// with separator '&', the name "bc" gives "22" and 2, while "b" finds nothing, because '=' must
// follow the name directly.
int CS_STR_getValueByName(const char* text, char separator, const char* name, const char** value,
                          int* length) {
  if (!text || !name || !value || !length)
    return CS_FAIL("NULL args");

  const size_t nameLength = strlen(name);
  for (string_view rest = text; !rest.empty();) {
    const string_view item = ascii::takeUntil(rest, separator);
    if (item.starts_with(name) && item.substr(nameLength).starts_with('=')) {
      *value = item.data() + nameLength + 1;
      *length = static_cast<int>(item.size() - nameLength - 1);
      return CS_TEXT_OK;
    }
  }
  // Here `*value` and `*length` are left as they were.
  return CS_TEXT_E_FAILED;
}

int CS_STR_splitLine(char* line, char separator, char** values, int capacity, int* count) {
  if (!line || !values || !count)
    return CS_FAIL("NULL args");

  const char separators[] = {separator, '\0'};
  *count = 0;
  // strsep gives empty fields too: "a,,b" is "a", "" and "b". The loop runs on when `values` is
  // full, so the fields beyond `capacity` are cut in the line but not stored.
  while (char* field = strsep(&line, separators)) {
    if (*count < capacity)
      values[(*count)++] = field;
  }
  return CS_TEXT_OK;
}

int CS_STR_findKeyInLine(const char* line, int number, char separator, const char** start,
                         const char** end) {
  if (!line || !start || !end)
    return CS_FAIL("NULL args");

  const char* field = line;
  // For a number below 1 the search is for the terminator, which makes the field the whole line.
  const char* fieldEnd = strchrnul(field, number > 0 ? separator : '\0');
  for (int i = 1; i < number; ++i) {
    // The line has ended with fields still to go; stepping over fieldEnd would leave the string.
    // In "a;b", field 2 is "b" and field 3 fails, with `*start` and `*end` not set.
    if (!*fieldEnd)
      return CS_FAIL("unable to parse: %s", line);
    field = fieldEnd + 1;
    fieldEnd = strchrnul(field, separator);
  }
  *start = field;
  *end = fieldEnd;
  return CS_TEXT_OK;
}

int CS_STR_isUTF8(const char* text, int length, int* sequenceLength) {
  const int found = utf8::multiByteLength(viewOf(text, length));
  // On a result of 0 `*sequenceLength` keeps its old value.
  if (found != 0 && sequenceLength)
    *sequenceLength = found;
  return found != 0;
}
