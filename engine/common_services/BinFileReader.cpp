#include "BinFileReader.h"

#include <algorithm>

#include "cs_binfile.h"

namespace cs {

int BinFileReader::open(const CS_PATH* path) {
  if (const int rc = m_store.open(path, CS_FILE_READ); rc != CS_OK)
    return rc;
  uint64_t fileSize = 0;
  if (const int rc = m_store.size(&fileSize); rc != CS_OK)
    return rc;
  if (fileSize < kHeaderSize)
    return fileSize == 0 ? CS_E_END : CS_E_CHECKSUM;

  BinFileHeader header;
  if (const int rc = readHeader(header); rc != CS_OK)
    return rc;
  if (const int rc = readTable(header, fileSize); rc != CS_OK)
    return rc;
  return select(0);
}

int BinFileReader::readHeader(BinFileHeader& header) {
  BinFileHeader::Bytes bytes;
  if (const int rc = m_store.read(bytes); rc != CS_OK)
    return rc;
  m_store.decipher(bytes);
  header = BinFileHeader::decode(bytes);
  if (header.checkValue != m_store.checkValue() || header.sectionCount == 0)
    return CS_E_FAILED;
  if (header.headerSize < kHeaderSize || header.headerSize % kCipherBlockSize != 0)
    return CS_E_FAILED;
  if (header.entrySize == 0 || header.entrySize % kCipherBlockSize != 0)
    return CS_E_FAILED;

  m_store.startHeaderDigest(bytes);
  for (uint32_t at = kHeaderSize; at < header.headerSize; at += kCipherBlockSize) {
    uint8_t excess[kCipherBlockSize];
    if (const int rc = m_store.read(excess); rc != CS_OK)
      return rc;
    m_store.decipher(excess);
    m_store.addToDigest(excess);
  }
  return CS_OK;
}

int BinFileReader::readTable(const BinFileHeader& header, uint64_t fileSize) {
  const uint64_t tableSize = uint64_t{header.sectionCount} * header.entrySize;
  if (header.headerSize + tableSize > fileSize)
    return CS_E_FAILED;
  const uint64_t tableOffset = fileSize - tableSize;
  if (const int rc = m_store.seek(tableOffset); rc != CS_OK)
    return rc;

  for (uint32_t index = 0; index < header.sectionCount; ++index) {
    if (const int rc = readEntry(header.entrySize); rc != CS_OK)
      return rc;
    if (!m_store.sections().back().liesWithin(header.headerSize, tableOffset))
      return CS_E_FAILED;
  }
  return m_store.headerDigest(tableOffset - header.headerSize) == header.digest ? CS_OK
                                                                                : CS_E_FAILED;
}

// What a shorter entry lacks is zero; what a longer one adds only goes into the digest.
int BinFileReader::readEntry(uint32_t entrySize) {
  CS_BINFILE_SECT::Bytes bytes = {};
  for (uint32_t at = 0; at < entrySize; at += kCipherBlockSize) {
    uint8_t* const place = at < kEntrySize ? &bytes[at] : m_store.buffer().data();
    if (const int rc = m_store.read({place, kCipherBlockSize}); rc != CS_OK)
      return rc;
    m_store.addToDigest({place, kCipherBlockSize});
  }
  return m_store.addSection(CS_BINFILE_SECT::decode(bytes));
}

int BinFileReader::select(uint32_t index) {
  m_isReadable = false;
  if (const int rc = m_store.select(index); rc != CS_OK)
    return rc;
  if (isCompressed() && !m_inflater.start())
    return CS_E_FAILED;

  m_unread = m_store.current().extent();
  m_buffered = {};
  m_isReadable = true;
  return CS_OK;
}

int BinFileReader::read(std::span<uint8_t>& output) {
  if (!m_isReadable)
    return CS_E_FAILED;

  const size_t wanted = output.size();
  while (!output.empty() && !hasEnded()) {
    if (const int rc = deliverSome(output); rc != CS_OK) {
      m_isReadable = false;
      return rc;
    }
  }
  return output.size() == wanted && hasEnded() ? CS_E_END : CS_OK;
}

bool BinFileReader::isCompressed() const {
  return m_store.current().flags & CS_SECT_COMPRESSED;
}

bool BinFileReader::hasEnded() const {
  return isCompressed() ? m_inflater.hasEnded() : m_unread == 0 && m_buffered.empty();
}

int BinFileReader::refill() {
  const auto piece =
      m_store.buffer().first(std::min<uint64_t>(m_unread, BinFileStore::kBufferSize));
  if (const int rc = m_store.read(piece); rc != CS_OK)
    return rc;
  if (m_store.current().flags & CS_SECT_ENCIPHERED)
    m_store.decipher(piece);
  m_unread -= piece.size();
  m_buffered = piece;
  return CS_OK;
}

int BinFileReader::deliverSome(std::span<uint8_t>& output) {
  if (const int rc = m_buffered.empty() ? refill() : CS_OK; rc != CS_OK)
    return rc;
  // A stream that is cut short fails here too, for want of progress.
  if (isCompressed())
    return m_inflater.run(m_buffered, output) ? CS_OK : CS_E_FAILED;

  moveBytes(m_buffered, output);
  return CS_OK;
}

}  // namespace cs
