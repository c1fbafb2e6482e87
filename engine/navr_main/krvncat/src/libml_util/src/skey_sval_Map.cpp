#include "skey_sval_Map.h"

#include <numeric>
#include <utility>
#include <vector>

#include "TableReader.h"
#include "VectorStr.h"
#include "ml_log.h"

namespace {

auto lineInserter(skey_sval_Map& map) {
  return [&map](const ml::TableLine& line) {
    if (const auto entry = line.asText())
      line.insertNew(map, *entry);
  };
}

// The numbers below `count`, always in the same order.
std::vector<int> shuffledIndexes(int count) {
  constexpr int kStride = 3010349;
  std::vector<int> order(count);
  std::iota(order.begin(), order.end(), 0);
  for (int i = 0, other = 0; i + 1 < count; ++i) {
    other = i + 1 + (other + kStride) % (count - 1 - i);
    std::swap(order[i], order[other]);
  }
  return order;
}

}  // namespace

void skey_sval_Map::insert(const char* key, const char* svalue) {
  if (in_map(key))
    ML_LOG("skey_sval_Map::insert(%s %s) - key in map\n", key, svalue);
  else if (key)
    add(key, {.svalue = svalue}, splay(key));
}

const char* skey_sval_Map::value(const char* key) const {
  if (const TreeRec* node = find(key))
    return node->svalue.get();
  ML_LOG("warning in skey_sval_Map::value key=%s not in map\n", key);
  return nullptr;
}

const char* skey_sval_Map::value(const char* key, const char* fallback) const {
  const TreeRec* node = find(key);
  return node ? node->svalue.get() : fallback;
}

int skey_sval_Map::readfile(const char* path) {
  return ml::TableReader(path).forEachLine(lineInserter(*this));
}

int skey_sval_Map::readmem(const char* data, unsigned length) {
  return ml::TableReader(data, length).forEachLine(lineInserter(*this));
}

int skey_sval_Map::readSortedFile(const char* path) {
  VectorStr lines;
  if (const int rc = lines.readfile(path); rc != ML_READ_OK)
    return rc;

  const auto insertLine = lineInserter(*this);
  for (const int index : shuffledIndexes(lines.length()))
    insertLine({path, index, lines.value(index)});
  return ML_READ_OK;
}

void skey_sval_Map::print(int traversal) const {
  if (size() == 0)
    puts("skey_sval_Map is empty");
  else
    fprint_TreeRec(stdout, traversal, TREE_PRINT_KEY_SVALUE);
}
