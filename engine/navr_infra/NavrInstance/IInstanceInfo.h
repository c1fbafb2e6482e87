#pragma once

#include "EncodingConverter.h"
#include "IOption.h"
#include "IResourceManager.h"

namespace QV::Infra {

// An instance as its contexts, their agents and its resource manager see it. What it hands out
// lives as long as it does.
class IInstanceInfo {
 public:
  // Null until the instance has been given a converter.
  virtual const ENCODING_CONV_INFO* getEncodingConverter() = 0;

  virtual IResourceManager* getResourceManager() = 0;
  virtual IOption* getOptionInfo() = 0;
  virtual ~IInstanceInfo() = default;
};

}  // namespace QV::Infra
