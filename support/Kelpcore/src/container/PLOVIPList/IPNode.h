#pragma once

#include <cstdint>
#include <string>

#include "QvSocketHostAddress.h"

// One entry of an IP list. A range, a mask and a prefix all refer to its first address.
struct IPNode : QvSocketHostAddress {
  // Fills the host, range, mask and prefix from `text`, and returns whether that is a valid entry.
  // May block in the resolver.
  bool parse();

  QvSocketAddress rangeEnd;  // Initialised only for a range.
  uint32_t mask = 0;         // In host order; 0 for none.
  uint8_t prefix = 0;        // In bits; 0 for none.
  uint32_t lineNumber = 0;   // 0 unless the entry came from a file.
  std::string text;          // Without comment and surrounding blanks.
};

// Whether `address`, whatever its port, matches the entry.
bool IPCompare(const QvSocketAddress& address, const IPNode& node);

// A parsed entry as the log shows it. Returns `out`.
const char* FormatNodeString(const IPNode& node, char* out, int outSize);
