#pragma once

#include "KeyTree.h"
#include "ml_read_result.h"
#include "skey_ival_Map.h"

class VectorStr;

// A map from strings to maps of inner strings with their counts. An int in the place of either
// string stands for its decimal text.
class skey_Cval_Map {
 public:
  struct Mapping {
    const char* outer;
    const char* inner;
  };

  explicit skey_Cval_Map(bool caseSensitive = true) : m_tree(caseSensitive) {}

  // An inner string that the key already has keeps its count.
  void insert(const char* key, const char* Csvalue, int ivalue = 1);
  void insert(int key, const char* Csvalue);
  void insert(const char* key, int inner, int ivalue = 1);
  void insert_vn(const char* key, const char* text, int length);

  bool in_map(const char* key) const { return m_tree.in_map(key); }
  bool in_map(int key) const;
  bool in_map(const char* key, const char* inner) const;
  bool in_map(int key, const char* inner) const;
  bool in_map(const char* key, int inner) const;

  // The nested map, or null.
  skey_ival_Map* Values(const char* key) const;
  skey_ival_Map* Values(int key) const;

  int value(const char* key, const char* inner, int fallback) const;
  int value(const char* key, int inner, int fallback) const;

  int nkeys() const { return m_tree.size(); }
  char** sort_keys(int* count);
  void delete_all_elements() { m_tree.delete_all_elements(); }

  // Every pair in ascending order, for the caller to give to MyFree; null when there is none.
  Mapping* output_mapping(int* count) const;

  // Reads sections that begin with a line `filename=NAME` and hold lines of a word, a tab and a
  // count. Words before the first section, and those in `exclude`, are left out.
  int readfile(const char* path, VectorStr* exclude);

  void print_keys() const;
  void print() const;

 private:
  ml::KeyTree m_tree;
};
