#pragma once

#include <atomic>
#include <cstdint>

namespace QV::Infra {

using NAVR_SCAN_MODE_ID = uint32_t;
inline constexpr NAVR_SCAN_MODE_ID kHighestScanMode = 3;

// Option values, which any thread may read or set at any time. navreng.h has their ranges.
class IOption {
 public:
  virtual ~IOption() = default;

  // The object's own four values, consecutive and in the order of the operations below.
  virtual const std::atomic<uint32_t>* getOptionDataPtr() const = 0;

  virtual int setScanMode(NAVR_SCAN_MODE_ID mode) = 0;
  virtual int getScanMode(NAVR_SCAN_MODE_ID* mode) const = 0;
  virtual int setTimeout(uint32_t milliseconds) = 0;
  virtual int getTimeout(uint32_t* milliseconds) const = 0;
  virtual int setContentBufferSize(uint32_t size) = 0;
  virtual int getContentBufferSize(uint32_t* size) const = 0;
  virtual int setURLBufferSize(uint32_t size) = 0;
  virtual int getURLBufferSize(uint32_t* size) const = 0;
};

}  // namespace QV::Infra
