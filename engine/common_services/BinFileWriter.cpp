// Data is compressed or copied into the store's buffer. Each full buffer, and the last partial one,
// is enciphered there, added to the digest and written. The header is written last of all, over
// zeros that no reader accepts.
#include "BinFileWriter.h"

#include <algorithm>

#include "cs_binfile.h"

namespace cs {

int BinFileWriter::open(const CS_PATH* path) {
  if (const int rc =
          m_store.open(path, CS_FILE_READ | CS_FILE_WRITE | CS_FILE_CREATE | CS_FILE_TRUNCATE);
      rc != CS_OK)
    return rc;
  return m_store.write(BinFileHeader::Bytes{});
}

int BinFileWriter::addSection(uint32_t flags) {
  if (m_isRewriting)
    return CS_E_FAILED;
  return attempt([&] {
    if (!m_store.sections().empty()) {
      if (const int rc = finishSection(); rc != CS_OK)
        return rc;
      m_store.current().endPosition = m_dataEnd;
    }
    return startSection(flags);
  });
}

int BinFileWriter::write(std::span<const uint8_t> data) {
  if (m_isRewriting) {
    if (data.size() > m_rewriteRoom)
      return CS_E_FAILED;
    m_rewriteRoom -= data.size();
  }
  attempt([&] { return startFirstSection(); });
  return attempt([&] { return append(data); });
}

int BinFileWriter::selectForRewrite(uint32_t index) {
  if (m_store.sections()[index].flags & CS_SECT_COMPRESSED)
    return CS_E_FAILED;
  attempt([&] { return finishSection(); });
  if (const int rc = attempt([&] { return m_store.select(index); }); rc != CS_OK)
    return rc;

  m_isRewriting = true;
  m_rewriteRoom = m_store.current().extent();
  m_store.current().storedLength = 0;
  m_store.current().endPosition = 0;
  return CS_OK;
}

int BinFileWriter::close() {
  attempt([&] { return startFirstSection(); });
  attempt([&] { return finishSection(); });
  attempt([&] { return writeTableAndHeader(); });
  return attempt([&] { return m_store.close(); });
}

int BinFileWriter::startFirstSection() {
  return m_store.sections().empty() ? startSection(0) : CS_OK;
}

int BinFileWriter::startSection(uint32_t flags) {
  if (flags & CS_SECT_COMPRESSED && !m_deflater.start())
    return CS_E_FAILED;
  if (const int rc = m_store.addSection({flags, m_dataEnd, 0, 0, {}}); rc != CS_OK)
    return rc;
  return m_store.rewindTo(m_store.sections().size() - 1);
}

int BinFileWriter::append(std::span<const uint8_t> data) {
  while (!data.empty()) {
    if (!(m_store.current().flags & CS_SECT_COMPRESSED))
      moveBytes(data, m_room);
    else if (!m_deflater.run(data, m_room))
      return CS_E_FAILED;
    if (const int rc = m_room.empty() ? storeBuffer() : CS_OK; rc != CS_OK)
      return rc;
  }
  return CS_OK;
}

int BinFileWriter::storeBuffer() {
  CS_BINFILE_SECT& section = m_store.current();
  const bool isEnciphered = section.flags & CS_SECT_ENCIPHERED;
  const size_t filled = BinFileStore::kBufferSize - m_room.size();
  const size_t tail = isEnciphered ? filled % kCipherBlockSize : 0;
  const size_t padding = tail != 0 ? kCipherBlockSize - tail : 0;
  std::fill_n(m_room.begin(), padding, 0);
  // Stored files rely on this: a padded block counts as its padding alone.
  section.storedLength += filled - tail + padding;

  const auto bytes = m_store.buffer().first(filled + padding);
  if (isEnciphered)
    m_store.encipher(bytes);
  if (!(section.flags & CS_SECT_NO_DIGEST))
    m_store.addToDigest(bytes);
  m_room = m_store.buffer();
  return m_store.write(bytes);
}

int BinFileWriter::finishSection() {
  CS_BINFILE_SECT& section = m_store.current();
  while (section.flags & CS_SECT_COMPRESSED && !m_deflater.hasEnded()) {
    std::span<const uint8_t> nothing;
    if (!m_deflater.run(nothing, m_room, Z_FINISH))
      return CS_E_FAILED;
    if (const int rc = m_room.empty() ? storeBuffer() : CS_OK; rc != CS_OK)
      return rc;
  }
  if (const int rc = storeBuffer(); rc != CS_OK)
    return rc;

  if (!(section.flags & CS_SECT_NO_DIGEST))
    section.digest = m_store.digest();
  m_dataEnd = std::max(m_dataEnd, section.dataOffset + section.extent());
  return m_store.flush();
}

int BinFileWriter::writeTableAndHeader() {
  BinFileHeader header;
  header.checkValue = m_store.checkValue();
  header.sectionCount = m_store.sections().size();
  m_store.startHeaderDigest(header.encode());

  if (const int rc = m_store.seek(m_dataEnd); rc != CS_OK)
    return rc;
  for (const CS_BINFILE_SECT& section : m_store.sections()) {
    const CS_BINFILE_SECT::Bytes entry = section.encode();
    m_store.addToDigest(entry);
    if (const int rc = m_store.write(entry); rc != CS_OK)
      return rc;
  }

  header.digest = m_store.headerDigest(m_dataEnd - kHeaderSize);
  BinFileHeader::Bytes bytes = header.encode();
  m_store.restartChain();
  m_store.encipher(bytes);
  if (const int rc = m_store.seek(0); rc != CS_OK)
    return rc;
  return m_store.write(bytes);
}

}  // namespace cs
