// The reading side of a section container.
#pragma once

#include <cstdint>
#include <span>

#include "BinFileStore.h"
#include "ZlibStream.h"

namespace cs {

class BinFileReader {
 public:
  explicit BinFileReader(BinFileStore& store)
      : m_store(store), m_inflater(store.pool(), ZlibStream::Direction::kInflate) {}

  int open(const CS_PATH* path);
  int select(uint32_t index);

  // Drops what it has filled from the front of `output`.
  int read(std::span<uint8_t>& output);

 private:
  int readHeader(BinFileHeader& header);
  int readTable(const BinFileHeader& header, uint64_t fileSize);
  int readEntry(uint32_t entrySize);

  bool isCompressed() const;
  bool hasEnded() const;
  int refill();
  int deliverSome(std::span<uint8_t>& output);

  BinFileStore& m_store;
  ZlibStream m_inflater;
  bool m_isReadable = false;
  uint64_t m_unread = 0;                // The section's bytes that are still in the file.
  std::span<const uint8_t> m_buffered;  // Those read and deciphered, but not yet used.
};

}  // namespace cs
