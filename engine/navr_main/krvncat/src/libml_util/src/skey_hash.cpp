#include "skey_hash.h"

#include "TableReader.h"
#include "ml_log.h"

namespace {

uint32_t base31(std::string_view key) {
  uint32_t hash = 0;
  for (const char byte : key)
    hash = hash * 31 + static_cast<int8_t>(byte);
  return hash;
}

int read(skey_dval_hash& table, ml::TableReader reader, bool keyFirst) {
  return reader.forEachLine([&](const ml::TableLine& line) {
    if (const auto entry = line.asDouble(keyFirst))
      table.insert(entry->key, entry->value);
  });
}

int read(skey_sval_hash& table, ml::TableReader reader) {
  return reader.forEachLine([&](const ml::TableLine& line) {
    if (const auto entry = line.asText())
      line.insertNew(table, *entry);
  });
}

}  // namespace

uint32_t ml::hashString(std::string_view key, STRING_HASH_TYPE type) {
  switch (type) {
    case STRING_HASH_BASE_31:
      return base31(key);
    case STRING_HASH_FNV_1A:
      return fnv1a(key);
    default:
      ML_LOG("ERROR: skey_hash: no hash function defined for type %d\n", type);
      return 0;
  }
}

void skey_ival_hash::warnOfAbsentKey(std::string_view key) const {
  ML_LOG("warning in hashTable::addto key=%s not in table\n", std::string(key).c_str());
}

int skey_dval_hash::readfile(const char* path, bool keyFirst) {
  return read(*this, ml::TableReader(path), keyFirst);
}

int skey_dval_hash::readmem(const char* data, unsigned length, bool keyFirst) {
  return read(*this, ml::TableReader(data, length), keyFirst);
}

int skey_sval_hash::readfile(const char* path) {
  return read(*this, ml::TableReader(path));
}

int skey_sval_hash::readmem(const char* data, unsigned length) {
  return read(*this, ml::TableReader(data, length));
}
