#include "OptionSet.h"

#include "Option.h"
#include "navreng.h"

namespace QV::Infra {

int OptionSet::take(std::span<const OptionRecord> records, OptionRecord* refused) {
  Option trial;  // Checks each value as the engine's options would.
  for (const OptionRecord& record : records) {
    if (record.id >= std::size(kOptionSetters))
      continue;
    const auto set = kOptionSetters[record.id];
    if (const int rc = (trial.*set)(record.value); rc < NAVR_OK) {
      *refused = record;
      return rc;
    }
  }

  m_records = records;
  return NAVR_OK;
}

}  // namespace QV::Infra
