#pragma once

#include "KeyTree.h"
#include "ml_read_result.h"

// A map from strings to strings.
class skey_sval_Map : private ml::KeyTree {
 public:
  explicit skey_sval_Map(bool caseSensitive = true) : KeyTree(caseSensitive) {}

  using KeyTree::in_map;
  using KeyTree::size;
  using KeyTree::sort_keys;

  // A present key keeps its value.
  void insert(const char* key, const char* svalue);

  const char* value(const char* key) const;
  const char* value(const char* key, const char* fallback) const;
  void delete_key(const char* key) { delete_TreeRec(key); }

  int readfile(const char* path);
  int readmem(const char* data, unsigned length);

  // Takes the lines in a shuffled order, so that sorted ones make a shallow tree.
  int readSortedFile(const char* path);

  void print(int traversal = TREE_IN_ORDER) const;
};
