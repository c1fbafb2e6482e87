#include "skey_dval_Map.h"

#include "TableReader.h"
#include "ml_arithmetic.h"
#include "ml_log.h"

int compare_StringScore(const void* a, const void* b) {
  return ml::threeWay(static_cast<const StringScore*>(b)->value,
                      static_cast<const StringScore*>(a)->value);
}

void skey_dval_Map::insert(const char* key, double value) {
  const bool atRoot = takePeriodStep();
  if (in_map(key))
    ML_LOG("skey_dval_Map::insert(%s, %8.3f) - key in map\n", key, value);
  else if (key)
    add(key, {.dvalue = value}, atRoot);
}

double skey_dval_Map::value(const char* key) const {
  if (const TreeRec* node = find(key))
    return node->dvalue;
  ML_LOG("warning in skey_dval_Map::value key=%s not in map\n", key);
  return -1.0;
}

double skey_dval_Map::value(const char* key, double fallback) const {
  const TreeRec* node = find(key);
  return node ? node->dvalue : fallback;
}

void skey_dval_Map::reset_value(const char* key, double value) {
  if (TreeRec* node = find(key))
    node->dvalue = value;
  else
    ML_LOG("warning in skey_dval_Map::reset_value key=%s not in map\n", key);
}

StringScore* skey_dval_Map::sort_values() const {
  return rank<StringScore>(&TreeRec::dvalue, compare_StringScore);
}

int skey_dval_Map::readfile(const char* path, bool keyFirst) {
  return ml::TableReader(path).forEachLine([&](const ml::TableLine& line) {
    if (const auto entry = line.asDouble(keyFirst))
      line.insertNew(*this, *entry);
  });
}

int skey_dval_Map::print(bool keyFirst, int traversal) const {
  return fprint_TreeRec(stdout, traversal,
                        keyFirst ? TREE_PRINT_KEY_DVALUE : TREE_PRINT_DVALUE_KEY);
}
