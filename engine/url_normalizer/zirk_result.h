// The failures of the zirk_ family. What stands for success differs: 0 for the normaliser, 1 for
// the UTF-8 and punycode conversions.
#pragma once

enum ZIRK_RESULT : int {
  ZIRK_OK = 0,
  ZIRK_CONVERTED = 1,
  ZIRK_NOTHING_DECODED = 0,

  ZIRK_E_INVALID_PARAM = -1,

  // The normaliser.
  ZIRK_E_INVALID_VALUE = -11,  // A port that is no number, clashing flags, no base or output.
  ZIRK_E_TOO_LONG = -12,
  ZIRK_E_PATH_ON_PORT_ZERO = -13,
  ZIRK_E_LABEL_TOO_LONG = -1011,
  ZIRK_E_UNKNOWN_TOP_LEVEL = -1012,
  ZIRK_E_PRIVATE_IP = -1013,
  ZIRK_E_MALFORMED_URL = -1014,

  // The conversions.
  ZIRK_E_BAD_UNICODE = -1,
  ZIRK_E_NO_ROOM = -11,
  ZIRK_E_BAD_PUNYCODE = -18,
  ZIRK_E_NOT_ENCODABLE = -19,
};
