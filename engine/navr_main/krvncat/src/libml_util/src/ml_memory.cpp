#include "ml_memory.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>

#include "SearchTree.h"

namespace {

struct LiveBlock : ml::TreeLinks<LiveBlock> {
  const char* file;
  int line;
  unsigned size;  // 0 for a copy of a string.
  void* mem;
};

bool checking = false;
int nmallocs = 0;
int nstrdups = 0;
int nfrees = 0;
constinit ml::SearchTree<LiveBlock> mem_tree;

auto addressOrder(void* mem) {
  return [mem](const LiveBlock& block) {
    return mem == block.mem ? 0 : std::less<>()(mem, block.mem) ? -1 : 1;
  };
}

[[noreturn]] void stop(const char* reason) {
  puts(reason);
  exit(EXIT_FAILURE);
}

// Gives `mem` back, or frees it and gives null when it cannot be recorded.
void* insert_mem(const char* file, int line, unsigned size, void* mem) {
  if (!mem)
    return nullptr;
  if (mem_tree.find(addressOrder(mem)))
    stop("error in insert_mem memory inserted twice???");

  std::unique_ptr<LiveBlock> block(new (std::nothrow) LiveBlock{{}, file, line, size, mem});
  if (!block) {
    free(mem);
    return nullptr;
  }
  mem_tree.insert(addressOrder(mem), std::move(block));
  return mem;
}

void delete_mem(const char* file, int line, void* mem) {
  if (!mem_tree.erase(addressOrder(mem))) {
    CheckMemory(true);
    printf("could not find memory %p from free at %d %s\n", mem, line, file);
    exit(EXIT_FAILURE);
  }
  ++nfrees;
}

void dump(const LiveBlock* block) {
  for (; block; block = block->right.get()) {
    printf("line %d\t%s\t", block->line, block->file);
    printf("size=%d\t", block->size);
    printf("mem=%p\n", block->mem);
    if (block->left) {
      printf("LC of %p\n", block->mem);
      dump(block->left.get());
    }
    if (block->right)
      printf("RC of %p\n", block->mem);
  }
}

}  // namespace

void* MyMalloc(const char* file, int line, unsigned size) {
  if (!checking)
    return malloc(size);
  ++nmallocs;
  return insert_mem(file, line, size, malloc(size));
}

char* My_safe_strdup(const char* file, int line, const char* text) {
  char* copy = text ? strdup(text) : nullptr;
  if (!checking)
    return copy;
  ++nstrdups;
  return static_cast<char*>(insert_mem(file, line, 0, copy));
}

void MyFree(const char* file, int line, void* block) {
  if (checking)
    delete_mem(file, line, block);
  free(block);
}

void doMemoryChecking() {
  checking = true;
  puts("memory checking on...");
}

void memoryCheckingOff() {
  checking = false;
  puts("memory checking off...");
}

void CheckMemory(bool verbose) {
  if (!checking)
    return;

  if (verbose) {
    printf("nmallocs=%d\n", nmallocs);
    printf("nstrdups=%d\n", nstrdups);
    printf("nfrees=%d\n", nfrees);
  }
  if (mem_tree.root()) {
    puts("non NULL mem_tree");
    dump(mem_tree.root());
    printf("%d nodes\n", mem_tree.size());
  } else if (verbose) {
    puts("mem_tree is good");
  }
}

ml::Block<char> ml::copyOf(const char* text, const char* file, int line) {
  Block<char> copy(My_safe_strdup(file, line, text));
  if (text && !copy)
    throw std::bad_alloc();
  return copy;
}
