/*
 * Creates a handler for each resource number from 1 to 5, checks its answers before anything is
 * loaded, then checks how bad arguments are refused.
 */
#include "ResourceFactory.h"

#include <gtest/gtest.h>

#include "Released.h"

namespace {

using namespace QV::Infra;
using QV::App::createResourceHandler;

TEST(ResourceFactory, MakesAnEmptyHandlerForEachResourceNumber) {
  IResourceHandler* handler = nullptr;
  for (uint32_t id = 1; id <= 5; ++id) {
    ASSERT_EQ(createResourceHandler(nullptr, id, nullptr, 0, &handler), 1);
    const Released<IResourceHandler> owner(handler);
    // The cache handler accepts a null argument, while the other four return -1.
    const int withoutArgument = id == RESOURCE_ID_CACHE ? 1 : -1;
    EXPECT_EQ(handler->loadResource(nullptr), withoutArgument);
    EXPECT_EQ(handler->registerSubResource(nullptr), withoutArgument);
    EXPECT_EQ(handler->getResource(), nullptr);
  }

  RESOURCE_FACTORY_FUNC_INFO info = {};
  EXPECT_EQ(createResourceHandler(nullptr, 6, &info, sizeof info, &handler), -12);
  // `handler` still held the loop's last pointer, so null here shows that the refused call cleared
  // it.
  EXPECT_EQ(handler, nullptr);
  EXPECT_EQ(createResourceHandler(nullptr, 1, &info, 2 * sizeof info, &handler), -23);
  EXPECT_EQ(createResourceHandler(nullptr, 1, nullptr, 0, nullptr), -1);
}

}  // namespace
