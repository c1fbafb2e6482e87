// The charset converter of the example host, the tests and the benchmark.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace example {

// An ENCODING_CONV_FUNC over ICU, for any number of threads; it needs no user data. Invalid input
// is substituted, not refused, and "UTF-16" is written little-endian without a byte-order mark.
int convertWithIcu(const char* sourceCharset, const char* targetCharset, const char* input,
                   uint32_t inputLength, char* output, uint32_t* outputLength,
                   void* userData) noexcept;

// UTF-8 text in another charset. Throws std::runtime_error when ICU does not know the charset.
std::string encode(std::string_view utf8, const char* charset);

}  // namespace example
