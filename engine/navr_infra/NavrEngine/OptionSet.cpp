#include "OptionSet.h"

#include <algorithm>

#include "Option.h"
#include "navreng.h"

namespace QV::Infra {

int OptionSet::add(std::span<const OptionRecord> records, OptionRecord* refused) {
  OptionSet taken = *this;
  Option trial;  // Checks each value as the engine's options would.
  for (const OptionRecord& record : records) {
    if (record.id >= std::size(kOptionSetters))
      continue;
    const auto set = kOptionSetters[record.id];
    if (const int rc = (trial.*set)(record.value); rc < NAVR_OK) {
      *refused = record;
      return rc;
    }

    OptionRecord* const end = taken.m_records + taken.m_count;
    OptionRecord* const same = std::find_if(
        taken.m_records, end, [&](const OptionRecord& held) { return held.id == record.id; });
    if (same == end)
      ++taken.m_count;
    *same = record;
  }

  *this = taken;
  return NAVR_OK;
}

}  // namespace QV::Infra
