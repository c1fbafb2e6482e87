#include "ikey_Map.h"

#include "DecimalKey.h"
#include "ml_arithmetic.h"
#include "ml_log.h"

using ml::DecimalKey;

void ikey_sval_Map::insert(int key, const char* svalue) {
  if (in_map(key))
    ML_LOG("ikey_sval_Map::insert(%s %s) - key in map\n", DecimalKey(key).text(), svalue);
  else
    m_tree.add(DecimalKey(key).text(), {.svalue = svalue}, isplay(key));
}

bool ikey_sval_Map::in_map(int key) const {
  return m_tree.in_map(DecimalKey(key).text());
}

const char* ikey_sval_Map::value(int key) const {
  if (const TreeRec* node = m_tree.find(DecimalKey(key).text()))
    return node->svalue.get();
  ML_LOG("warning in ikey_sval_Map::value key=%s not in map\n", DecimalKey(key).text());
  return nullptr;
}

void ikey_sval_Map::print() const {
  if (m_tree.size() == 0)
    puts("ikey_sval_Map is empty");
  else
    m_tree.printRuled(TREE_PRINT_KEY_SVALUE);
}

void ikey_ival_Map::insert(int key, int value) {
  m_tree.insert_TreeRec(DecimalKey(key).text(), {.ivalue = value}, isplay(key));
}

bool ikey_ival_Map::in_map(int key) const {
  return m_tree.in_map(DecimalKey(key).text());
}

int ikey_ival_Map::value(int key) const {
  if (const TreeRec* node = m_tree.find(DecimalKey(key).text()))
    return node->ivalue;
  ML_LOG("warning in ikey_ival_Map::value key=%s not in map\n", DecimalKey(key).text());
  return -1;
}

int ikey_ival_Map::value(int key, int fallback) const {
  const TreeRec* node = m_tree.find(DecimalKey(key).text());
  return node ? node->ivalue : fallback;
}

void ikey_ival_Map::addto(int key, int amount) {
  if (TreeRec* node = m_tree.find(DecimalKey(key).text()))
    node->ivalue = ml::wrappingSum(node->ivalue, amount);
  else
    ML_LOG("warning in ikey_ival_Map::addto key=%s not in map\n", DecimalKey(key).text());
}

void ikey_ival_Map::addto(int key, int amount, int initial) {
  if (in_map(key))
    addto(key, amount);
  else
    insert(key, initial);
}
