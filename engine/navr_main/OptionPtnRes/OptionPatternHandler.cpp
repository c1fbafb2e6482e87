#include "OptionPatternHandler.h"

#include <bit>
#include <new>
#include <span>

#include "navr_log.h"

namespace QV::App {

using namespace Infra;

namespace {

constexpr uint32_t kRecordSize = sizeof(OptionRecord);

// The records are read as they lie in the file.
static_assert(kRecordSize == 8 && std::endian::native == std::endian::little);

}  // namespace

int OptionPatternHandler::loadResource(IDataReader* reader) {
  if (!reader)
    return HANDLER_E_INVALID_PARAM;
  if (m_resource)
    return NAVR_FAIL(m_log, HANDLER_E_ALREADY_LOADED,
                     "Can only load option data into a empty resource.");

  NAVR_DETAIL(m_log, "Begin to load resource #%u.", RESOURCE_ID_OPTIONS);
  std::unique_ptr<OptionPattern> options(new (std::nothrow) OptionPattern);
  if (!options)
    return NAVR_FAIL(m_log, HANDLER_E_NO_MEMORY, "Failed to allocate option data resource.");

  const int size = reader->size();
  if (size <= 0)
    return NAVR_FAIL(m_log, HANDLER_E_LOAD, "Can get option data size, error code = %d.", size);
  if (static_cast<uint32_t>(size) < kRecordSize)
    return NAVR_FAIL(m_log, HANDLER_E_LOAD, "Invalid option data size, should be larger than %u.",
                     kRecordSize);
  if (size % kRecordSize != 0)
    NAVR_WARNING(m_log, "Size of option data (%d) is not multiple of %u", size, kRecordSize);

  if (const int rc = _readRecords(*reader, size, *options); rc != HANDLER_OK)
    return rc;
  for (const OptionRecord& record : std::span(options->m_records.get(), options->m_count))
    NAVR_DETAIL(m_log, "Option #%u = %u.", record.id, record.value);
  m_resource = std::move(options);
  return HANDLER_OK;
}

int OptionPatternHandler::_readRecords(IDataReader& reader, uint32_t size, OptionPattern& options) {
  NAVR_STEP_OF("loadResource");
  // A last record that is cut short is read too, but not counted.
  options.m_count = size / kRecordSize;
  options.m_records.reset(new (std::nothrow) OptionRecord[options.m_count + 1]);
  if (!options.m_records)
    return NAVR_FAIL(m_log, HANDLER_E_NO_MEMORY, "Failed to allocate memory for option data.");

  auto* bytes = reinterpret_cast<char*>(options.m_records.get());
  for (uint32_t filled = 0, got = 0; filled < size; filled += got) {
    if (const int rc = reader.read(bytes + filled, size - filled, &got); rc != NAVR_OK)
      return NAVR_FAIL(m_log, HANDLER_E_LOAD, "Failed to read option data, error code = %d.", rc);
  }
  return HANDLER_OK;
}

}  // namespace QV::App
