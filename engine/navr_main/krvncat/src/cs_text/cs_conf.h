// A configuration text in memory. A setting is a line with a key in its first column, blanks or
// TABs, and a value up to the end of the line. Keys ignore case and may repeat; `#` begins a
// comment line. Once initialised, a record may be read by several threads.
#pragma once

#include <cstdint>

#include "cs_log.h"

struct _tagCS_CONF {
  char* text;     // An owned copy in which every line ends in a NUL.
  uint32_t size;  // Of the lines, with their NULs.
};
using CS_CONF = _tagCS_CONF;

extern "C" {

int CS_CONF_initMem(CS_CONF* conf, const char* text, uint32_t length);
int CS_CONF_initFile(CS_CONF* conf, const char* path);
int CS_CONF_uninit(CS_CONF* conf);

// `*value` points into the record, and is left alone when there is no such line.
int CS_CONF_getValue(const CS_CONF* conf, const char* key, const char** value);
int CS_CONF_getValueByIdx(const CS_CONF* conf, const char* key, int index, const char** value);

}  // extern "C"
