#include "binfile_format.h"

#include <bit>
#include <cstring>

#include "cs_binfile.h"

namespace {

static_assert(std::endian::native == std::endian::little);

// Each record's layout, stated once for both directions.

void forEachHeaderField(auto& header, auto visit) {
  visit(0, header.digest);
  visit(20, header.headerSize);
  visit(22, header.entrySize);
  visit(24, header.checkValue);
  visit(36, header.sectionCount);
}

void forEachEntryField(auto& entry, auto visit) {
  visit(0, entry.flags);
  visit(4, entry.dataOffset);
  visit(12, entry.storedLength);
  visit(20, entry.endPosition);
  visit(28, entry.digest);
}

auto loadFrom(const uint8_t* bytes) {
  return [bytes](int offset, auto& field) { std::memcpy(&field, bytes + offset, sizeof field); };
}

auto storeTo(uint8_t* bytes) {
  return [bytes](int offset, auto& field) { std::memcpy(bytes + offset, &field, sizeof field); };
}

}  // namespace

cs::BinFileHeader cs::BinFileHeader::decode(const Bytes& bytes) {
  BinFileHeader header;
  forEachHeaderField(header, loadFrom(bytes.data()));
  return header;
}

cs::BinFileHeader::Bytes cs::BinFileHeader::encode() const {
  Bytes bytes = {};
  forEachHeaderField(*this, storeTo(bytes.data()));
  return bytes;
}

CS_BINFILE_SECT CS_BINFILE_SECT::decode(const Bytes& bytes) {
  CS_BINFILE_SECT entry = {};
  forEachEntryField(entry, loadFrom(bytes.data()));
  return entry;
}

CS_BINFILE_SECT::Bytes CS_BINFILE_SECT::encode() const {
  Bytes bytes = {};
  forEachEntryField(*this, storeTo(bytes.data()));
  return bytes;
}

uint64_t CS_BINFILE_SECT::extent() const {
  const uint64_t unit = flags & CS_SECT_ENCIPHERED ? cs::kCipherBlockSize : 1;
  return (storedLength + unit - 1) / unit * unit;
}

bool CS_BINFILE_SECT::liesWithin(uint64_t begin, uint64_t end) const {
  if (dataOffset < begin || dataOffset > end)
    return false;
  // The stored length comes first because rounding a huge one would wrap around.
  return storedLength <= end - dataOffset && extent() <= end - dataOffset;
}
