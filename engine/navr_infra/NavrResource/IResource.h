#pragma once

#include <cstdint>

namespace QV::Infra {

enum : uint32_t {
  RESOURCE_ID_OPTIONS = 1,
  RESOURCE_ID_CACHE = 2,
  RESOURCE_ID_PATTERN = 3,  // A whole pattern file, which brings the options and the next two.
  RESOURCE_ID_KRVNCAT = 4,
  RESOURCE_ID_DOMCAT = 5,
};

// The data of RESOURCE_ID_OPTIONS is an array of these.
struct OptionRecord {
  uint32_t id;  // A NAVR_OPTION_ID, or one to be ignored.
  uint32_t value;
};

// Loaded data. It belongs to its handler, and any number of threads read it at once.
class IResource {
 public:
  virtual ~IResource() = default;
  virtual uint32_t getResourceID() = 0;
  virtual void* getDataAddress() = 0;
  virtual uint32_t getDataSize() = 0;
};

}  // namespace QV::Infra
