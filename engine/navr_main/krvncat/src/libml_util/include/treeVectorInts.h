#pragma once

#include "SearchTree.h"
#include "VectorInts.h"
#include "ml_memory.h"

// A map from strings to lists of ints, under the same rules as the maps of KeyTree.h.
class treeVectorInts {
 public:
  // Appends to the key's list.
  void insert(const char* key, int value);

  bool in_map(const char* key) const;
  VectorInts* value(const char* key) const;
  void delete_tviRec(const char* key);
  void print() const;

 private:
  struct tviRec : ml::TreeLinks<tviRec>, ml::Allocated {
    ml::Block<char> key;
    VectorInts values{5};
  };

  ml::SearchTree<tviRec> m_nodes;
};
