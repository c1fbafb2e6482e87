// The URL normaliser: one canonical text, "host:port/path?query", for all spellings of an address.
//
// The scheme becomes its port. The host is lower-cased and loses a leading "www."; an IP literal is
// printed afresh. The path is unescaped, lower-cased and cleared of dot segments and doubled
// slashes. The query is kept as it stands and the fragment is dropped.
//
// Input is exactly the given length and needs no terminator. Nothing here keeps state or allocates.
#pragma once

#include <cstdint>

#include "zirk_result.h"

enum ZIRK_MODE : int {
  ZIRK_MODE_FULL = 0,     // [scheme://]host[:port][/path][?query][#fragment]
  ZIRK_MODE_COMPACT = 1,  // host/port//path[?query]; "-" is port 80; length 0 means terminated
};

enum ZIRK_FLAG : uint32_t {
  ZIRK_FLAG_KEEP_WWW = 0x0001,
  ZIRK_FLAG_KEEP_PATH_CASE = 0x0002,
  // With ZIRK_FLAG_STRICT_HOST: drop any of "$&+,;=" before the "@", or allow no "@". Not both.
  ZIRK_FLAG_SKIP_USER_MARKS = 0x0004,
  ZIRK_FLAG_NO_USER = 0x0008,
  // Allow only letters, digits, "_.-" and one "@", which is dropped. The user name stays.
  ZIRK_FLAG_STRICT_HOST = 0x0010,
  ZIRK_FLAG_ALLOW_PRIVATE_IP = 0x0020,
  ZIRK_FLAG_CHECK_TOP_LEVEL = 0x0040,  // A host without a dot must be a generic top-level name.
  ZIRK_FLAG_DECODE_QUESTION_MARK = 0x0080,
  ZIRK_FLAG_ALLOW_OUTER_DOTS = 0x0100,
  ZIRK_FLAG_PUNYCODE = 0x0200,
  ZIRK_FLAG_ESCAPE_PATH = 0x0400,    // Keep escapes, and escape what is unsafe.
  ZIRK_FLAG_VERBATIM_PATH = 0x0800,  // In a full URL, all that follows the port is the path.
  ZIRK_FLAG_ALLOW_PORT_ZERO = 0x1000,
  ZIRK_FLAG_DROP_HASHBANG = 0x2000,  // "#!" ends the path like any other fragment.
  ZIRK_FLAG_QUESTION_MARK_IN_HOST = 0x4000,
  ZIRK_FLAG_ESCAPES_IN_HOST = 0x8000,  // "%2e", "%2f" and "%3a" stand for ".", "/" and ":".
};

// The parts point into `text`, so a copy of the record must re-base them.
struct _tagZIRK_NORMALIZED_URL_INFO {
  char text[4366];  // Terminated; "%00" in the path also gives a NUL.
  uint32_t totalLength;
  const char* host;
  uint32_t hostLength;
  const char* port;
  uint32_t portLength;
  const char* path;
  uint32_t pathLength;
  const char* query;  // With its "?".
  uint32_t queryLength;
};
using ZIRK_NORMALIZED_URL_INFO = _tagZIRK_NORMALIZED_URL_INFO;
static_assert(sizeof(void*) != 4 || sizeof(ZIRK_NORMALIZED_URL_INFO) == 4404);

extern "C" {

// ZIRK_OK, or a failure after which `out` is not to be used. `out` need not be initialised.
int zirk_normalizeURL(int mode, const char* url, uint32_t length, uint32_t flags,
                      ZIRK_NORMALIZED_URL_INFO* out);

// Resolves a link against the normalised URL of its page. `out` may be `base`.
int zirk_normalizeRelativePathURL(const ZIRK_NORMALIZED_URL_INFO* base, const char* text,
                                  int length, ZIRK_NORMALIZED_URL_INFO* out);
}
