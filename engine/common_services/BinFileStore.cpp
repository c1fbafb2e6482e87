#include "BinFileStore.h"

#include <algorithm>

#include "binfile_key.h"
#include "byte_order.h"
#include "cs_binfile.h"

namespace cs {

void moveBytes(std::span<const uint8_t>& from, std::span<uint8_t>& to) {
  const size_t count = std::min(from.size(), to.size());
  std::copy_n(from.data(), count, to.data());
  from = from.subspan(count);
  to = to.subspan(count);
}

int BinFileStore::open(const CS_PATH* path, uint32_t fileFlags) {
  const std::optional<BinFileKey> key = loadBinFileKey();
  if (!key)
    return CS_E_FAILED;
  m_checkValue = key->checkValue;

  CS_CIPHER* cipher = nullptr;
  if (const int rc = cs_initCipherEx(m_pool, CS_CIPHER_AES128_CBC, key->cipherMaterial.data(),
                                     key->cipherMaterial.size(), &cipher);
      rc != CS_OK)
    return rc;
  m_cipher.reset(cipher);

  CS_HASH* hash = nullptr;
  if (const int rc = cs_initHashEx(m_pool, CS_HASH_SHA1, &hash); rc != CS_OK)
    return rc;
  m_hash.reset(hash);

  CS_FILE* file = nullptr;
  const int rc = cs_openFileEx(m_pool, path, fileFlags | CS_FILE_BUFFERED, &file);
  m_file.reset(file);
  return rc;
}

int BinFileStore::close() {
  CS_FILE* file = m_file.release();
  const int rc = cs_closeFile(&file);
  m_file.reset(file);
  return rc;
}

int BinFileStore::size(uint64_t* size) {
  return cs_getFileInfo(m_file.get(), CS_FILE_INFO_SIZE, size, sizeof *size);
}

int BinFileStore::seek(uint64_t position) {
  auto target = static_cast<int64_t>(position);
  return cs_seekFile(m_file.get(), CS_SEEK_SET, &target);
}

int BinFileStore::read(std::span<uint8_t> bytes) {
  uint32_t count = 0;
  cs_readFile(m_file.get(), bytes.data(), bytes.size(), &count);
  // The file's CS_E_END must not get out, where it would pass for the end of a section.
  return count == bytes.size() ? CS_OK : CS_E_FAILED;
}

int BinFileStore::write(std::span<const uint8_t> bytes) {
  return cs_writeFile(m_file.get(), bytes.data(), bytes.size(), nullptr);
}

void BinFileStore::transform(std::span<uint8_t> blocks, int direction) {
  cs_encryptCipherEx(m_cipher.get(), blocks.data(), blocks.size(), blocks.data(), blocks.size(),
                     nullptr, direction);
}

void BinFileStore::addToDigest(std::span<const uint8_t> bytes) {
  cs_updateHash(m_hash.get(), bytes.data(), bytes.size());
}

Sha1Digest BinFileStore::digest() {
  const uint8_t* bytes = nullptr;
  cs_getHash(m_hash.get(), &bytes, nullptr, nullptr);
  Sha1Digest result;
  std::copy_n(bytes, result.size(), result.begin());
  return result;
}

void BinFileStore::startHeaderDigest(const BinFileHeader::Bytes& header) {
  startDigest();
  addToDigest(std::span(header).subspan(sizeof(Sha1Digest)));
}

Sha1Digest BinFileStore::headerDigest(uint64_t dataLength) {
  uint8_t bytes[sizeof dataLength];
  primitives::storeLittle<uint64_t>(bytes, dataLength);
  addToDigest(bytes);
  return digest();
}

int BinFileStore::addSection(const CS_BINFILE_SECT& section) {
  if (m_sectionCount == m_sectionCapacity) {
    const uint32_t capacity = std::max(2 * m_sectionCapacity, 20u);
    auto grown = allocateArray<CS_BINFILE_SECT>(m_pool, capacity);
    if (!grown)
      return CS_E_NO_MEMORY;
    std::ranges::copy(sections(), grown.get());
    m_sections = std::move(grown);
    m_sectionCapacity = capacity;
  }
  m_sections[m_sectionCount++] = section;
  return CS_OK;
}

int BinFileStore::rewindTo(uint32_t index) {
  m_currentIndex = index;
  restartChain();
  startDigest();
  return seek(current().dataOffset);
}

int BinFileStore::select(uint32_t index) {
  if (const int rc = rewindTo(index); rc != CS_OK || current().flags & CS_SECT_NO_DIGEST)
    return rc;

  for (uint64_t left = current().extent(); left != 0;) {
    const auto piece = buffer().first(std::min<uint64_t>(left, kBufferSize));
    if (const int rc = read(piece); rc != CS_OK)
      return rc;
    addToDigest(piece);
    left -= piece.size();
  }
  return digest() == current().digest ? rewindTo(index) : CS_E_CHECKSUM;
}

}  // namespace cs
