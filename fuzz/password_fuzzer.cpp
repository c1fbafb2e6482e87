// "!CRYPT!" values and Base64. Input: a byte for the size of a buffer, then a text, which is
// decoded, and encoded and decoded again.
#include "base64.h"
#include "fuzz_input.h"
#include "password_format.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Input input(data, size);
  std::vector<unsigned char> buffer(1 + input.take<uint8_t>());
  const std::string text(input.takeUntil({"\0", 1}));

  DecryptStr(text);
  std::vector<char> inPlace = fuzz::isolated({text.c_str(), text.size() + 1});
  NewDecryptStr(inPlace.data(), std::min(buffer.size(), inPlace.size()));
  NewEncryptStr(text.c_str(), reinterpret_cast<char*>(buffer.data()), buffer.size());
  if (const std::string value = EncryptStr(text); !value.empty())
    REQUIRE(DecryptStr(value) == text);

  unsigned length = 0;
  delete[] Base64Decode(text.c_str(), &length);
  REQUIRE(ToB64Dec(text.c_str(), buffer.data(), buffer.size()) == length);
  REQUIRE(FromBase64(ToBase64(text)) == text);
  return 0;
}
