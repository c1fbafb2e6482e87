#include "KeyTree.h"

#include <cstdint>
#include <cstring>

#include "c_locale.h"
#include "ml_arithmetic.h"
#include "ml_log.h"
#include "safe_string.h"
#include "skey_ival_Map.h"

namespace {

constexpr int kSplayOdds = 15;

void printNode(FILE* out, const TreeRec& node, int option) {
  const char* key = node.key.get();
  switch (option) {
    case TREE_PRINT_HTML_KEY_COUNT:
      fprintf(out, "<TR> <TD>%s</TD> <TD>%d</TD> </TR>\n", key, node.count);
      break;
    case TREE_PRINT_KEY_COUNT:
      fprintf(out, "%s\t%d\n", key, node.count);
      break;
    case TREE_PRINT_HTML_KEY:
      fprintf(out, "<TR> <TD>%s</TD> </TR>\n", key);
      break;
    case TREE_PRINT_KEY:
      fprintf(out, "%s\n", key);
      break;
    case TREE_PRINT_KEY_IVALUE:
      fprintf(out, "%s\t%d\n", key, node.ivalue);
      break;
    case TREE_PRINT_IVALUE_KEY:
      fprintf(out, "%d\t%s\n", node.ivalue, key);
      break;
    case TREE_PRINT_KEY_SVALUE:
      fprintf(out, "%s\t%s\n", key, node.svalue ? node.svalue.get() : "");
      break;
    case TREE_PRINT_KEY_DVALUE:
      fprintf(out, "%s\t%f\n", key, node.dvalue);
      break;
    case TREE_PRINT_DVALUE_KEY:
      fprintf(out, "%f\t%s\n", node.dvalue, key);
      break;
    default:
      ML_LOG("fprint_TreeRec: bad print_option=%d\n", option);
  }
}

}  // namespace

bool splay(const char* key) {
  int64_t sum = 0;
  for (; key && *key; ++key)
    sum += static_cast<int8_t>(*key);
  return sum % kSplayOdds == 0;
}

bool isplay(int key) {
  return key % kSplayOdds == 0;
}

namespace ml {

KeyTree::KeyTree(bool caseSensitive) : m_caseSensitive(caseSensitive) {}

KeyTree::~KeyTree() = default;

auto KeyTree::orderOf(const char* key) const {
  return [key, exact = m_caseSensitive](const TreeRec& node) {
    return exact ? strcmp(key, node.key.get()) : safe_strcasecmp(key, node.key.get());
  };
}

TreeRec* KeyTree::find(const char* key) const {
  return key ? m_nodes.find(orderOf(key)) : nullptr;
}

TreeRec* KeyTree::findPrefix(const char* key, int length) const {
  const auto compare = m_caseSensitive ? safe_strncmp : safe_strncasecmp;
  return m_nodes.find([&](const TreeRec& node) { return compare(key, node.key.get(), length); });
}

void KeyTree::insert_TreeRec(const char* key, const Values& values, bool atRoot, bool quiet) {
  if (!key)
    return;
  TreeRec* node = find(key);
  if (!node)
    return add(key, values, atRoot);

  if (values.inner) {
    node->Cvalue->insert_nowarning(values.inner, values.ivalue);
  } else if (!quiet) {
    ML_LOG("warning in insert_TreeRec key %s inserted twice??? svalue=%s ivalue=%d\n", key,
           values.svalue ? values.svalue : "", values.ivalue);
  }
  node->count = wrappingSum(node->count, 1);
  if (atRoot)
    m_nodes.moveToRoot(orderOf(key));
}

void KeyTree::add(const char* key, const Values& values, bool atRoot) {
  auto node = std::make_unique<TreeRec>();
  node->key = copyOf(key);
  node->ivalue = values.ivalue;
  node->dvalue = values.dvalue;
  if (values.svalue)
    node->svalue = copyOf(values.svalue);
  if (values.inner) {
    node->Cvalue = std::make_unique<skey_ival_Map>(m_caseSensitive);
    node->Cvalue->insert(values.inner, values.ivalue);
  }
  m_nodes.insert(orderOf(key), std::move(node), atRoot);
}

void KeyTree::delete_TreeRec(const char* key) {
  if (!key || !m_nodes.erase(orderOf(key)))
    ML_LOG("error in delete_TreeRec root==NULL\n");
}

void KeyTree::delete_all_elements() {
  m_nodes.clear();
}

char** KeyTree::sort_keys() {
  m_sortedKeys = allocate<char*>(size());
  char** next = m_sortedKeys.get();
  forEachNode([&](const TreeRec& node) { *next++ = node.key.get(); });
  return m_sortedKeys.get();
}

int KeyTree::fprint_TreeRec(FILE* out, int traversal, int option) const {
  if (traversal != TREE_IN_ORDER && traversal != TREE_PRE_ORDER)
    ML_LOG("fprint_TreeRec: bad traversal=%d\n", traversal);

  const primitives::ScopedCLocale locale;
  const auto print = [&](const TreeRec& node) { printNode(out, node, option); };
  if (traversal == TREE_PRE_ORDER)
    m_nodes.forEachPreOrder(print);
  else
    m_nodes.forEachInOrder(print);
  return size();
}

void KeyTree::printRuled(int option) const {
  puts("===============");
  fprint_TreeRec(stdout, TREE_IN_ORDER, option);
  puts("===============");
}

bool KeyTree::takePeriodStep() {
  constexpr double kLongestPeriod = 200;
  if ((size() + 1) % static_cast<int>(m_rootInsertPeriod) != 0)
    return false;
  if (m_rootInsertPeriod < kLongestPeriod)
    m_rootInsertPeriod += 0.5;
  return true;
}

}  // namespace ml
