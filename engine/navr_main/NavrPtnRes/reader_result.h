// The results of the two data readers.
#pragma once

#include "navreng.h"

namespace QV::App {

enum : int {
  READER_OK = NAVR_OK,
  READER_FAILED = 0,
  READER_E_INVALID_PARAM = -1,
  READER_E_BUFFER_TOO_SMALL = -3,
  READER_E_PATH_TOO_LONG = -4,
  READER_E_NOT_SUPPORTED = -5,
  READER_E_END_OF_DATA = -6,
  READER_E_NO_FILE = -7,
};

}  // namespace QV::App
