// Stand-ins that make the framework meet what real patterns and instances never give it.
#pragma once

#include <string>

#include "IInstanceInfo.h"
#include "Option.h"

namespace test {

struct FakeInstanceInfo : QV::Infra::IInstanceInfo {
  const QV::Infra::ENCODING_CONV_INFO* getEncodingConverter() override { return nullptr; }
  QV::Infra::IResourceManager* getResourceManager() override { return nullptr; }
  QV::Infra::IOption* getOptionInfo() override { return &option; }

  QV::Infra::Option option;
};

// A loaded handler that is its own resource, and may bring one other along.
struct FakeHandler : QV::Infra::IResourceHandler, QV::Infra::IResource {
  explicit FakeHandler(uint32_t id, FakeHandler* sub = nullptr) : id(id), sub(sub) {}

  int init(NAVR_LOG_DEVICE*, QV::Infra::ResourceHandlerFactory) override { return 1; }
  int release() override { return 1; }
  QV::Infra::IResource* getResource() override { return this; }
  int loadResource(QV::Infra::IDataReader*) override { return 1; }
  int registerSubResource(QV::Infra::IResourceManager* manager) override {
    return sub ? manager->setResourceHandlerByID(sub->id, sub, nullptr) : 1;
  }
  int unregisterSubResource(QV::Infra::IResourceManager* manager) override {
    return sub ? manager->setResourceHandlerByID(sub->id, nullptr, nullptr) : 1;
  }

  uint32_t getResourceID() override { return id; }
  void* getDataAddress() override { return data.data(); }
  uint32_t getDataSize() override { return data.size(); }

  uint32_t id;
  FakeHandler* sub;
  std::string data;
};

}  // namespace test
