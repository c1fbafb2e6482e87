/*
 * Creates paths from native, UTF-8 and wide text under several locales and compares the system
 * form and the display form, joined by a blank. Native bytes that the locale cannot decode appear
 * in brackets.
 */
#include "cs_path.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

TEST(Path, HasASystemFormAndADisplayForm) {
  const struct {
    const char* locale;
    int type;
    const void* text;
    const char* expected;
  } cases[] = {
      {"C.UTF-8", CS_PATH_NATIVE, "caf\xC3\xA9", "caf\xC3\xA9 caf\xC3\xA9"},
      {"C.UTF-8", CS_PATH_NATIVE, "caf\xE9", "caf\xE9 [caf\xE9]"},
      {"no such locale", CS_PATH_NATIVE, "caf\xC3\xA9", "caf\xC3\xA9 [caf\xC3\xA9]"},
      {"C", CS_PATH_UTF8, "caf\xE9", "caf\xE9 caf\xE9"},
      {"C", CS_PATH_WIDE, L"caf\xE9", "caf\xC3\xA9 caf\xC3\xA9"},
      {"C", CS_PATH_WIDE, L"\xDC00", "-102"},
      {"C", 3, "x", "-1"},
  };
  for (const auto& [locale, type, text, expected] : cases) {
    // Set anew for each case, since the locale is taken from the environment when the path is
    // created.
    setenv("LC_CTYPE", locale, 1);
    CS_PATH* path = nullptr;
    const int rc = cs_createPathEx(nullptr, text, type, &path);
    const cs::PathOwner owner(path);
    EXPECT_EQ(path ? cs_getOSPath(path) + std::string(" ") + cs_getPath(path) : std::to_string(rc),
              expected);
    EXPECT_EQ(MB_CUR_MAX, 1u) << "The thread must be back in its own locale.";
  }
  unsetenv("LC_CTYPE");
}

}  // namespace
