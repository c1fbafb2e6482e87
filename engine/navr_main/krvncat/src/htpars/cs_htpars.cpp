/*
 * Manages the life of a scanner state and starts its scan. A state is initialised once; then each
 * page is prepared, scanned and read out through the getters, and uninit finally frees the
 * buffers. Preparing a page resets the word, the position, the URLs and the lists, but frees
 * nothing itself.
 */
#include "cs_htpars.h"

#include <cstdlib>
#include <string_view>

#include "cs_str.h"
#include "htpars_content.h"
#include "htpars_lists.h"
#include "masked_url.h"

using htpars::kLogModule;

// Overwrites the record without freeing anything, so a state that already owns buffers must go
// through CS_HTPARS_uninit instead.
int CS_HTPARS_init(CS_HTPARS* state) {
  if (!state)
    return CS_FAIL("Invalid parameter");

  *state = {};
  state->minWordLength = htpars::kMinWordLength;
  state->maxWordLength = htpars::kMaxWordLength;
  return CS_TEXT_OK;
}

int CS_HTPARS_uninit(CS_HTPARS* state) {
  if (!state)
    return CS_TEXT_OK;

  free(state->metas);
  free(state->metaText);
  free(state->body);
  free(state->urls);
  free(state->urlText);
  // Sets the freed pointers to null, so that a second call frees nothing and the state can be used
  // again.
  return CS_HTPARS_init(state);
}

int CS_HTPARS_prepareSrc(CS_HTPARS* state, const char* pageUrl, const uint32_t* units, int count) {
  if (!state || !units || count <= 0)
    return CS_FAIL("Invalid parameter");

  state->wordType = htpars::WordType::kNone;
  state->wordLength = 0;
  // Points into the record itself, so a prepared state must not be copied or moved as plain bytes.
  state->wordEnd = state->word;
  state->nestingDepth = 0;
  state->source = units;
  state->sourceLength = count;
  state->readPosition = 0;
  // Cleared first, so that a page without a URL does not inherit those of the page before it.
  state->pageUrl[0] = state->baseUrl[0] = '\0';
  if (pageUrl) {
    CS_STR_copy(state->pageUrl, pageUrl, sizeof state->pageUrl);
    htpars::deriveBaseUrl(*state);
  }
  htpars::emptyLists(*state);
  return CS_TEXT_OK;
}

void htpars::scanPage(CS_HTPARS& state, Links links) {
  // The log entries carry this name whichever function started the scan.
  constexpr char kCaller[] = "CS_HTPARS_scanSrc";
  CS_LOG_AS(kCaller, CS_LOG_LEVEL_DEBUG, "Scanning document...");
  CS_LOG_AS(kCaller, CS_LOG_LEVEL_DEBUG, "Char size: %i", state.sourceLength);
  _recursiveScan(state, {state.source + state.readPosition, state.source + state.sourceLength},
                 links);
  reportDroppedLinks(state);
  // A second scan without a new CS_HTPARS_prepareSrc finds nothing left to read.
  state.readPosition = state.sourceLength;
  CS_LOG_QUOTING_AS(kCaller, CS_LOG_LEVEL_DEBUG, "Call stack depth = %d for URL '%s'",
                    state.nestingDepth, MASKED_COPY_STRING(state.pageUrl));
}

int CS_HTPARS_scanSrc(CS_HTPARS* state) {
  if (!state)
    return CS_FAIL("Invalid parameter");
  htpars::scanPage(*state, htpars::Links::kList);
  return CS_TEXT_OK;
}

const char* CS_HTPARS_getBody(const CS_HTPARS* state) {
  if (!state) {
    CS_LOG_ERROR("Invalid parameter");
    return nullptr;
  }
  return state->body;
}

const char* CS_HTPARS_getBodyWithLength(const CS_HTPARS* state, uint32_t* length) {
  if (!state || !length) {
    CS_LOG_ERROR("Invalid parameter");
    return nullptr;
  }
  *length = state->bodyEnd - state->body;
  return state->body;
}

// The count decides, not the pointer: with no entries the result is null, even if an array is
// still allocated.
int CS_HTPARS_getMetaList(const CS_HTPARS* state, const CS_HTPARS_META** entries) {
  if (!state || !entries)
    return CS_FAIL("Invalid parameter");
  *entries = state->metaCount > 0 ? state->metas : nullptr;
  return state->metaCount;
}

int CS_HTPARS_getUrlList(const CS_HTPARS* state, const char* const** entries) {
  if (!state || !entries)
    return CS_FAIL("Invalid parameter");
  *entries = state->urlCount > 0 ? state->urls : nullptr;
  return state->urlCount;
}
