#pragma once

#include <memory>
#include <new>

#include "Exception.h"

namespace QV::Utility {

// The codes of the exceptions.
enum {
  LISTARRAY_E_NO_MEMORY = 10102,
  LISTARRAY_E_BOUNDS = 10103,
  LISTARRAY_E_INVALID = 10104,
};

// A table of fixed capacity that hands out identifiers, in constant time and without allocating.
// Free cells wait in a queue, so an identifier is reused as late as possible. A call that throws
// changes nothing. The owner does the locking.
template <class T>
class ListArray {
 public:
  // A table that has no cells and refuses every change.
  ListArray() = default;

  explicit ListArray(int capacity)
      : m_cells(new (std::nothrow) Cell[capacity]), m_capacity(capacity), m_lastFree(capacity - 1) {
    if (!m_cells)
      throw OutOfMemoryException(LISTARRAY_E_NO_MEMORY,
                                 "[listarray] ERROR: out of memory when initializing listarray.");
    for (int id = 0; id < capacity; ++id)
      m_cells[id].nextFree = id + 1;
  }

  int size() const { return m_count; }

  // Returns the identifier of the new element.
  int push_back(const T& value) {
    _requireCells();
    if (m_count >= m_capacity)
      throw ListArrayException(LISTARRAY_E_BOUNDS,
                               "[listarray] ERROR: no free space to insert element.");

    const int id = m_firstFree;
    Cell& cell = m_cells[id];
    cell.value = value;
    cell.isUsed = true;
    m_firstFree = cell.nextFree;
    ++m_count;
    return id;
  }

  void requireElement(int id) const {
    if (!_isInRange(id) || !m_cells[id].isUsed)
      throw ListArrayException(LISTARRAY_E_INVALID,
                               "[listarray] ERROR: specified element doen't exist.");
  }

  void recycle(int id) {
    _requireCells();
    if (m_count <= 0)
      throw ListArrayException(LISTARRAY_E_BOUNDS,
                               "[listarray] ERROR: no element can be recycled.");
    if (!_isInRange(id))
      throw ListArrayException(LISTARRAY_E_INVALID,
                               "[listarray] ERROR: invalid element id to recycle.");
    if (!m_cells[id].isUsed)
      throw ListArrayException(LISTARRAY_E_INVALID,
                               "[listarray] ERROR: can't recycle a free element.");

    if (m_count == m_capacity)
      m_firstFree = id;
    else
      m_cells[m_lastFree].nextFree = id;
    m_lastFree = id;
    m_cells[id].isUsed = false;
    --m_count;
  }

 private:
  struct Cell {
    T value{};
    bool isUsed = false;
    int nextFree = 0;
  };

  bool _isInRange(int id) const { return id >= 0 && id < m_capacity; }

  void _requireCells() const {
    if (!m_cells)
      throw ListArrayException(
          LISTARRAY_E_INVALID,
          "[listarray] ERROR: invalid operation, listarray is not allocated yet.");
  }

  std::unique_ptr<Cell[]> m_cells;
  int m_capacity = 0;
  int m_count = 0;
  // The ends of the queue; they mean nothing while the table is full.
  int m_firstFree = 0;
  int m_lastFree = 0;
};

}  // namespace QV::Utility
