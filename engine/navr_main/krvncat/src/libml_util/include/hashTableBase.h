// What the hash tables share whatever their keys and values.
#pragma once

#include <array>
#include <exception>
#include <string>

// The load at which a table doubles.
enum TABLE_RESIZE_FACTOR : int {
  TABLE_RESIZE_NEVER = 0,
  TABLE_RESIZE_AT_THREE_QUARTERS = 1,
  TABLE_RESIZE_WHEN_FULL = 2,
};

class KeyNotFoundException : public std::exception {
 public:
  explicit KeyNotFoundException(const char* key);
  const char* what() const noexcept override { return m_message; }

 private:
  char m_message[256];
};

class EmptyTableException : public std::exception {
 public:
  const char* what() const noexcept override;
};

class hashTableBase {
 public:
  virtual ~hashTableBase() = default;
  virtual unsigned tableSize() const = 0;
  virtual unsigned numElements() const = 0;

  // The statistics are cached, so these two count as changing the table.
  virtual unsigned maxElementsPerBucket() = 0;
  virtual const char* getBucketCounts() = 0;

 protected:
  struct ChainStatistics {
    std::array<unsigned, 11> mBucketSizeCounts{};  // The last counts the longer chains too.
    unsigned mMaxElementsPerBucket = 0;
    std::string mStatsText;

    void countChain(unsigned length);
  };

  static float thresholdOf(TABLE_RESIZE_FACTOR factor);
  std::string describe(const ChainStatistics& statistics, unsigned originalSize) const;
};
