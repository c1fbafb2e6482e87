#pragma once

#include "ml_memory.h"

// A ranking of a fixed number of keys by their counts. The keys are not copied.
class sCount {
 public:
  explicit sCount(int size);

  // A pair for which there is no room is logged and dropped.
  void insert(const char* key, int count);

  // The highest count comes first.
  void sort();

  // Prints the first `max` pairs to standard output.
  void print(int max, bool html) const;

 private:
  struct Pair {
    const char* key;
    int count;
  };

  ml::Block<Pair> m_items;
  int m_used = 0;
  int m_size;
};
