// The socket library's URL functions. Input: a byte for the size of a buffer, then the URL.
#include "QvSocketHelper.h"
#include "fuzz_input.h"

namespace {

void checkBothFormsAgree(const std::string& url, size_t bufferSize) {
  std::vector<char> buffer(bufferSize);
  const char* parts[5];
  unsigned short port = 0;
  QvSocketHelper::splitURL(url.c_str(), buffer.data(), buffer.size(), parts[0], parts[1], parts[2],
                           parts[3], port, parts[4]);

  std::string texts[5];
  unsigned short textPort = 0;
  // The string form gets only what fits in the buffer beside a terminator, so the check below
  // holds only if the buffer form cuts a long URL at the same place. A size of 1 leaves an empty
  // URL.
  QvSocketHelper::splitURL(url.substr(0, bufferSize - 1).c_str(), texts[0], texts[1], texts[2],
                           texts[3], textPort, texts[4]);
  // Compares std::string with const char*, so by content; all five pointers must be non-null.
  REQUIRE(std::equal(texts, texts + 5, parts) && textPort == port);

  // These calls overwrite parts[0], port and the buffer, so they come after the comparison.
  QvSocketHelper::splitToHostNameAndPort(url.c_str(), buffer.data(), buffer.size(), parts[0], port);
  QvSocketHelper::combineHostAndPort(url.c_str(), port, buffer.data(), buffer.size());
}

void checkSlices(const std::string& url) {
  const char* parts[6];
  unsigned lengths[5];
  REQUIRE(QvSocketHelper::parseHTTPURI(url.c_str(), parts[0], lengths[0], parts[1], lengths[1],
                                       parts[2], lengths[2], parts[3], lengths[3], parts[4],
                                       lengths[4], parts[5]));
  for (int i = 0; i < 5; ++i)
    REQUIRE(fuzz::liesWithin({parts[i], lengths[i]}, url));
  // The last part has no length, so it is measured to its terminator; null is accepted.
  REQUIRE(!parts[5] || fuzz::liesWithin(parts[5], url));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Input input(data, size);
  // Gives 1 to 256, so bufferSize - 1 cannot wrap.
  const size_t bufferSize = 1 + input.take<uint8_t>();
  // The explicit length matters: a view made from the literal alone would be empty.
  const std::string url(input.takeUntil({"\0", 1}));

  checkBothFormsAgree(url, bufferSize);
  checkSlices(url);
  QvSocketAddress(url.c_str(), 0, true).toString(true);

  // The copy includes the terminator, since neither call is given a length.
  std::vector<char> form = fuzz::isolated({url.c_str(), url.size() + 1});
  QvSocketHelper::getPostValue(form.data(), "a");
  QvSocketHelper::PostDataDecode(form.data());
  return 0;
}
