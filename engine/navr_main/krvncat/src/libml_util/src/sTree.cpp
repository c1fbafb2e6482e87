#include "sTree.h"

#include "TableReader.h"
#include "ml_log.h"
#include "sCount.h"

int sTree::readfile(const char* path) {
  ml::TableReader reader(path);
  if (!reader.isOpen())
    ML_LOG("cannot open %s\n", path);

  return reader.forEachLine([&](const ml::TableLine& line) {
    if (is_in_tree(line.text))
      ML_LOG("warning: duplicated file=%s line %d: %s\n", path, line.number, line.text);
    else
      insert(line.text);
  });
}

void sTree::print(bool html) const {
  if (html) {
    puts("<TABLE BORDER=1>");
    fprint_TreeRec(stdout, TREE_IN_ORDER,
                   m_counting ? TREE_PRINT_HTML_KEY_COUNT : TREE_PRINT_HTML_KEY);
    puts("</TABLE>");
  } else {
    fprint_TreeRec(stdout, TREE_IN_ORDER, m_counting ? TREE_PRINT_KEY_COUNT : TREE_PRINT_KEY);
  }
  printf("total %d nodes\n", size());
}

void sTree::print_sorted_by_count(int max, bool html) const {
  sCount ranking(size());
  forEachNode([&](const TreeRec& node) { ranking.insert(node.key.get(), node.count); });
  ranking.sort();
  ranking.print(max, html);
}
