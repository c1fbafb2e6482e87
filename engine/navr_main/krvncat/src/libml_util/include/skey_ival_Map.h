#pragma once

#include "KeyTree.h"
#include "ml_read_result.h"

struct StringiScore {
  char* key;
  int value;
};

// For qsort: the highest value comes first.
int compare_StringiScore(const void* a, const void* b);

// A map from strings to ints.
class skey_ival_Map : private ml::KeyTree {
 public:
  explicit skey_ival_Map(bool caseSensitive = true) : KeyTree(caseSensitive) {}
  skey_ival_Map& set_map_IC();

  using KeyTree::delete_all_elements;
  using KeyTree::in_map;
  using KeyTree::maxDepth;
  using KeyTree::size;
  using KeyTree::sort_keys;

  // A present key keeps its value.
  void insert(const char* key, int value);
  void insert_nowarning(const char* key, int value);

  int value(const char* key) const;
  int value(const char* key, int fallback) const;

  // These find a key that agrees with `key` in its first `length` bytes.
  bool in_mapn(const char* key, int length) const { return findPrefix(key, length) != nullptr; }
  int valuen(const char* key, int length) const;
  int valuen(const char* key, int length, int fallback) const;

  void reset_value(const char* key, int value);
  void addto(const char* key, int amount);
  void addto(const char* key, int amount, int initial);
  void delete_key(const char* key) { delete_TreeRec(key); }

  // Calls `visit(key, value)` in ascending order of the keys.
  void forEach(auto&& visit) const {
    forEachNode([&](const TreeRec& node) { visit(node.key.get(), node.ivalue); });
  }

  int sumValues() const;

  // size() records for the caller to give to MyFree; null for an empty map.
  StringiScore* sort_values() const;

  int readfile(const char* path, bool stopAtError);
  void writefile(const char* path) const;
  int print(bool keyFirst, int traversal) const;
};
