// Result codes of the cs_ functions. The packed file set has its own.
#pragma once

enum : int {
  CS_OK = 0,
  CS_E_FAILED = -1,  // A bad argument, a malformed file, or a refusal by the system.
  CS_E_NO_MEMORY = -2,
  CS_E_NO_ROOM = -2,  // In the caller's output buffer.
  CS_E_UNSUPPORTED = -3,
  CS_E_LOCKED = -4,
  CS_E_END = -102,  // Of a file, a directory or a section.
  CS_E_NOT_CONVERTIBLE = -102,
  CS_E_CHECKSUM = -103,
  CS_E_NOT_HELD = -104,
  CS_E_TOO_MANY_READERS = -105,
};
