// The body of the set and map classes: a search tree keyed by strings, with one kind of node for
// every kind of value.
//
// Keys and texts are copied, and a null key is never present. What a map hands out points into it.
// Asking for an absent key without a fallback is logged, and gives -1 or null. An operation that
// throws std::bad_alloc leaves the contents as they were. Several threads may search a map that
// nobody changes or sorts.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "SearchTree.h"
#include "ml_memory.h"

class skey_ival_Map;

struct TreeRec : ml::TreeLinks<TreeRec>, ml::Allocated {
  int count = 1;  // Of the insertions of this key.
  ml::Block<char> key;
  int ivalue = 0;
  double dvalue = 0;
  ml::Block<char> svalue;
  std::unique_ptr<skey_ival_Map> Cvalue;
};

enum TREE_TRAVERSAL : int { TREE_IN_ORDER = 1, TREE_PRE_ORDER = 2 };

enum TREE_PRINT_OPTION : int {
  TREE_PRINT_HTML_KEY_COUNT = 1,
  TREE_PRINT_KEY_COUNT = 2,
  TREE_PRINT_HTML_KEY = 3,
  TREE_PRINT_KEY = 4,
  TREE_PRINT_KEY_IVALUE = 5,
  TREE_PRINT_IVALUE_KEY = 6,
  TREE_PRINT_KEY_SVALUE = 7,
  TREE_PRINT_KEY_DVALUE = 8,
  TREE_PRINT_DVALUE_KEY = 9,
};

// Whether a key is one of those, about one in fifteen, that are inserted at the root.
bool splay(const char* key);
bool isplay(int key);

namespace ml {

class KeyTree {
 public:
  // What a new node holds. With an `inner` key it also gets a nested map of {inner: ivalue}.
  struct Values {
    int ivalue = 0;
    double dvalue = 0;
    const char* svalue = nullptr;
    const char* inner = nullptr;
  };

  explicit KeyTree(bool caseSensitive = true);
  ~KeyTree();

  void ignoreCase() { m_caseSensitive = false; }

  int size() const { return m_nodes.size(); }
  int maxDepth() const { return m_nodes.height(); }
  bool in_map(const char* key) const { return find(key) != nullptr; }

  TreeRec* find(const char* key) const;

  // The first node on the search path whose first `length` bytes are those of `key`.
  TreeRec* findPrefix(const char* key, int length) const;

  // A present key keeps its values and is counted. That is logged unless `quiet` is set or there is
  // an inner key, which then joins the nested map.
  void insert_TreeRec(const char* key, const Values& values, bool atRoot, bool quiet = false);

  // For a key that is known to be absent, and not null.
  void add(const char* key, const Values& values, bool atRoot);

  void delete_TreeRec(const char* key);
  void delete_all_elements();

  // In ascending order of the keys.
  void forEachNode(auto&& visit) const { m_nodes.forEachInOrder(visit); }

  // size() keys in ascending order, in an array that is the tree's and lasts until the next call.
  char** sort_keys();

  // Gives the number of nodes.
  int fprint_TreeRec(FILE* out, int traversal, int option) const;

  // Prints the nodes to standard output between two rules.
  void printRuled(int option) const;

 protected:
  // Whether this insertion is one of those that go to the root, which become rarer as a map grows.
  bool takePeriodStep();

  // An array of {key, value} records in the order of `compare`, for the caller to give to MyFree.
  template <class Score, class Value>
  Score* rank(Value TreeRec::*value, int (*compare)(const void*, const void*)) const {
    if (size() == 0)
      return nullptr;
    Block<Score> scores = allocate<Score>(size());
    Score* next = scores.get();
    forEachNode([&](const TreeRec& node) { *next++ = {node.key.get(), node.*value}; });
    qsort(scores.get(), size(), sizeof(Score), compare);
    return scores.release();
  }

 private:
  auto orderOf(const char* key) const;

  SearchTree<TreeRec> m_nodes;
  Block<char*> m_sortedKeys;
  double m_rootInsertPeriod = 3.0;
  bool m_caseSensitive;
};

}  // namespace ml
