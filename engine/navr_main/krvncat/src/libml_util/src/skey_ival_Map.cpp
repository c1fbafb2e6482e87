#include "skey_ival_Map.h"

#include "TableReader.h"
#include "ml_arithmetic.h"
#include "ml_log.h"
#include "owners.h"

int compare_StringiScore(const void* a, const void* b) {
  return ml::threeWay(static_cast<const StringiScore*>(b)->value,
                      static_cast<const StringiScore*>(a)->value);
}

skey_ival_Map& skey_ival_Map::set_map_IC() {
  ignoreCase();
  return *this;
}

void skey_ival_Map::insert(const char* key, int value) {
  const bool atRoot = takePeriodStep();
  if (in_map(key))
    ML_LOG("skey_ival_Map::insert(%s %d) - key in map\n", key, value);
  else if (key)
    add(key, {.ivalue = value}, atRoot);
}

void skey_ival_Map::insert_nowarning(const char* key, int value) {
  if (key && !in_map(key))
    add(key, {.ivalue = value}, takePeriodStep());
}

int skey_ival_Map::value(const char* key) const {
  if (const TreeRec* node = find(key))
    return node->ivalue;
  ML_LOG("warning in skey_ival_Map::value key=%s not in map\n", key);
  return -1;
}

int skey_ival_Map::value(const char* key, int fallback) const {
  const TreeRec* node = find(key);
  return node ? node->ivalue : fallback;
}

int skey_ival_Map::valuen(const char* key, int length) const {
  if (const TreeRec* node = findPrefix(key, length))
    return node->ivalue;
  ML_LOG("warning in skey_ival_Map::valuen keylen=%d key=%s not in map\n", length, key);
  return -1;
}

int skey_ival_Map::valuen(const char* key, int length, int fallback) const {
  const TreeRec* node = findPrefix(key, length);
  return node ? node->ivalue : fallback;
}

void skey_ival_Map::reset_value(const char* key, int value) {
  if (TreeRec* node = find(key))
    node->ivalue = value;
  else
    ML_LOG("warning in skey_ival_Map::reset_value key=%s not in map\n", key);
}

void skey_ival_Map::addto(const char* key, int amount) {
  if (TreeRec* node = find(key))
    node->ivalue = ml::wrappingSum(node->ivalue, amount);
  else
    ML_LOG("warning in skey_ival_Map::addto key=%s not in map\n", key);
}

void skey_ival_Map::addto(const char* key, int amount, int initial) {
  if (TreeRec* node = find(key))
    node->ivalue = ml::wrappingSum(node->ivalue, amount);
  else if (key)
    add(key, {.ivalue = initial}, takePeriodStep());
}

int skey_ival_Map::sumValues() const {
  int sum = 0;
  forEach([&](const char*, int value) { sum = ml::wrappingSum(sum, value); });
  return sum;
}

StringiScore* skey_ival_Map::sort_values() const {
  return rank<StringiScore>(&TreeRec::ivalue, compare_StringiScore);
}

int skey_ival_Map::readfile(const char* path, bool stopAtError) {
  ml::TableReader reader(path);
  while (const auto line = reader.next()) {
    const auto entry = line->asInt();
    if (entry && line->insertNew(*this, *entry))
      continue;
    if (stopAtError)
      return ML_READ_E_FAILED;
  }
  return reader.isOpen() ? ML_READ_OK : ML_READ_E_FAILED;
}

void skey_ival_Map::writefile(const char* path) const {
  if (const primitives::FileOwner file{path ? fopen(path, "we") : nullptr})
    fprint_TreeRec(file.get(), TREE_IN_ORDER, TREE_PRINT_KEY_IVALUE);
  else
    ML_LOG("skey_ival_Map::writefile: cannot open %s\n", path ? path : "");
}

int skey_ival_Map::print(bool keyFirst, int traversal) const {
  return fprint_TreeRec(stdout, traversal,
                        keyFirst ? TREE_PRINT_KEY_IVALUE : TREE_PRINT_IVALUE_KEY);
}
