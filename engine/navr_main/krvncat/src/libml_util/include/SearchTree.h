// The binary search tree under all the maps.
//
// It starts out unbalanced: its users keep it shallow on average by now and then asking for an
// insertion at the root. Sorted keys from a hostile page defeat that, so every node knows its
// height, and a tree that passes kMaxHeight is rebuilt and stays an AVL tree until it is emptied.
// No AVL tree that fits in memory is that tall, so no recursion here, the destructor's included,
// goes deeper.
#pragma once

#include <algorithm>
#include <memory>
#include <utility>

namespace ml {

// The base of a node type.
template <class Node>
struct TreeLinks {
  std::unique_ptr<Node> left;
  std::unique_ptr<Node> right;
  int height = 1;
};

// An `order` names the key in question: `order(node)` is negative, zero or positive as that key
// lies below, at or above the node's. Nothing here allocates.
template <class Node>
class SearchTree {
 public:
  using Link = std::unique_ptr<Node>;
  static constexpr int kMaxHeight = 48;

  const Node* root() const { return m_root.get(); }
  int size() const { return m_size; }
  int height() const { return heightOf(m_root); }

  Node* find(const auto& order) const {
    Node* node = m_root.get();
    while (node) {
      const int side = order(*node);
      if (side == 0)
        break;
      node = side < 0 ? node->left.get() : node->right.get();
    }
    return node;
  }

  // The key must be absent.
  void insert(const auto& order, Link node, bool atRoot = false) {
    ++m_size;
    place(m_root, order, node, atRoot && !m_balanced);
    limitHeight();
  }

  // For an absent key, the last node on its search path rises.
  void moveToRoot(const auto& order) {
    Link none;
    place(m_root, order, none, !m_balanced);
    limitHeight();
  }

  // Whether the key was present.
  bool erase(const auto& order) {
    if (!detach(m_root, order))
      return false;
    if (--m_size == 0)
      clear();
    return true;
  }

  void clear() { *this = {}; }

  void forEachInOrder(auto&& visit) const { walk(root(), visit, false); }
  void forEachPreOrder(auto&& visit) const { walk(root(), visit, true); }

 private:
  // Mirror-image cases are written once, with the side as an argument.
  enum Side : bool { kLeft, kRight };
  static Side opposite(Side side) { return side == kLeft ? kRight : kLeft; }
  static Link& child(const Link& node, Side side) {
    return side == kLeft ? node->left : node->right;
  }

  static int heightOf(const Link& node) { return node ? node->height : 0; }
  static int lean(const Link& node, Side side) {
    return heightOf(child(node, side)) - heightOf(child(node, opposite(side)));
  }
  static void measure(const Link& node) {
    node->height = 1 + std::max(heightOf(node->left), heightOf(node->right));
  }

  // Rotates the child on `side`, if there is one, above its parent.
  static void lift(Link& parent, Side side) {
    Link risen = std::move(child(parent, side));
    if (!risen)
      return;
    child(parent, side) = std::move(child(risen, opposite(side)));
    measure(parent);
    child(risen, opposite(side)) = std::move(parent);
    measure(risen);
    parent = std::move(risen);
  }

  // Brings a node up to date after a change below it.
  void settle(Link& node) {
    measure(node);
    const Side taller = lean(node, kLeft) > 0 ? kLeft : kRight;
    Link& below = child(node, taller);
    if (!m_balanced || !below || lean(node, taller) < 2)
      return;
    if (lean(below, taller) < 0)
      lift(below, opposite(taller));
    lift(node, taller);
  }

  void place(Link& at, const auto& order, Link& node, bool rise) {
    if (!at) {
      at = std::move(node);
    } else if (const int difference = order(*at); difference != 0) {
      const Side side = difference < 0 ? kLeft : kRight;
      place(child(at, side), order, node, rise);
      if (rise)
        lift(at, side);
      else
        settle(at);
    }
  }

  Link detach(Link& at, const auto& order) {
    if (!at)
      return nullptr;
    const int difference = order(*at);
    if (difference == 0)
      return unlink(at);
    Link found = detach(difference < 0 ? at->left : at->right, order);
    settle(at);
    return found;
  }

  // The node's place goes to its predecessor or, without a left subtree, to its right child.
  Link unlink(Link& at) {
    Link node = std::move(at);
    if (!node->left) {
      at = std::move(node->right);
      return node;
    }
    at = detachLast(node->left);
    at->left = std::move(node->left);
    at->right = std::move(node->right);
    settle(at);
    return node;
  }

  Link detachLast(Link& at) {
    if (!at->right) {
      Link last = std::move(at);
      at = std::move(last->left);
      return last;
    }
    Link last = detachLast(at->right);
    settle(at);
    return last;
  }

  void limitHeight() {
    if (height() <= kMaxHeight)
      return;
    m_balanced = true;
    appendAll(std::move(m_root));
  }

  // Inserts the nodes of a detached tree in ascending order, so that each is the greatest so far.
  void appendAll(Link node) {
    if (!node)
      return;
    appendAll(std::move(node->left));
    Link greater = std::move(node->right);
    node->height = 1;
    const auto aboveAll = [](const Node&) { return 1; };
    place(m_root, aboveAll, node, false);
    appendAll(std::move(greater));
  }

  static void walk(const Node* node, auto& visit, bool preOrder) {
    for (; node; node = node->right.get()) {
      if (preOrder)
        visit(*node);
      walk(node->left.get(), visit, preOrder);
      if (!preOrder)
        visit(*node);
    }
  }

  Link m_root;
  int m_size = 0;
  bool m_balanced = false;
};

}  // namespace ml
