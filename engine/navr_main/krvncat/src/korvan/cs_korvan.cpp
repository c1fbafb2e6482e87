/*
 * Scores a text against a loaded model and answers category codes and descriptions.
 * CS_KORVAN_calcScores splits the text into items that point into it, lets the model's Scorer turn
 * them into one score per category, and ranks the result. The items live in a calc buffer, either
 * the caller's or a temporary one, which grows while the lines are collected.
 */
#include "cs_korvan.h"

#include <algorithm>
#include <utility>

#include "Scorer.h"
#include "ascii.h"
#include "korvan_index.h"
#include "number_text.h"
#include "owners.h"
#include "text_buffers.h"

using korvan::kLogModule;

namespace {

constexpr uint32_t kInitialItems = 16384;
constexpr size_t kMaxCountLength = 31;
constexpr CATEGORY_CODE kNoCategory = -1;

CS_KORVAN_CALC_ITEM makeItem(std::string_view line, int mode) {
  if (!(mode & CS_KORVAN_MODE_COUNTS))
    return {line.data(), 1, static_cast<uint32_t>(line.size())};

  const std::string_view token = ascii::takeUntil(line, '\t');
  // A count that is missing or longer than kMaxCountLength becomes 1.
  const bool hasCount = !line.empty() && line.size() <= kMaxCountLength;
  return {token.data(), hasCount ? primitives::parseUint32(line).value : 1,
          static_cast<uint32_t>(token.size())};
}

// Makes an item of each line that is not empty.
bool collectTokens(std::string_view text, int mode, CS_KORVAN_CALC_BUFFER& buffer,
                   uint32_t& count) {
  // A NUL ends only a last line that has no line feed.
  text = text.substr(0, text.find('\0', text.rfind('\n') + 1));
  const uint32_t growth = mode & CS_KORVAN_MODE_COUNTS ? 4 : 2;
  while (!text.empty()) {
    const std::string_view line = ascii::takeUntil(text, '\n');
    if (line.empty())
      continue;
    // The request is added to the capacity, so a full buffer of 16384 items grows to 49152, or to
    // 81920 in counts mode.
    if (count == buffer.capacity || !buffer.items) {
      // A caller's empty record grows first to the size of one from CS_KORVAN_createCalcBuffer.
      const uint32_t more = count == 0 ? kInitialItems : count * growth;
      if (_extendCalcBuffer(&buffer, more) != CS_KORVAN_OK)
        return false;
    }
    buffer.items[count++] = makeItem(line, mode);
  }
  return true;
}

// The index breaks ties because std::sort does not keep equal entries in order.
bool ranksHigher(const CS_KORVAN_SCORE_ITEM& a, const CS_KORVAN_SCORE_ITEM& b) {
  return a.score != b.score ? a.score > b.score : a.categoryIndex < b.categoryIndex;
}

}  // namespace

int CS_KORVAN_freePattern(CS_KORVAN_MODEL* model) {
  if (!model)
    return CS_FAIL("Invalid parameter");

  // The scorer holds its own copies of codes, texts and weights, so it does not need the file data
  // dropped here. Emptying the record leaves a null scorer, which a second call can delete without
  // effect.
  korvan::dropFileData(*model);
  delete std::exchange(*model, {}).index.scorer;
  return CS_KORVAN_OK;
}

CS_KORVAN_CALC_BUFFER* CS_KORVAN_createCalcBuffer() {
  primitives::MallocOwner<CS_KORVAN_CALC_BUFFER> buffer(
      static_cast<CS_KORVAN_CALC_BUFFER*>(calloc(1, sizeof(CS_KORVAN_CALC_BUFFER))));
  if (!buffer || _extendCalcBuffer(buffer.get(), kInitialItems) != CS_KORVAN_OK)
    return nullptr;
  return buffer.release();
}

// Frees the record as well as the items, so a record that was not malloc'ed must not be passed.
void CS_KORVAN_releaseCalcBuffer(CS_KORVAN_CALC_BUFFER* buffer) {
  if (buffer)
    free(buffer->items);
  free(buffer);
}

int _extendCalcBuffer(CS_KORVAN_CALC_BUFFER* buffer, uint32_t count) {
  if (!buffer || count == 0)
    return CS_KORVAN_E_FAILED;
  if (buffer->items && buffer->capacity >= count)
    return CS_KORVAN_OK;
  // The sum is made in 64 bits, so it cannot wrap round to a small size.
  return buffers::resize(buffer->items, buffer->capacity, uint64_t{buffer->capacity} + count)
             ? CS_KORVAN_OK
             : CS_KORVAN_E_FAILED;
}

int CS_KORVAN_calcScores(const CS_KORVAN_MODEL* model, const char* text, uint32_t length, int mode,
                         CS_KORVAN_CALC_BUFFER* buffer, CS_KORVAN_SCORE_ITEM* scores) {
  if (!model || !model->index.scorer || !text || !scores)
    return CS_FAIL("Invalid parameter");
  // Cleared before the model is checked, so later failures leave zeros here unless scoring has
  // begun.
  std::fill_n(scores, kKorvanScoreCount, CS_KORVAN_SCORE_ITEM{});
  // The scorer sums on the stack in an array sized for kKorvanScoreCount, so a larger model must
  // stop here.
  if (model->categoryCount > kKorvanScoreCount)
    return CS_FAIL("Insufficient certainty array, %d entries required", model->categoryCount);
  if (model->classifierType != CS_KORVAN_LINEAR)
    return CS_FAIL("Unsupported classifier type [%d]", model->classifierType);

  const primitives::Owner<CS_KORVAN_CALC_BUFFER, CS_KORVAN_releaseCalcBuffer> temporary(
      buffer ? nullptr : CS_KORVAN_createCalcBuffer());
  CS_KORVAN_CALC_BUFFER* scratch = buffer ? buffer : temporary.get();
  uint32_t count = 0;
  if (!scratch || !collectTokens({text, length}, mode, *scratch, count))
    return CS_KORVAN_E_FAILED;

  // The items are read only now, since growth may have moved them. With no tokens, each category
  // scores its bias.
  model->index.scorer->score({scratch->items, count}, mode & CS_KORVAN_MODE_SORTED, scores);
  // Only the model's categories are sorted; the zeros stay behind them even when real scores are
  // negative.
  std::sort(scores, scores + model->categoryCount, ranksHigher);
  return CS_KORVAN_OK;
}

CATEGORY_CODE CS_KORVAN_getCateCodeByIndex(const CS_KORVAN_MODEL* model, int index) {
  if (!model)
    return CS_FAIL("Invalid parameter");
  if (index < 0 || index >= model->categoryCount)
    return CS_FAIL("Invalid category index [%d]", index);
  return model->index.codes[index];
}

const char* CS_KORVAN_getCateDescByIndex(const CS_KORVAN_MODEL* model, int index) {
  if (!model) {
    CS_LOG_ERROR("Invalid parameter");
    return nullptr;
  }
  const CATEGORY_CODE code = CS_KORVAN_getCateCodeByIndex(model, index);
  if (code == kNoCategory) {
    CS_LOG_ERROR("Failed to get category code by index [%d]", index);
    return nullptr;
  }
  return CS_KORVAN_getCateDescByCode(code);
}

const char* CS_KORVAN_getCateDescByCode(uint32_t code) {
  // The parameter is unsigned, so a code of -1 arrives as 4294967295 and fails this one test.
  if (code >= NAVR_CATEGORY_COUNT) {
    CS_LOG_ERROR("Invalid category code [%d]", code);
    return nullptr;
  }
  return aCategoryTable[code].description;
}
