#include "ml_memory.h"

#include <gmock/gmock.h>
#include <unistd.h>

#include "ml_probes.h"
#include "skey_Cval_Map.h"

namespace {

// The checker's state is the process's, so each test has a child of its own. Standard error is what
// the parent gets to see.
void checkInChild(void (*work)()) {
  dup2(STDERR_FILENO, STDOUT_FILENO);
  doMemoryChecking();
  work();
  fflush(stdout);
  _exit(0);
}

TEST(MemoryCheckerDeathTest, ListsLiveBlocksAndCountsTheCalls) {
  const auto work = [] {
    void* block = MyMalloc("a.cpp", 12, 34);
    CheckMemory(false);
    MyFree("a.cpp", 13, block);
    CheckMemory(false);
    My_safe_strdup("a.cpp", 14, nullptr);
    CheckMemory(true);
    memoryCheckingOff();
    MyFree("a.cpp", 15, nullptr);
    CheckMemory(true);
  };
  EXPECT_EXIT(checkInChild(work), testing::ExitedWithCode(0),
              "^memory checking on...\n"
              "non NULL mem_tree\nline 12\ta.cpp\tsize=34\tmem=0x[0-9a-f]+\n1 nodes\n"
              "nmallocs=1\nnstrdups=1\nnfrees=1\nmem_tree is good\n"
              "memory checking off...\n$");
}

TEST(MemoryCheckerDeathTest, EndsTheProcessAtASecondFree) {
  const auto work = [] {
    char* copy = My_safe_strdup("a.cpp", 1, "text");
    MyFree("a.cpp", 2, copy);
    MyFree("a.cpp", 3, copy);
  };
  EXPECT_EXIT(checkInChild(work), testing::ExitedWithCode(1),
              "mem_tree is good\ncould not find memory 0x[0-9a-f]+ from free at 3 a.cpp\n");
}

TEST(MemoryCheckerDeathTest, FindsThatTheMapsReturnAllTheyTake) {
  const auto work = [] {
    {
      skey_Cval_Map map;
      for (int i = 0; i < 500; ++i)
        map.insert(i, "value");
      map.sort_keys(nullptr);
      MyFree(__FILE__, __LINE__, map.output_mapping(nullptr));
    }
    CheckMemory(true);
  };
  EXPECT_EXIT(checkInChild(work), testing::ExitedWithCode(0), "nstrdups=1000\n.*mem_tree is good");
}

}  // namespace
