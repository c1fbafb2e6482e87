#include "sCount.h"

#include <algorithm>
#include <cstdio>

#include "ml_log.h"

sCount::sCount(int size) : m_size(size) {
  constexpr int kFallbackSize = 10;
  if (size < 1) {
    ML_LOG("sCount: error cannot call constructor with size=%d\n", size);
    m_size = kFallbackSize;
  }
  m_items = ml::allocate<Pair>(m_size);
}

void sCount::insert(const char* key, int count) {
  if (m_used < m_size)
    m_items[m_used++] = {key, count};
  else
    ML_LOG("sCount: warning inserted too many elements. size_allocated=%d\n", m_size);
}

void sCount::sort() {
  std::stable_sort(m_items.get(), m_items.get() + m_used,
                   [](const Pair& a, const Pair& b) { return a.count > b.count; });
}

void sCount::print(int max, bool html) const {
  if (html)
    puts("<TABLE BORDER=1>");
  for (int rank = 0; rank < std::min(m_used, max); ++rank) {
    printf(html ? "<TR> <TD>%d</TD> <TD>%s</TD> <TD>%d</TD> </TR>\n" : "%d\t%s\t%d\n", rank,
           m_items[rank].key, m_items[rank].count);
  }
  if (html)
    puts("</TABLE>");
}
