// The maps with int keys, which are kept, and ordered, as decimal texts. In both a present key
// keeps its value.
#pragma once

#include "KeyTree.h"

class ikey_sval_Map {
 public:
  void insert(int key, const char* svalue);
  bool in_map(int key) const;
  const char* value(int key) const;
  void print() const;

 private:
  ml::KeyTree m_tree;
};

class ikey_ival_Map {
 public:
  void insert(int key, int value);
  bool in_map(int key) const;
  int value(int key) const;
  int value(int key, int fallback) const;
  void addto(int key, int amount);
  void addto(int key, int amount, int initial);

 private:
  ml::KeyTree m_tree;
};
