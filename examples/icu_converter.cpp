#include "icu_converter.h"

#include <unicode/ucnv.h>

#include <iterator>
#include <map>
#include <new>
#include <stdexcept>

namespace example {
namespace {

// Opening a converter costs more than most conversions, and each page asks for some twenty.
// Null for a charset that ICU does not know.
UConverter* converterFor(std::string_view charset) {
  thread_local std::map<std::string, icu::LocalUConverterPointer, std::less<>> converters;

  auto entry = converters.find(charset);
  if (entry == converters.end()) {
    entry = converters.try_emplace(std::string(charset)).first;
    UErrorCode status = U_ZERO_ERROR;
    entry->second.adoptInstead(ucnv_open(entry->first.c_str(), &status));
  }
  return entry->second.getAlias();
}

}  // namespace

int convertWithIcu(const char* sourceCharset, const char* targetCharset, const char* input,
                   uint32_t inputLength, char* output, uint32_t* outputLength,
                   void* /*userData*/) noexcept try {
  // ICU's plain "UTF-16" begins with a byte-order mark.
  const std::string_view target = targetCharset;
  UConverter* const to = converterFor(target == "UTF-16" ? "UTF-16LE" : target);
  UConverter* const from = converterFor(sourceCharset);
  if (!from || !to)
    return U_UNSUPPORTED_ERROR;

  // ICU substitutes for invalid input unless it is told otherwise.
  UChar pivot[1024];
  UChar* pivotRead = pivot;
  UChar* pivotWrite = pivot;
  char* written = output;
  UErrorCode status = U_ZERO_ERROR;
  ucnv_convertEx(to, from, &written, output + *outputLength, &input, input + inputLength, pivot,
                 &pivotRead, &pivotWrite, std::end(pivot), /*reset=*/true, /*flush=*/true, &status);
  if (U_FAILURE(status))
    return status;

  *outputLength = static_cast<uint32_t>(written - output);
  return 0;
} catch (const std::bad_alloc&) {
  return U_MEMORY_ALLOCATION_ERROR;
}

std::string encode(std::string_view utf8, const char* charset) {
  if (utf8.empty())
    return {};
  // Four bytes for a byte is the worst case, but for the escape sequences of stateful charsets.
  std::string encoded(4 * utf8.size() + 16, '\0');
  auto length = static_cast<uint32_t>(encoded.size());
  if (convertWithIcu("UTF-8", charset, utf8.data(), static_cast<uint32_t>(utf8.size()),
                     encoded.data(), &length, nullptr) != 0)
    throw std::runtime_error(std::string("cannot convert to ") + charset);
  encoded.resize(length);
  return encoded;
}

}  // namespace example
