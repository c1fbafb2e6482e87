// The records of a section container, and their bytes in the file.
#pragma once

#include <array>
#include <cstdint>

namespace cs {

inline constexpr uint32_t kCipherBlockSize = 16;
inline constexpr uint32_t kHeaderSize = 64;
inline constexpr uint32_t kEntrySize = 48;

using Sha1Digest = std::array<uint8_t, 20>;
using CheckValue = std::array<uint8_t, 8>;

struct BinFileHeader {
  using Bytes = std::array<uint8_t, kHeaderSize>;

  Sha1Digest digest = {};
  uint16_t headerSize = kHeaderSize;
  uint16_t entrySize = kEntrySize;
  CheckValue checkValue = {};
  uint32_t sectionCount = 0;

  static BinFileHeader decode(const Bytes& bytes);
  Bytes encode() const;
};

}  // namespace cs

struct _tagCS_BINFILE_SECT {
  using Bytes = std::array<uint8_t, cs::kEntrySize>;

  uint32_t flags;
  uint64_t dataOffset;
  uint64_t storedLength;  // Falls short of the last block of a padded section: see extent().
  uint64_t endPosition;
  cs::Sha1Digest digest;

  static _tagCS_BINFILE_SECT decode(const Bytes& bytes);
  Bytes encode() const;

  // The number of bytes that the section takes up in the file.
  uint64_t extent() const;

  bool liesWithin(uint64_t begin, uint64_t end) const;
};
using CS_BINFILE_SECT = _tagCS_BINFILE_SECT;
