// The HTML scanner. In one pass over a page in UTF-32, and without a document tree, it collects the
// body text as folded words, one to a line, the META elements and the links.
//
// A state belongs to one caller at a time. What the getters give is the state's own, until its next
// CS_HTPARS_prepareSrc. A word, an element or a link for which there is no memory is dropped, and
// the scan goes on. Failures go to the CS_ log.
#pragma once

#include <cstdint>

#include "cs_log.h"

enum : int {
  CS_HTPARS_META_NAME = 1,
  CS_HTPARS_META_HTTP_EQUIV = 2,
  CS_HTPARS_META_SCHEME = 4,
  CS_HTPARS_META_LANG = 5,  // With none of the other three.
};

// The texts are folded like words, so they are in lower case.
struct _tagCS_HTPARS_META {
  int kind;
  const char* name;    // NAME or HTTP-EQUIV; empty when absent.
  const char* value;   // CONTENT, or LANG for that kind; empty when absent.
  const char* scheme;  // NULL but for that kind.
};
using CS_HTPARS_META = _tagCS_HTPARS_META;

// A link is listed as its kind in two columns, a TAB and its absolute URL.
enum : int {
  CS_HTPARS_LINK_HREF = 0,
  CS_HTPARS_LINK_ANCHOR = 1,
  CS_HTPARS_LINK_FRAME = 2,
  CS_HTPARS_LINK_IFRAME = 3,
  CS_HTPARS_LINK_SRC = 4,
};

namespace htpars {

enum class WordType : int { kNone, kAlphanumeric, kKatakana, kHiragana, kIdeographs };

inline constexpr int kMinWordLength = 3;
inline constexpr int kMaxWordLength = 100;
inline constexpr int kUrlSize = 4096;

}  // namespace htpars

// The caller provides the record, and leaves its fields to the functions below.
struct _tagCS_HTPARS {
  htpars::WordType wordType;
  int readPosition;
  int wordLength;  // In characters.
  int nestingDepth;
  const uint32_t* source;
  int sourceLength;
  char pageUrl[htpars::kUrlSize];  // As much as fits, and only up to a NUL: maybe cut short.
  char baseUrl[htpars::kUrlSize];  // Empty, or ends in a slash.
  char* wordEnd;
  char word[304];
  int reserved[2];
  int linksOutOfMemory;   // The scan found no memory for a link, and keeps no further one.
  uint32_t droppedLinks;  // By the scan, at the limit of their texts or after memory ran out.
  int minWordLength;
  int maxWordLength;

  uint32_t metaCapacity;
  CS_HTPARS_META* metas;
  uint32_t metaCount;
  uint32_t metaTextCapacity;
  char* metaText;
  char* metaTextEnd;

  uint32_t bodyCapacity;
  char* body;
  char* bodyEnd;

  uint32_t urlCapacity;
  const char** urls;
  uint32_t urlCount;
  uint32_t urlTextCapacity;
  char* urlText;
  char* urlTextEnd;
};
using CS_HTPARS = _tagCS_HTPARS;

extern "C" {

int CS_HTPARS_init(CS_HTPARS* state);
int CS_HTPARS_uninit(CS_HTPARS* state);

// The units must last until the scan is over, and are only read. `pageUrl` may be NULL.
int CS_HTPARS_prepareSrc(CS_HTPARS* state, const char* pageUrl, const uint32_t* units, int count);
// Keeps links while their texts take at most 16 bytes a unit of the page, or 64 KiB on a smaller
// page, and 2 GiB less a byte on the largest: their buffer grows no further than that (though it
// keeps the size that an earlier page gave it). A link takes six units at least, so the list of
// them grows to a pointer for every three units at most, or 400 pointers. The first link for which
// there is no memory, in the list or in the texts, is dropped with a record of its own, and the
// scan keeps no further link, nor tries to. One record at the end of the scan tells how many links
// were dropped at the limit or after memory ran out, and beyond how many bytes: the limit, or what
// the texts took when memory ran out. So a scan writes two records about dropped links at most, and
// the next scan tries again.
int CS_HTPARS_scanSrc(CS_HTPARS* state);

// The body is terminated, or NULL until the state has had its first word.
const char* CS_HTPARS_getBody(const CS_HTPARS* state);
const char* CS_HTPARS_getBodyWithLength(const CS_HTPARS* state, uint32_t* length);

// Both give the number of entries, or CS_TEXT_E_FAILED. An empty list is NULL.
int CS_HTPARS_getMetaList(const CS_HTPARS* state, const CS_HTPARS_META** entries);
int CS_HTPARS_getUrlList(const CS_HTPARS* state, const char* const** entries);

}  // extern "C"

namespace htpars {

enum class Links { kList, kIgnore };

// CS_HTPARS_scanSrc, for a caller that may have no use for the links. Each of them repeats the base
// URL, so a hostile page can make their list many times its own size.
void scanPage(CS_HTPARS& state, Links links);

}  // namespace htpars
