#include "base64.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>
#include <string_view>

#include "base64_digits.h"
#include "c_text.h"

namespace {

std::string encode(std::string_view data) {
  std::string text(base64::encodedLength(data.size()), '\0');
  base64::encode(data, text.data());
  return text;
}

// `out` may be `text`. Returns the number of bytes, which is at most that of the characters.
size_t decodeInto(const char* text, char* out) {
  size_t length = 0;
  uint32_t bits = 0;
  int count = 0;
  for (; *text && *text != base64::kPad; ++text) {
    const int value = base64::digitValue(*text);
    if (value < 0)
      continue;
    bits = bits << 6 | value;
    count += 6;
    if (count >= 8) {
      count -= 8;
      out[length++] = static_cast<char>(bits >> count);
    }
  }
  return length;
}

std::string decode(std::string text) {
  text.resize(decodeInto(text.c_str(), text.data()));
  return text;
}

}  // namespace

std::string ToBase64(const std::string& data) {
  return encode(data);
}

std::string FromBase64(const std::string& text) {
  const std::string data = decode(text);
  return data.substr(0, data.find('\0'));
}

char* Base64Decode(const char* text, unsigned int* outLength) {
  constexpr size_t kSpareBytes = 3;
  text = primitives::orEmpty(text);
  char* bytes = new (std::nothrow) char[std::strlen(text) + kSpareBytes]();
  const size_t length = bytes ? decodeInto(text, bytes) : 0;
  if (outLength)
    *outLength = length;
  return bytes;
}

int ToB64Enc(const char* data, int length, char* out, int outSize) {
  primitives::copyText(encode(std::string_view(data, std::max(length, 0))), out, outSize);
  return 0;
}

unsigned int ToB64Dec(const char* text, unsigned char* out, unsigned int outSize) {
  const std::string data = decode(primitives::orEmpty(text));
  std::fill_n(out, outSize, 0);
  std::copy_n(data.data(), std::min<size_t>(data.size(), outSize), out);
  return data.size();
}

void Base64DecodeString(char* text) {
  if (text)
    text[decodeInto(text, text)] = '\0';
}
