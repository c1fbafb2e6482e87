#include "htpars_lists.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "masked_url.h"
#include "text_buffers.h"

namespace htpars {

namespace {

using buffers::GrowingText;

constexpr size_t npos = std::string_view::npos;

constexpr uint32_t kMetaStep = 10;
constexpr uint32_t kUrlStep = 200;

// Each link repeats the base URL, so a page of short links could make hundreds of times its own
// size of them. An ordinary page takes a few bytes a unit, and a small one a few whole links.
constexpr uint64_t kUrlTextPerUnit = 16;
constexpr uint64_t kMinUrlTextLimit = 64 << 10;

// No larger than the largest buffer that the texts can have, so that a page of 2^27 units or more
// drops its further links at the limit too, not one by one as if memory ran out. Once memory for
// links has run out in a scan, the limit is what the texts take: each further link would try in
// vain, and write a record of its own.
uint64_t urlTextLimitOf(const CS_HTPARS& state) {
  const uint64_t limit = std::min(std::max(kUrlTextPerUnit * state.sourceLength, kMinUrlTextLimit),
                                  uint64_t{INT32_MAX});
  if (!state.linksOutOfMemory)
    return limit;
  return std::min(limit, static_cast<uint64_t>(state.urlTextEnd - state.urlText));
}

// That of "http://": slashes before it belong to no path.
constexpr size_t kSchemeLength = 7;
constexpr size_t kMaxBareHostLength = 254;
constexpr size_t kMaxLinkLength = 4088;

GrowingText bodyOf(CS_HTPARS& state) {
  return {state.body, state.bodyEnd, state.bodyCapacity, 10000};
}

GrowingText metaTextOf(CS_HTPARS& state) {
  return {state.metaText, state.metaTextEnd, state.metaTextCapacity, 1000};
}

GrowingText urlTextOf(CS_HTPARS& state) {
  return {state.urlText, state.urlTextEnd, state.urlTextCapacity, 10000};
}

// A list's strings lie one after the other in its text, so after the text has moved they are found
// again by walking it.
void repoint(const char*& string, const char*& next) {
  string = next;
  next += strlen(next) + 1;
}

void _addLinkToBuf(CS_HTPARS& state, int kind, const char* url) {
  char entry[kUrlSize + 3];
  const size_t length = snprintf(entry, sizeof entry, "%2d\t%s", kind, url);
  GrowingText text = urlTextOf(state);
  // A page may drop a million links at the limit: they are counted, for one record at the end.
  const uint64_t limit = urlTextLimitOf(state);
  if (text.size() + length + 1 > limit) {
    ++state.droppedLinks;
    return;
  }
  if (!buffers::reserve(state.urls, state.urlCapacity, state.urlCount + 1, kUrlStep)) {
    state.linksOutOfMemory = 1;
    return CS_LOG_ERROR("Fail when allocating memory for url list.");
  }
  const uint32_t oldCapacity = text.capacity;
  if (!text.makeRoom(length + 1, limit)) {
    state.linksOutOfMemory = 1;
    return CS_LOG_ERROR("Fail when allocating memory for url buffer.");
  }
  if (const char* next = text.begin; text.capacity != oldCapacity) {
    for (uint32_t i = 0; i < state.urlCount; ++i)
      repoint(state.urls[i], next);
  }
  state.urls[state.urlCount++] = text.appendString(entry);
}

// Where the "//" before a host name stands, or npos.
size_t findAuthority(std::string_view link) {
  for (size_t at = link.find("//"); at != npos; at = link.find("//", at + 1)) {
    if (at + 2 < link.size() && !strchr(";:@?/", link[at + 2]))
      return at;
  }
  return npos;
}

// False when the two do not fit.
bool join(char (&url)[kUrlSize], std::string_view head, std::string_view tail) {
  if (head.size() + tail.size() >= sizeof url)
    return false;
  char* end = std::copy(head.begin(), head.end(), url);
  *std::copy(tail.begin(), tail.end(), end) = '\0';
  return true;
}

bool joinToBase(char (&url)[kUrlSize], std::string_view base, std::string_view link) {
  if (link.starts_with("./")) {
    link.remove_prefix(2);
  } else if (link.starts_with('/')) {
    link.remove_prefix(1);
    if (const size_t hostEnd = base.find('/', kSchemeLength); hostEnd != npos)
      base = base.substr(0, hostEnd + 1);
  }
  return join(url, base, link);
}

// Each "../" removes one more segment before the first of them, and whatever stands between two of
// them is lost. False when that would reach the host.
bool climb(char* url) {
  constexpr std::string_view kUp = "../";
  const std::string_view text = url;
  size_t kept = text.find(kUp);
  if (kept == npos)
    return true;

  size_t rest = 0;
  for (size_t at = kept; at != npos; at = text.find(kUp, rest)) {
    const size_t slash = kept > kSchemeLength ? text.rfind('/', kept - 2) : npos;
    if (slash == npos || slash < kSchemeLength)
      return false;
    kept = slash + 1;
    rest = at + kUp.size();
  }
  std::memmove(url + kept, url + rest, text.size() - rest + 1);
  return true;
}

}  // namespace

void emptyLists(CS_HTPARS& state) {
  bodyOf(state).clear();
  metaTextOf(state).clear();
  urlTextOf(state).clear();
  state.metaCount = 0;
  state.urlCount = 0;
  state.droppedLinks = 0;
  state.linksOutOfMemory = 0;
}

void reportDroppedLinks(CS_HTPARS& state) {
  if (state.droppedLinks > 0) {
    CS_LOG_AS("CS_HTPARS_scanSrc", CS_LOG_LEVEL_ERROR,
              "Fail when allocating memory for url buffer. %u links dropped beyond %llu bytes.",
              state.droppedLinks, static_cast<unsigned long long>(urlTextLimitOf(state)));
  }
  state.droppedLinks = 0;
  state.linksOutOfMemory = 0;
}

void _addWordToBuf(CS_HTPARS& state, std::string_view word) {
  if (!bodyOf(state).appendLine(word))
    CS_LOG_ERROR("Fail when allocating memory for body buffer.");
}

void _addMetaToBuf(CS_HTPARS& state, const CS_HTPARS_META& meta) {
  if (!buffers::reserve(state.metas, state.metaCapacity, state.metaCount + 1, kMetaStep))
    return CS_LOG_ERROR("Fail when allocating memory for meta list.");

  const auto forEachText = [](CS_HTPARS_META& entry, auto visit) {
    visit(entry.name);
    visit(entry.value);
    if (entry.scheme)
      visit(entry.scheme);
  };
  CS_HTPARS_META& added = state.metas[state.metaCount] = meta;
  size_t size = 0;
  forEachText(added, [&](const char* string) { size += strlen(string) + 1; });

  GrowingText text = metaTextOf(state);
  const uint32_t oldCapacity = text.capacity;
  if (!text.makeRoom(size))
    return CS_LOG_ERROR("Fail when allocating memory for meta buffer.");
  if (const char* next = text.begin; text.capacity != oldCapacity) {
    for (uint32_t i = 0; i < state.metaCount; ++i)
      forEachText(state.metas[i], [&](const char*& string) { repoint(string, next); });
  }
  forEachText(added, [&](const char*& string) { string = text.appendString(string); });
  ++state.metaCount;
}

void deriveBaseUrl(CS_HTPARS& state) {
  const std::string_view url(state.pageUrl, strcspn(state.pageUrl, "?"));
  const size_t slash = url.rfind('/');
  const bool hasPath = slash != npos && slash >= kSchemeLength;
  join(state.baseUrl, url.substr(0, hasPath ? slash : kMaxBareHostLength), "/");
}

void setBaseUrl(CS_HTPARS& state, std::string_view url) {
  if (url.ends_with('/'))
    url.remove_suffix(1);
  join(state.baseUrl, url.substr(0, kUrlSize - 2), "/");
}

void _processUrl(CS_HTPARS& state, int kind, const char* link) {
  const std::string_view text = link;
  if (text.size() > kMaxLinkLength)
    return;

  char url[kUrlSize];
  const size_t colon = text.find(':');
  if (const size_t authority = findAuthority(text); authority != npos) {
    // Whatever its scheme, a link is listed as http.
    if ((colon != npos && colon + 1 < authority) || !join(url, "http:", text.substr(authority)))
      return;
  } else {
    if (colon != npos)
      return;
    if (*state.baseUrl == '\0')
      return CS_LOG_INFO_QUOTING("URL does not have an absolute path %s", MASKED_COPY_STRING(link));
    if (!joinToBase(url, state.baseUrl, text))
      return;
  }
  if (climb(url))
    _addLinkToBuf(state, kind, url);
}

}  // namespace htpars
