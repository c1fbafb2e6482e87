// What the reader and the writer of a section container both work with: the file, its section
// table, the cipher, a running digest and the buffer that all section data passes through.
#pragma once

#include <cstdint>
#include <span>

#include "binfile_format.h"
#include "cs_cipher.h"
#include "cs_file.h"
#include "cs_hash.h"
#include "pool_object.h"

namespace cs {

// Copies as much as fits, and drops it from the front of both spans.
void moveBytes(std::span<const uint8_t>& from, std::span<uint8_t>& to);

// Every int result is CS_OK or the code to pass on.
class BinFileStore {
 public:
  static constexpr uint32_t kBufferSize = 64 * 1024;

  explicit BinFileStore(CS_POOL* pool) : m_pool(pool) {}

  // Touches no file when the key setting is malformed.
  int open(const CS_PATH* path, uint32_t fileFlags);
  int close();

  CS_POOL* pool() const { return m_pool; }
  const CheckValue& checkValue() const { return m_checkValue; }
  std::span<uint8_t> buffer() { return m_buffer; }

  int size(uint64_t* size);
  int seek(uint64_t position);
  // Fails unless it gets all of `bytes`.
  int read(std::span<uint8_t> bytes);
  int write(std::span<const uint8_t> bytes);
  int flush() { return cs_flushFile(m_file.get()); }

  // In place and in whole blocks, as one chain until it is restarted.
  void encipher(std::span<uint8_t> blocks) { transform(blocks, CS_CIPHER_ENCIPHER); }
  void decipher(std::span<uint8_t> blocks) { transform(blocks, CS_CIPHER_DECIPHER); }
  void restartChain() { cs_cleanCipher(m_cipher.get()); }

  void startDigest() { cs_cleanHash(m_hash.get()); }
  void addToDigest(std::span<const uint8_t> bytes);
  Sha1Digest digest();

  // The header's digest covers the rest of the header, then what is added, then the data length.
  void startHeaderDigest(const BinFileHeader::Bytes& header);
  Sha1Digest headerDigest(uint64_t dataLength);

  std::span<CS_BINFILE_SECT> sections() const { return {m_sections.get(), m_sectionCount}; }
  int addSection(const CS_BINFILE_SECT& section);
  uint32_t currentIndex() const { return m_currentIndex; }
  CS_BINFILE_SECT& current() const { return m_sections[m_currentIndex]; }

  // Makes a section current, and sets the file, the cipher and the digest to its first byte.
  int rewindTo(uint32_t index);

  // As rewindTo, once the section has matched its digest. Overwrites the buffer.
  int select(uint32_t index);

 private:
  void transform(std::span<uint8_t> blocks, int direction);

  CS_POOL* m_pool;
  FileOwner m_file;
  CipherOwner m_cipher;
  HashOwner m_hash;
  CheckValue m_checkValue = {};
  PoolArray<CS_BINFILE_SECT> m_sections;
  uint32_t m_sectionCount = 0;
  uint32_t m_sectionCapacity = 0;
  uint32_t m_currentIndex = 0;
  uint8_t m_buffer[kBufferSize] = {};
};

}  // namespace cs
