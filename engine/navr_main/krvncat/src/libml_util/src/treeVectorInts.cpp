#include "treeVectorInts.h"

#include "ml_log.h"
#include "safe_string.h"

namespace {

auto orderOf(const char* key) {
  return [key](const auto& node) { return safe_strcmp(key, node.key.get()); };
}

}  // namespace

void treeVectorInts::insert(const char* key, int value) {
  if (tviRec* present = m_nodes.find(orderOf(key))) {
    present->values.Append(value);
  } else if (key) {
    auto node = std::make_unique<tviRec>();
    node->key = ml::copyOf(key);
    node->values.Append(value);
    m_nodes.insert(orderOf(key), std::move(node));
  }
}

bool treeVectorInts::in_map(const char* key) const {
  return m_nodes.find(orderOf(key)) != nullptr;
}

VectorInts* treeVectorInts::value(const char* key) const {
  if (tviRec* node = m_nodes.find(orderOf(key)))
    return &node->values;
  ML_LOG("warning in treeVectorInts::value key=%s not in map\n", key);
  return nullptr;
}

void treeVectorInts::delete_tviRec(const char* key) {
  if (!m_nodes.erase(orderOf(key)))
    ML_LOG("error in delete_tviRec root==NULL\n");
}

void treeVectorInts::print() const {
  if (m_nodes.size() == 0)
    puts("treeVectorInts is empty");
  m_nodes.forEachPreOrder([](const tviRec& node) { node.values.print(node.key.get()); });
}
