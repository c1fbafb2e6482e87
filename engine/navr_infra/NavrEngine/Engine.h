/*
 * Declares the engine that owns the options and the instance list, with one lock for each so that
 * changing options does not hold up the list.
 */
#pragma once

#include <memory>
#include <mutex>

#include "IEngine.h"
#include "ListArray.h"
#include "Option.h"
#include "cs_rwmutex.h"

namespace QV::Infra {

class Engine final : public IEngine {
 public:
  ~Engine() override;

  int init(NAVR_LOG_DEVICE* log);

  int release() override;
  IOption* getOption() override { return &m_option; }
  NAVR_LOG_DEVICE* getLogDevice() override { return m_log; }
  int insertToInstanceList(IInstance* instance, int* id) override;
  int removeFromInstanceList(int id) override;
  int isEmptyInstanceList(int& isEmpty) override;
  // The caller holds off other option writers for as long as it keeps the returned lock. getOption
  // does not take this lock, so writers must ask for it themselves.
  std::unique_lock<std::mutex> lockOptionWrites() override {
    return std::unique_lock(m_optionWrites);
  }

 private:
  int _createMutexes();
  int _destroyMutexes();
  int _lockResourceShared();
  int _unlockResourceShared();
  int _lockResourceExclusive();
  int _unlockResourceExclusive();

  // Borrowed: the engine does not release it.
  NAVR_LOG_DEVICE* m_log = nullptr;
  Option m_option;
  std::mutex m_optionWrites;
  std::unique_ptr<Utility::ListArray<IInstance*>> m_pInstanceList;
  // Null until init creates it.
  CS_RWMUTEX* m_listLock = nullptr;
};

}  // namespace QV::Infra
