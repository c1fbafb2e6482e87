#include "korvan_index.h"

#include <cstring>
#include <utility>

#include "Scorer.h"
#include "text_buffers.h"

namespace korvan {

namespace {

// Points the feature table at the texts from `next` on. Gives their end, or null if they reach past
// `limit`.
const char* mapFeatures(CS_KORVAN_MODEL& model, const char* next, const char* limit) {
  for (int feature = 1; feature <= model.featureCount; ++feature) {
    const auto* terminator = static_cast<const char*>(memchr(next, '\0', limit - next));
    if (!terminator)
      return nullptr;
    model.index.features[feature] = std::exchange(next, terminator + 1);
  }
  return next;
}

}  // namespace

bool buildIndex(CS_KORVAN_MODEL& model) {
  if (model.categoryCount < 0 || model.featureCount < 0)
    return false;
  const uint64_t categories = model.categoryCount;
  const uint64_t features = model.featureCount;
  const uint64_t codesSize = categories * sizeof(int32_t);
  const uint64_t rowSize = (features + 1) * sizeof(int16_t);
  if (codesSize + features + categories * rowSize > static_cast<uint64_t>(model.dataSize))
    return false;

  CS_KORVAN_MODEL_INDEX& index = model.index;
  index.codes = reinterpret_cast<const CATEGORY_CODE*>(model.data);
  if (!buffers::tryAllocate([&] {
        index.features = new const char*[features + 1]();
        index.rows = new const char*[categories];
      }))
    return false;

  const char* rows = mapFeatures(model, model.data + codesSize,
                                 model.data + (model.dataSize - categories * rowSize));
  if (!rows)
    return false;
  for (size_t category = 0; category < categories; ++category)
    index.rows[category] = rows + category * rowSize;
  return buffers::tryAllocate([&] { index.scorer = new Scorer(model); });
}

void dropFileData(CS_KORVAN_MODEL& model) {
  CS_KORVAN_MODEL_INDEX& index = model.index;
  index.codes = index.scorer ? index.scorer->codes() : nullptr;
  delete[] std::exchange(index.features, nullptr);
  delete[] std::exchange(index.rows, nullptr);
  free(std::exchange(model.data, nullptr));
}

}  // namespace korvan
