#pragma once

#include <mutex>

#include "IOption.h"
#include "navr_log_device.h"

namespace QV::Infra {

class IInstance;

// The capacity of the table of instances, whose cell indexes are the instance identifiers.
inline constexpr int kMaxInstances = 500;

// The engine-wide options and the table of live instances, which the engine does not own.
class IEngine {
 public:
  virtual ~IEngine() = default;
  virtual int release() = 0;

  virtual IOption* getOption() = 0;
  virtual NAVR_LOG_DEVICE* getLogDevice() = 0;

  // NAVR_E_INTERNAL if the table is full.
  virtual int insertToInstanceList(IInstance* instance, int* id) = 0;

  // NAVR_E_INTERNAL if no instance has this identifier.
  virtual int removeFromInstanceList(int id) = 0;

  virtual int isEmptyInstanceList(int& isEmpty) = 0;

  // Holds off every other writer of the engine-wide options while it is kept, so that a set of
  // values written under it never mixes with another. Readers of an option take no lock, and may
  // see a set half written. Take no other lock under it.
  virtual std::unique_lock<std::mutex> lockOptionWrites() = 0;
};

}  // namespace QV::Infra
