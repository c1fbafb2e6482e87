/*
 * Finds the language that a charset name implies by searching a fixed table. Names are compared
 * exactly, so the caller must pass them in lower case, and each is listed with a hyphen and with
 * an underscore.
 */
#include "stated_charset.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace {

struct StatedCharsets {
  const char* language;
  // A row with fewer than four names is filled up with empty ones.
  std::array<std::string_view, 4> names;
};

constexpr StatedCharsets kStatedCharsets[] = {
    {"arabic", {"iso-8859-6", "iso-8859_6", "windows-1256", "windows_1256"}},
    {"central_european_lang", {"iso-8859-16", "iso-8859_16", "windows-1250", "windows_1250"}},
    {"greek", {"iso-8859-7", "iso-8859_7", "windows-1253", "windows_1253"}},
    {"hebrew", {"iso-8859-8", "iso-8859_8", "windows-1255", "windows_1255"}},
    {"polish", {"iso-8859-13", "iso-8859_13", "windows-1257", "windows_1257"}},
    {"thai", {"iso-8859-11", "iso-8859_11", "tis-620", "tis_620"}},
    {"turkish", {"iso-8859-9", "iso-8859_9", "windows-1254", "windows_1254"}},
    {"vietnamese", {"windows-1258", "windows_1258"}},
};

}  // namespace

bool supportedCharset(const char* charset, const char** language) {
  // Without this test an empty charset would match the empty names in the "vietnamese" row.
  if (*charset == '\0')
    return false;

  for (const StatedCharsets& entry : kStatedCharsets) {
    if (std::find(entry.names.begin(), entry.names.end(), charset) != entry.names.end()) {
      *language = entry.language;
      return true;
    }
  }
  return false;
}
