#pragma once

#include <memory>
#include <new>

#include "ListArray.h"
#include "navr_log.h"

namespace QV::Infra {

// Builds the table of an engine or an instance. Whatever that throws becomes NAVR_E_NO_MEMORY and
// one of the owner's `Messages`.
template <class Messages, class T>
int allocateList(std::unique_ptr<Utility::ListArray<T>>& list, int capacity,
                 const NAVR_LOG_DEVICE* log) {
  NAVR_STEP_OF("init");
  try {
    list = std::make_unique<Utility::ListArray<T>>(capacity);
    return NAVR_OK;
  } catch (const Utility::OutOfMemoryException& e) {
    NAVR_ERROR(log, Messages::kOutOfMemory, e.getErrorMessage());
  } catch (const Utility::ListArrayException& e) {
    NAVR_ERROR(log, Messages::kListArray, e.getErrorMessage());
  } catch (const Utility::Exception& e) {
    NAVR_ERROR(log, Messages::kException, e.getErrorMessage());
  } catch (const std::bad_alloc&) {
    NAVR_ERROR(log, Messages::kBadAlloc);
  } catch (...) {
    NAVR_ERROR(log, Messages::kUnexpected);
  }
  return NAVR_E_NO_MEMORY;
}

}  // namespace QV::Infra
