#pragma once

#include "IOption.h"

namespace QV::Infra {

// Option values that stand on their own: the engine's.
class Option : public IOption {
 public:
  const std::atomic<uint32_t>* getOptionDataPtr() const override { return m_values; }

  int setScanMode(NAVR_SCAN_MODE_ID mode) override { return _set(kScanMode, mode); }
  int getScanMode(NAVR_SCAN_MODE_ID* mode) const override { return _get(kScanMode, mode); }
  int setTimeout(uint32_t milliseconds) override { return _set(kTimeout, milliseconds); }
  int getTimeout(uint32_t* milliseconds) const override { return _get(kTimeout, milliseconds); }
  int setContentBufferSize(uint32_t size) override { return _set(kContentBufferSize, size); }
  int getContentBufferSize(uint32_t* size) const override { return _get(kContentBufferSize, size); }
  int setURLBufferSize(uint32_t size) override { return _set(kUrlBufferSize, size); }
  int getURLBufferSize(uint32_t* size) const override { return _get(kUrlBufferSize, size); }

 protected:
  enum Field { kScanMode, kTimeout, kContentBufferSize, kUrlBufferSize, kFieldCount };

  // Stores a value that is in the field's range.
  virtual int _set(Field field, uint32_t value);

  // Where the field's value is to be read; null if nowhere yet.
  virtual const std::atomic<uint32_t>* _source(Field field) const { return &m_values[field]; }

 private:
  int _get(Field field, uint32_t* value) const;

  std::atomic<uint32_t> m_values[kFieldCount] = {2, 2'000, 1'048'576, 2'318};
};

}  // namespace QV::Infra
