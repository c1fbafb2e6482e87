// The writing side of a section container.
#pragma once

#include <cstdint>
#include <span>

#include "BinFileStore.h"
#include "ZlibStream.h"

namespace cs {

class BinFileWriter {
 public:
  explicit BinFileWriter(BinFileStore& store)
      : m_store(store), m_deflater(store.pool(), ZlibStream::Direction::kDeflate) {}

  int open(const CS_PATH* path);
  int addSection(uint32_t flags);
  int write(std::span<const uint8_t> data);
  int selectForRewrite(uint32_t index);
  int close();

 private:
  // Runs `step` unless an earlier one has failed, so that a file with a hole never gets a header.
  template <class Step>
  int attempt(Step step) {
    if (m_failure == CS_OK)
      m_failure = step();
    return m_failure;
  }

  int startFirstSection();
  int startSection(uint32_t flags);
  int append(std::span<const uint8_t> data);
  int storeBuffer();
  int finishSection();
  int writeTableAndHeader();

  BinFileStore& m_store;
  ZlibStream m_deflater;
  int m_failure = CS_OK;
  std::span<uint8_t> m_room = m_store.buffer();  // The part of the buffer that is still free.
  uint64_t m_dataEnd = kHeaderSize;              // Of the finished sections.
  bool m_isRewriting = false;
  uint64_t m_rewriteRoom = 0;
};

}  // namespace cs
