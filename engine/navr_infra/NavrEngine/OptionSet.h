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

// A pattern's option records, checked but not yet written anywhere. They stay where the pattern
// keeps them, which is read-only while it is loaded, and the host keeps the pattern for as long as
// a call that is given it runs: a set serves until that call returns. Written one by one in their
// order, the records give an option named twice the later value.
class OptionSet {
 public:
  // Takes `records` in place of any that it held, unless one of them is out of range: then the
  // result is the setter's, `*refused` is that record, and the set is as it was. Records of an
  // unknown option are kept, to be passed over when the set is written.
  int take(std::span<const OptionRecord> records, OptionRecord* refused);

  std::span<const OptionRecord> records() const { return m_records; }

 private:
  std::span<const OptionRecord> m_records;
};

}  // namespace QV::Infra
