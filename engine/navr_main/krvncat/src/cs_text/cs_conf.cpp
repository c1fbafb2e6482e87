#include "cs_conf.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <string_view>

#include "ascii.h"
#include "cs_fio.h"
#include "owners.h"

namespace {

constexpr char kLogModule[] = "conf";

// The value on `line` if the line sets `key`, else null.
const char* valueOnLine(std::string_view line, std::string_view key) {
  if (line.starts_with('#') || !ascii::startsWithIgnoreCase(line, key))
    return nullptr;
  const char* afterKey = line.data() + key.size();
  const size_t gap = strspn(afterKey, " \t");
  return gap > 0 ? afterKey + gap : nullptr;
}

const char* findValue(const CS_CONF& conf, std::string_view key, int index) {
  int matches = 0;
  for (size_t offset = 0; offset < conf.size;) {
    const std::string_view line = conf.text + offset;
    if (const char* value = valueOnLine(line, key); value && matches++ == index)
      return value;
    offset += line.size() + 1;
  }
  return nullptr;
}

}  // namespace

int CS_CONF_initMem(CS_CONF* conf, const char* text, uint32_t length) {
  if (!conf || !text)
    return CS_FAIL("NULL args");

  auto* copy = static_cast<char*>(length < INT_MAX - 1 ? malloc(length + 2) : nullptr);
  if (!copy)
    return CS_FAIL("malloc failed: %s: %d bytes", strerror(ENOMEM), length + 2);

  const auto isLineEnd = [](char c) { return c == '\r' || c == '\n'; };
  std::fill_n(std::replace_copy_if(text, text + length, copy, isLineEnd, '\0'), 2, '\0');
  *conf = {copy, length + 1};
  return CS_TEXT_OK;
}

int CS_CONF_initFile(CS_CONF* conf, const char* path) {
  if (!conf || !path)
    return CS_FAIL("NULL args");

  char* data = nullptr;
  uint32_t size = 0;
  if (const int rc = CS_FIO_readFileToMem(path, &data, &size); rc != CS_TEXT_OK)
    return rc;
  const primitives::MallocOwner<char> text(data);
  if (size == 0)
    return CS_FAIL("empty file: %s", path);
  return CS_CONF_initMem(conf, text.get(), size);
}

int CS_CONF_uninit(CS_CONF* conf) {
  if (conf)
    free(std::exchange(*conf, {}).text);
  return CS_TEXT_OK;
}

int CS_CONF_getValue(const CS_CONF* conf, const char* key, const char** value) {
  if (!conf || !key || !value)
    return CS_FAIL("NULL args");

  const char* found = findValue(*conf, key, 0);
  if (!found)
    return CS_FAIL("unable to find value of '%s'", key);
  *value = found;
  return CS_TEXT_OK;
}

int CS_CONF_getValueByIdx(const CS_CONF* conf, const char* key, int index, const char** value) {
  if (!conf || !key || !value)
    return CS_FAIL("NULL args");

  const char* found = findValue(*conf, key, index);
  if (!found)
    return CS_FAIL("unable to find value of '%s', index: %d", key, index);
  *value = found;
  return CS_TEXT_OK;
}
