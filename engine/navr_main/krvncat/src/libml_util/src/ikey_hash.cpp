#include "ikey_hash.h"

#include "ml_log.h"

uint32_t ml::hashInteger(int key, INTEGER_HASH_TYPE type) {
  if (type == INTEGER_HASH_IDENTITY)
    return static_cast<uint32_t>(key);
  ML_LOG("ERROR: ikey_hash: no hash function defined for type %d\n", type);
  return 0;
}

void ikey_ival_hash::warnOfAbsentKey(int key) const {
  ML_LOG("warning in hashTable::addto key=%d not in table\n", key);
}
