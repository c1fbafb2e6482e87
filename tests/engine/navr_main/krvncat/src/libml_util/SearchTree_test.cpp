#include "SearchTree.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <vector>

#include "test_process.h"

namespace {

struct Node : ml::TreeLinks<Node> {
  int key = 0;
};

struct Tree : ml::SearchTree<Node> {
  auto order(int key) {
    return [this, key](const Node& node) {
      ++comparisons;
      return key - node.key;
    };
  }

  void add(int key, bool atRoot) {
    auto node = std::make_unique<Node>();
    node->key = key;
    insert(order(key), std::move(node), atRoot);
  }

  std::vector<int> keys(bool preOrder = false) const {
    std::vector<int> keys;
    const auto note = [&](const Node& node) { keys.push_back(node.key); };
    preOrder ? forEachPreOrder(note) : forEachInOrder(note);
    return keys;
  }

  long comparisons = 0;
};

int depthOf(const Node* node) {
  return node ? 1 + std::max(depthOf(node->left.get()), depthOf(node->right.get())) : 0;
}

TEST(SearchTree, ReplacesAnErasedNodeByItsPredecessor) {
  Tree tree;
  for (const int key : {50, 20, 70, 40, 30, 80})
    tree.add(key, false);

  const std::pair<int, std::vector<int>> steps[] = {
      {50, {40, 20, 30, 70, 80}}, {70, {40, 20, 30, 80}}, {40, {30, 20, 80}}, {30, {20, 80}}};
  for (const auto& [key, preOrder] : steps) {
    EXPECT_TRUE(tree.erase(tree.order(key)));
    EXPECT_EQ(tree.keys(true), preOrder);
  }
}

TEST(SearchTree, IsLeftAloneUpToItsHeightLimit) {
  Tree tree;
  for (int key = 0; key < Tree::kMaxHeight; ++key)
    tree.add(key, false);
  EXPECT_EQ(tree.height(), Tree::kMaxHeight);
  tree.add(Tree::kMaxHeight, false);
  EXPECT_EQ(tree.height(), 6);
}

// Root insertions of sorted keys build a chain that no insertion ever walks down.
TEST(SearchTree, TakesSortedKeysInNLogNStepsOnASmallStack) {
  const int count = test::isEmulated() ? 5'000 : 50'000;
  for (const int step : {1, -1}) {
    for (const bool atRoot : {false, true}) {
      test::runOnSmallStack([&] {
        Tree tree;
        for (int i = 0; i < count; ++i)
          tree.add(i * step, atRoot);
        EXPECT_LE(depthOf(tree.root()), 23);
        EXPECT_LE(tree.comparisons, count * 23);
      });
    }
  }
}

TEST(SearchTree, AgreesWithASetBeforeAndAfterRebalancing) {
  Tree tree;
  std::set<int> model;
  std::minstd_rand random;
  for (int round = 0; round < 6000; ++round) {
    const bool sortedRun = round >= 3000 && round < 3200;
    const int key = sortedRun ? round : static_cast<int>(random() % 300);
    if (!sortedRun && random() % 3 == 0)
      ASSERT_EQ(tree.erase(tree.order(key)), model.erase(key) == 1);
    else if (model.insert(key).second)
      tree.add(key, random() % 4 == 0);
    else
      tree.moveToRoot(tree.order(key));

    ASSERT_EQ(tree.height(), depthOf(tree.root()));
    ASSERT_LE(tree.height(), round < 3200 ? Tree::kMaxHeight : 12);
  }
  EXPECT_EQ(tree.keys(), std::vector(model.begin(), model.end()));
  EXPECT_EQ(tree.size(), std::ssize(model));
}

}  // namespace
