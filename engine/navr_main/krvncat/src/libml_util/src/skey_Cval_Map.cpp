#include "skey_Cval_Map.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>

#include "DecimalKey.h"
#include "TableReader.h"
#include "VectorStr.h"
#include "ml_log.h"
#include "parse_string.h"
#include "safe_string.h"

using ml::DecimalKey;

void skey_Cval_Map::insert(const char* key, const char* Csvalue, int ivalue) {
  if (Csvalue)
    m_tree.insert_TreeRec(key, {.ivalue = ivalue, .inner = Csvalue}, splay(key));
  else
    ML_LOG("warning skey_Cval_Map::insert Csvalue == NULL\n");
}

void skey_Cval_Map::insert(int key, const char* Csvalue) {
  insert(DecimalKey(key).text(), Csvalue);
}

void skey_Cval_Map::insert(const char* key, int inner, int ivalue) {
  insert(key, DecimalKey(inner).text(), ivalue);
}

void skey_Cval_Map::insert_vn(const char* key, const char* text, int length) {
  constexpr int kMaxLength = 2047;
  if (!text)
    return insert(key, text);
  insert(key, std::string(text, strnlen(text, std::clamp(length, 0, kMaxLength))).c_str());
}

bool skey_Cval_Map::in_map(int key) const {
  return in_map(DecimalKey(key).text());
}

bool skey_Cval_Map::in_map(const char* key, const char* inner) const {
  const skey_ival_Map* nested = Values(key);
  return nested && nested->in_map(inner);
}

bool skey_Cval_Map::in_map(int key, const char* inner) const {
  return in_map(DecimalKey(key).text(), inner);
}

bool skey_Cval_Map::in_map(const char* key, int inner) const {
  return in_map(key, DecimalKey(inner).text());
}

skey_ival_Map* skey_Cval_Map::Values(const char* key) const {
  const TreeRec* node = m_tree.find(key);
  return node ? node->Cvalue.get() : nullptr;
}

skey_ival_Map* skey_Cval_Map::Values(int key) const {
  return Values(DecimalKey(key).text());
}

int skey_Cval_Map::value(const char* key, const char* inner, int fallback) const {
  const skey_ival_Map* nested = Values(key);
  return nested ? nested->value(inner, fallback) : fallback;
}

int skey_Cval_Map::value(const char* key, int inner, int fallback) const {
  return value(key, DecimalKey(inner).text(), fallback);
}

char** skey_Cval_Map::sort_keys(int* count) {
  if (count)
    *count = nkeys();
  return m_tree.sort_keys();
}

skey_Cval_Map::Mapping* skey_Cval_Map::output_mapping(int* count) const {
  int total = 0;
  m_tree.forEachNode([&](const TreeRec& node) { total += node.Cvalue->size(); });
  if (count)
    *count = total;
  if (total == 0)
    return nullptr;

  ml::Block<Mapping> pairs = ml::allocate<Mapping>(total);
  Mapping* next = pairs.get();
  m_tree.forEachNode([&](const TreeRec& node) {
    node.Cvalue->forEach([&](const char* inner, int) { *next++ = {node.key.get(), inner}; });
  });
  return pairs.release();
}

int skey_Cval_Map::readfile(const char* path, VectorStr* exclude) {
  constexpr char kHeading[] = "filename=";
  std::optional<std::string> section;
  parse_string fields;
  return ml::TableReader(path).forEachLine([&](const ml::TableLine& line) {
    if (strStartsWith(line.text, kHeading)) {
      const char* name = section.emplace(line.text + strlen(kHeading)).c_str();
      return insert(name, name);
    }
    fields.clear();
    fields.parse_line(line.text, '\t', 1, false);
    if (fields.nvalues() != 2)
      ML_LOG("warning line %d file %s\n", line.number, path);
    else if (section && !(exclude && exclude->find_index(fields.value(0)) >= 0))
      insert(section->c_str(), fields.value(0), safe_atoi(fields.value(1), -1));
  });
}

void skey_Cval_Map::print_keys() const {
  if (nkeys() == 0)
    puts("skey_Cval_Map is empty");
  else
    m_tree.printRuled(TREE_PRINT_KEY);
}

void skey_Cval_Map::print() const {
  m_tree.forEachNode([](const TreeRec& node) {
    printf("===== %s =====\n", node.key.get());
    node.Cvalue->print(true, TREE_IN_ORDER);
  });
}
