#pragma once

#include <cstdint>
#include <iterator>
#include <span>

#include "IOption.h"
#include "IResource.h"

namespace QV::Infra {

// Indexed by NAVR_OPTION_ID: how an option record is set.
inline constexpr int (IOption::*kOptionSetters[])(uint32_t) = {
    &IOption::setScanMode, &IOption::setContentBufferSize, &IOption::setTimeout};

// The values that patterns' option records give, checked but not yet written anywhere. It holds
// one record for each option that a record names, in the order in which they were first named;
// a later record for the same option gives the value, as writing the records one by one would.
class OptionSet {
 public:
  // Takes every record, or none if one of them is out of range: then the result is the setter's,
  // `*refused` is that record, and the set is as it was. Records of an unknown option are passed
  // over.
  int add(std::span<const OptionRecord> records, OptionRecord* refused);

  std::span<const OptionRecord> records() const { return {m_records, m_count}; }

 private:
  OptionRecord m_records[std::size(kOptionSetters)] = {};
  uint32_t m_count = 0;
};

}  // namespace QV::Infra
