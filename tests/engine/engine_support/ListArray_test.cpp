#include "ListArray.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <memory>
#include <string>

using namespace QV::Utility;

namespace {

// The code and message of what `call` throws.
template <class Call>
std::string thrownBy(Call call) {
  try {
    call();
  } catch (const ListArrayException& e) {
    return std::to_string(e.getErrorCode()) + ' ' + e.getErrorMessage();
  }
  return "nothing";
}

TEST(ListArray, ReusesIdentifiersInTheOrderTheyWereFreedAfterTheUnusedOnes) {
  ListArray<char> list(4);
  for (const int id : {0, 1, 2})
    EXPECT_EQ(list.push_back('x'), id);
  list.recycle(1);
  list.recycle(0);
  for (const int id : {3, 1, 0})
    EXPECT_EQ(list.push_back('x'), id);

  // The queue of free cells starts afresh from a full table.
  list.recycle(2);
  list.recycle(3);
  EXPECT_EQ(list.size(), 2);
  for (const int id : {2, 3})
    EXPECT_EQ(list.push_back('x'), id);
}

TEST(ListArray, RefusesMisuseAndStaysAsItWas) {
  ListArray<char> list(2);
  EXPECT_EQ(thrownBy([&] { list.recycle(7); }),
            "10103 [listarray] ERROR: no element can be recycled.");
  list.push_back('a');
  for (const int id : {-1, 2})
    EXPECT_EQ(thrownBy([&] { list.recycle(id); }),
              "10104 [listarray] ERROR: invalid element id to recycle.");
  EXPECT_EQ(thrownBy([&] { list.recycle(1); }),
            "10104 [listarray] ERROR: can't recycle a free element.");
  for (const int id : {-1, 1, 2})
    EXPECT_EQ(thrownBy([&] { list.requireElement(id); }),
              "10104 [listarray] ERROR: specified element doen't exist.");
  EXPECT_EQ(list.push_back('b'), 1);
  EXPECT_EQ(thrownBy([&] { list.push_back('c'); }),
            "10103 [listarray] ERROR: no free space to insert element.");
  EXPECT_EQ(list.size(), 2);

  EXPECT_EQ(thrownBy([] { ListArray<char>().push_back('a'); }),
            "10104 [listarray] ERROR: invalid operation, listarray is not allocated yet.");
}

TEST(Exception, KeepsItsOwnMessageThroughACopy) {
  const std::string text(200, 'x');
  auto first = std::make_unique<BasicException>(5, text.c_str(), true);
  const BasicException copy = *first;
  first.reset();
  EXPECT_EQ(copy.getErrorMessage(), text.substr(0, 127));
  EXPECT_EQ(BasicException(5, text.c_str(), false).getErrorMessage(), text.c_str());

  EXPECT_STREQ(BasicException(5, "open:", ENOENT).getErrorMessage(),
               "open: No such file or directory");
  EXPECT_STREQ(BasicException(5, nullptr, ENOENT).getErrorMessage(), "");
  errno = ENOMEM;
  EXPECT_STREQ(OutOfMemoryException(5, "table").getErrorMessage(),
               "out of memory in module table, Cannot allocate memory");
}

}  // namespace
