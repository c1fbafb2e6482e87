#include "hashTableBase.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>

namespace {

[[gnu::format(printf, 2, 3)]] void appendLine(std::string& text, const char* format, ...) {
  char line[256];
  va_list arguments;
  va_start(arguments, format);
  vsnprintf(line, sizeof line, format, arguments);
  va_end(arguments);
  text += line;
}

}  // namespace

KeyNotFoundException::KeyNotFoundException(const char* key) {
  snprintf(m_message, sizeof m_message, "Key \"%s\" is not in table", key);
}

const char* EmptyTableException::what() const noexcept {
  return "Cannot retrieve key/value from Iterator because table is empty";
}

void hashTableBase::ChainStatistics::countChain(unsigned length) {
  ++mBucketSizeCounts[std::min<size_t>(length, mBucketSizeCounts.size() - 1)];
  mMaxElementsPerBucket = std::max(mMaxElementsPerBucket, length);
}

float hashTableBase::thresholdOf(TABLE_RESIZE_FACTOR factor) {
  switch (factor) {
    case TABLE_RESIZE_AT_THREE_QUARTERS:
      return 0.75f;
    case TABLE_RESIZE_WHEN_FULL:
      return 1.0f;
    default:
      return 0.0f;
  }
}

std::string hashTableBase::describe(const ChainStatistics& statistics,
                                    unsigned originalSize) const {
  std::string text;
  appendLine(text, "Table size: original:%d, current:%d\n", originalSize, tableSize());
  appendLine(text, "Element count:%d, max number of elements/bucket:%d\n", numElements(),
             statistics.mMaxElementsPerBucket);
  appendLine(text, "Bucket count summary:\n");
  for (size_t length = 1; length < statistics.mBucketSizeCounts.size(); ++length) {
    if (const unsigned buckets = statistics.mBucketSizeCounts[length]) {
      appendLine(text, "%u %s %zu %s\n", buckets, buckets == 1 ? "bucket has" : "buckets have",
                 length, length == 1 ? "item" : "items");
    }
  }
  return text;
}
