#include "VectorInts.h"

#include <algorithm>

#include "bisect.h"
#include "c_locale.h"
#include "ml_arithmetic.h"
#include "ml_log.h"
#include "safe_string.h"

VectorInts::VectorInts(int capacity) {
  reallocate(std::max(capacity, 1));
}

void VectorInts::reallocate(size_t capacity) {
  ml::Block<Item> items = ml::allocate<Item>(capacity);
  std::fill(std::copy_n(m_items.get(), m_capacity, items.get()), items.get() + capacity, Item{});
  m_items = std::move(items);
  m_capacity = static_cast<int>(capacity);
}

// Makes room for one more item.
void VectorInts::increaseMemory() {
  if (m_count == m_capacity)
    reallocate(2 * static_cast<size_t>(m_capacity));
}

void VectorInts::clear() {
  m_count = 0;
  m_sorted = true;
}

VectorInts::Item& VectorInts::Append(int value) {
  increaseMemory();
  m_sorted = false;
  return m_items[m_count++] = {value, 0, 0.0};
}

VectorInts::Item& VectorInts::AppendStr(const char* text) {
  return Append(safe_atoi(text, -1));
}

int VectorInts::value(int index) const {
  if (reaches(index))
    return m_items[index].value;
  ML_LOG("VectorInts::value error: xi=%d n=%d\n", index, m_capacity);
  return 0;
}

int VectorInts::count_value(int index) const {
  if (reaches(index))
    return m_items[index].count;
  ML_LOG("VectorInts::count_value error: xi=%d n=%d\n", index, m_capacity);
  return 0;
}

double VectorInts::double_value(int index) const {
  if (reaches(index))
    return m_items[index].dvalue;
  ML_LOG("VectorInts::double_value error: xi=%d n=%d\n", index, m_capacity);
  return 0;
}

void VectorInts::set(int index, int value) {
  if (!reaches(index)) {
    ML_LOG("VectorInts::set error: xi=%d n=%d\n", index, m_capacity);
    return;
  }
  m_items[index].value = value;
  m_count = std::max(m_count, index + 1);
  m_sorted = false;
}

void VectorInts::addto(int index, int amount) {
  if (!reaches(index)) {
    ML_LOG("VectorInts::addto error: xi=%d n=%d\n", index, m_capacity);
    return;
  }
  m_items[index].value = ml::wrappingSum(m_items[index].value, amount);
  m_sorted = false;
}

void VectorInts::delete_element(int index) {
  if (!reaches(index)) {
    ML_LOG("VectorInts::delete_element error: xi=%d n=%d\n", index, m_capacity);
  } else if (index < m_count) {
    std::shift_left(used().begin() + index, used().end(), 1);
    --m_count;
  }
}

void VectorInts::sort() {
  std::stable_sort(used().begin(), used().end(),
                   [](const Item& a, const Item& b) { return a.value < b.value; });
  m_sorted = true;
}

void VectorInts::sort_by_count(int order) {
  if (order != kAscending && order != kDescending) {
    ML_LOG("VectorInts::sort_by_count: bad sort_order=%d\n", order);
    return;
  }
  std::stable_sort(used().begin(), used().end(), [order](const Item& a, const Item& b) {
    if (a.count == b.count)
      return a.value < b.value;
    return order == kAscending ? a.count < b.count : a.count > b.count;
  });
  m_sorted = false;
}

bool VectorInts::isSorted() const {
  return std::is_sorted(used().begin(), used().end(),
                        [](const Item& a, const Item& b) { return a.count < b.count; });
}

template <class Key>
int VectorInts::insertBy(Key Item::*key, const Item& item) {
  increaseMemory();
  int gap = m_count;
  for (; gap > 0 && m_items[gap - 1].*key > item.*key; --gap)
    m_items[gap] = m_items[gap - 1];
  m_items[gap] = item;

  // The place was chosen by key, which need not agree with the order of the values.
  m_sorted = m_sorted && (gap == 0 || m_items[gap - 1].value <= item.value) &&
             (gap == m_count || item.value <= m_items[gap + 1].value);
  return ++m_count;
}

int VectorInts::insertOrdered(int value) {
  return insertOrdered(value, value);
}

int VectorInts::insertOrdered(int value, int key) {
  return insertBy(&Item::count, {value, key, 0.0});
}

int VectorInts::insertOrdered(int value, double key) {
  return insertBy(&Item::dvalue, {value, 0, key});
}

int VectorInts::find_index(int value) {
  if (!m_sorted)
    sort();
  return ml::bisect(m_count, [&](int index) { return ml::threeWay(m_items[index].value, value); });
}

int VectorInts::insertNoDups(int value) {
  const int index = find_index(value);
  return index >= 0 ? index : insertOrdered(value);
}

void VectorInts::insertWithCount(int value) {
  increaseMemory();
  for (Item& item : used()) {
    if (item.value == value) {
      item.count = ml::wrappingSum(item.count, 1);
      return;
    }
  }
  Append(value).count = 1;
}

void VectorInts::print(const char* name) const {
  const primitives::ScopedCLocale locale;
  for (int i = 0; i < m_count; ++i) {
    const Item& item = m_items[i];
    if (name)
      printf("%s[%d]=%d", name, i, item.value);
    else
      printf("VectorInts[%d]=%d", i, item.value);
    if (item.count != 0)
      printf(" (%d)", item.count);
    if (item.dvalue != 0)
      printf(" (%6.3f)", item.dvalue);
    putchar('\n');
  }
}

void VectorInts::fprint_row(FILE* out, bool withCounts, char separator, bool newline) const {
  for (int i = 0; i < m_count; ++i) {
    if (i > 0)
      fputc(separator, out);
    fprintf(out, "%d", m_items[i].value);
    if (withCounts)
      fprintf(out, ":%d", m_items[i].count);
  }
  if (newline)
    fputc('\n', out);
}
