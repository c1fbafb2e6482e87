// The calls that set and read an instance's options.

#include <cstring>
#include <iterator>
#include <utility>

#include "api_log.h"

using namespace navr;
using QV::Infra::IOption;

namespace {

// Both directions move an option as one 32-bit value, so 4 bytes is the only size accepted; a host
// passing an 8-byte integer gets NAVR_E_SIZE_MISMATCH.
constexpr uint32_t kValueSize = sizeof(uint32_t);

// The host's value need not be aligned.

int setValue(const char* caller, NAVR_OPTION_ID id, int (IOption::*set)(uint32_t), IOption& option,
             const void* bytes, uint32_t size) {
  // The step is logged under the wrapper that called, since all the setters share this body.
  NAVR_STEP_OF(caller);
  // This must come before the copy, which reads four bytes from the host whatever `size` says.
  if (size != kValueSize)
    return API_REASON(
        NAVR_E_SIZE_MISMATCH,
        "Fail to set instance option (%d) due to Invalid parameter size (%u), should be %u.", id,
        size, kValueSize);

  uint32_t value;
  std::memcpy(&value, bytes, sizeof value);
  // `set` is a pointer to an IOption member, so each wrapper picks its option by the setter it
  // passes. A result below NAVR_OK goes back unchanged; any other result becomes NAVR_OK.
  if (const int rc = (option.*set)(value); rc < NAVR_OK)
    return API_REASON(rc, "Fail to set instance option (%d) to (%d)", id, value);
  API_PROGRESS("Success to set instance option (%d) to (%d)", id, value);
  return NAVR_OK;
}

// Reads through a local, so the host's buffer stays untouched when the getter fails. It has no
// size parameter: the wrappers must have checked for four bytes before they call it.
int getValue(int (IOption::*get)(uint32_t*) const, const IOption& option, void* bytes) {
  uint32_t value;
  if (const int rc = (option.*get)(&value); rc < NAVR_OK)
    return rc;
  std::memcpy(bytes, &value, sizeof value);
  return NAVR_OK;
}

// `__func__` is evaluated here and so names this wrapper; inside setValue it would give the same
// name for every option.
int _setInstanceOptionScanMode(IOption& option, const void* value, uint32_t size) {
  return setValue(__func__, NAVR_OPTION_SCAN_MODE, &IOption::setScanMode, option, value, size);
}

int _setInstanceOptionContextBufferSize(IOption& option, const void* value, uint32_t size) {
  return setValue(__func__, NAVR_OPTION_CONTENT_BUFFER_SIZE, &IOption::setContentBufferSize, option,
                  value, size);
}

int _setInstanceOptionAnalyzeTimeout(IOption& option, const void* value, uint32_t size) {
  return setValue(__func__, NAVR_OPTION_ANALYZE_TIMEOUT, &IOption::setTimeout, option, value, size);
}

// The getters test the size themselves, each with its own message, and only then let getValue
// write to the buffer.
int _getInstanceOptionScanMode(const IOption& option, void* value, uint32_t size) {
  if (size != kValueSize)
    return API_REASON(
        NAVR_E_SIZE_MISMATCH,
        "Fail to get instance scan mode due to Invalid parameter size (%u), should be %u.", size,
        kValueSize);
  return getValue(&IOption::getScanMode, option, value);
}

int _getInstanceOptionContextBufferSize(const IOption& option, void* value, uint32_t size) {
  if (size != kValueSize)
    return API_REASON(
        NAVR_E_SIZE_MISMATCH,
        "Fail to get instance context buffer size due to Invalid parameter size (%u), should be %u.",
        size, kValueSize);
  return getValue(&IOption::getContentBufferSize, option, value);
}

int _getInstanceOptionAnalyzeTimeout(const IOption& option, void* value, uint32_t size) {
  if (size != kValueSize)
    return API_REASON(
        NAVR_E_SIZE_MISMATCH,
        "Fail to get instance analyze timeout due to Invalid parameter size (%u), should be %u.",
        size, kValueSize);
  return getValue(&IOption::getTimeout, option, value);
}

// One row per option. Both functions take an untyped buffer and its size, which lets the exported
// calls treat all options alike; a new option needs a row at the position equal to its ID.
struct OptionAccess {
  int (*set)(IOption& option, const void* value, uint32_t size);
  int (*get)(const IOption& option, void* value, uint32_t size);
};

// Indexed by NAVR_OPTION_ID.
constexpr OptionAccess kOptions[] = {
    {_setInstanceOptionScanMode, _getInstanceOptionScanMode},
    {_setInstanceOptionContextBufferSize, _getInstanceOptionContextBufferSize},
    {_setInstanceOptionAnalyzeTimeout, _getInstanceOptionAnalyzeTimeout},
};

}  // namespace

// Checks the handle, the pointer, the ID and the option object in that order, then leaves the size
// check and the store to the option's row in kOptions.
int NAVR_setInstanceOption(NAVR_INSTANCE_HANDLE* handle, NAVR_OPTION_ID id, const void* value,
                           uint32_t size) {
  if (!isValid(handle))
    return API_FAIL(NAVR_E_INVALID_PARAM, "Fail to set instance option due to invalid instance");
  if (!value)
    return API_FAIL(NAVR_E_INVALID_PARAM,
                    "Fail to set instance option due to invalid option parameter");

  // Reads `handle->name`, so it has to stay below the isValid test.
  API_PROGRESS("Start to set Instance Option %d to instance %s", id, handle->name);
  // Guards the table index below. With three rows, IDs 0 to 2 pass and 3 is refused; std::size is
  // unsigned, so a negative ID would convert to a huge number and be refused too.
  if (id >= std::size(kOptions))
    return API_FAIL(NAVR_E_INVALID_PARAM, "Failed to set instance option: unknown option ID %d.",
                    id);
  IOption* option = handle->instance->getOption();
  if (!option)
    return API_FAIL(NAVR_E_NOT_FOUND,
                    "Fail to set instance option due to unable to get instance option object");
  // The row has already logged its reason; this adds the option ID and the closing record, and
  // hands the row's code to the host unchanged.
  if (const int rc = kOptions[id].set(*option, value, size); rc != NAVR_OK)
    return API_FAIL(rc, "Failed to set Instance Option with Option ID %d, errno: %d.", id, rc);

  API_PROGRESS("Success to set Instance Option %d to instance %s", id, handle->name);
  return NAVR_OK;
}

// `size` works both ways: on entry it holds the capacity of `value`, and on return the size the
// option needs.
int NAVR_getInstanceOption(NAVR_INSTANCE_HANDLE* handle, NAVR_OPTION_ID id, void* value,
                           uint32_t* size) {
  if (!isValid(handle))
    return API_FAIL(NAVR_E_INVALID_PARAM, "Fail to get instance option due to invalid instance");
  if (!value || !size)
    return API_FAIL(NAVR_E_INVALID_PARAM,
                    "Fail to get instance option due to invalid option parameter");

  API_PROGRESS("Start to get Instance Option %d of instance %s", id, handle->name);
  if (id >= std::size(kOptions))
    return API_FAIL(NAVR_E_INVALID_PARAM, "Failed to get instance option: unknown option ID %d.",
                    id);
  const IOption* option = handle->instance->getOption();
  if (!option)
    return API_FAIL(NAVR_E_NOT_FOUND,
                    "Fail to get instance option due to unable to get instance option object");
  // std::exchange passes the host's old size to the getter and stores 4 in its place. The store
  // happens even if the getter then fails: a host that passes 2 gets NAVR_E_SIZE_MISMATCH and
  // finds 4 in `*size`, ready for a second call. The earlier returns leave `*size` as it was.
  if (const int rc = kOptions[id].get(*option, value, std::exchange(*size, kValueSize));
      rc != NAVR_OK)
    return API_FAIL(rc, "Failed to get Instance Option with Option ID %d, errno: %d.", id, rc);

  API_PROGRESS("Success to get Instance Option %d of instance %s", id, handle->name);
  return NAVR_OK;
}
