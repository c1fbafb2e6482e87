#pragma once

#include <cstdio>
#include <span>

#include "ml_memory.h"

// A growable array of ints, each with a count and a double. An index may reach any item within the
// capacity, used or not; one outside it is logged, and reads as 0 or changes nothing.
class VectorInts {
 public:
  struct Item {
    int value;
    int count;
    double dvalue;
  };
  enum SortOrder : int { kAscending = 1, kDescending = 2 };

  explicit VectorInts(int capacity);

  int length() const { return m_count; }
  int capacity() const { return m_capacity; }
  void clear();

  Item& Append(int value);
  Item& AppendStr(const char* text);  // -1 for a text that is no number.

  int value(int index) const;
  int count_value(int index) const;
  double double_value(int index) const;
  void set(int index, int value);
  void addto(int index, int amount);
  void delete_element(int index);

  void sort();
  void sort_by_count(int order);  // Equal counts go by ascending value.
  bool isSorted() const;          // By count.

  // These keep the items ordered by count or, for a double key, by dvalue, and give the new length.
  // The first form takes the value for its key.
  int insertOrdered(int value);
  int insertOrdered(int value, int key);
  int insertOrdered(int value, double key);

  // An index, or -1. Sorts the items first if need be.
  int find_index(int value);

  // Gives the index of a value that is present, else the new length.
  int insertNoDups(int value);

  // Counts a value that is present, and appends any other with the count 1.
  void insertWithCount(int value);

  void print(const char* name = nullptr) const;
  void fprint_row(FILE* out, bool withCounts, char separator, bool newline) const;

 private:
  std::span<Item> used() const { return {m_items.get(), static_cast<size_t>(m_count)}; }
  bool reaches(int index) const { return index >= 0 && index < m_capacity; }
  void increaseMemory();
  void reallocate(size_t capacity);
  template <class Key>
  int insertBy(Key Item::*key, const Item& item);

  int m_count = 0;
  int m_capacity = 0;
  ml::Block<Item> m_items;
  bool m_sorted = true;  // By value.
};
