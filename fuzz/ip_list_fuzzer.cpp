// IP lists. Input: an address to look up, a line feed, and the list, which is read as a file and as
// one string.
#include <netdb.h>

#include "IPNode.h"
#include "PLOVIPList.h"
#include "fuzz_input.h"
#include "test_files.h"

// The linker's --wrap option sends the library's look-ups here, so that no name leaves the machine.
extern "C" {

int __real_getaddrinfo(const char* name, const char* service, const addrinfo* hints,
                       addrinfo** found);

int __wrap_getaddrinfo(const char* name, const char* service, const addrinfo* hints,
                       addrinfo** found) {
  addrinfo numeric = hints ? *hints : addrinfo{};
  numeric.ai_flags = AI_NUMERICHOST;
  return __real_getaddrinfo(name, service, &numeric, found);
}

int __wrap_gethostbyname_r(const char*, hostent*, char*, size_t, hostent** found, int* error) {
  *found = nullptr;
  *error = HOST_NOT_FOUND;
  return 0;
}

}  // extern "C"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const test::TempDir directory;
  fuzz::Input input(data, size);
  const std::string address(input.takeUntil("\n"));

  PLOVIPList list;
  REQUIRE(list.Read(directory.write("list", input.rest()).c_str()) == 0);
  list.AddMultiItems(std::string(input.rest()).data());
  char text[16];
  list.Lookup(address.c_str(), text, sizeof text);

  IPNode node;
  node.text = input.takeUntil("\n");
  if (node.parse())
    FormatNodeString(node, text, sizeof text);
  return 0;
}
