#pragma once

#include "KeyTree.h"
#include "ml_read_result.h"

struct StringScore {
  char* key;
  double value;
};

// For qsort: the highest value comes first.
int compare_StringScore(const void* a, const void* b);

// A map from strings to doubles.
class skey_dval_Map : private ml::KeyTree {
 public:
  using KeyTree::in_map;
  using KeyTree::maxDepth;
  using KeyTree::size;
  using KeyTree::sort_keys;

  // A present key keeps its value.
  void insert(const char* key, double value);

  double value(const char* key) const;
  double value(const char* key, double fallback) const;
  void reset_value(const char* key, double value);
  void delete_key(const char* key) { delete_TreeRec(key); }

  // size() records for the caller to give to MyFree; null for an empty map.
  StringScore* sort_values() const;

  int readfile(const char* path, bool keyFirst);
  int print(bool keyFirst, int traversal = TREE_IN_ORDER) const;
};
