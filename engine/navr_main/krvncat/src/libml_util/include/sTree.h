#pragma once

#include "KeyTree.h"
#include "ml_read_result.h"

// A set of strings that counts how often each was inserted.
class sTree : private ml::KeyTree {
 public:
  // Only a `counting` set expects repeats, and prints the counts.
  explicit sTree(bool counting) : m_counting(counting) {}

  using KeyTree::sort_keys;

  void insert(const char* key) { insert_TreeRec(key, {}, splay(key), m_counting); }
  bool is_in_tree(const char* key) const { return in_map(key); }
  int n_elements() const { return size(); }

  // One key to a line.
  int readfile(const char* path);

  void print(bool html) const;
  void print_sorted_by_count(int max, bool html) const;

 private:
  bool m_counting;
};
