// A zlib stream in one direction, whose memory comes from a pool and serves stream after stream.
#pragma once

#define ZLIB_CONST
#include <zlib.h>

#include <cstdint>
#include <span>

#include "cs_pool.h"

namespace cs {

class ZlibStream {
 public:
  enum class Direction { kDeflate, kInflate };

  ZlibStream(CS_POOL* pool, Direction direction);
  ~ZlibStream();
  ZlibStream(const ZlibStream&) = delete;
  ZlibStream& operator=(const ZlibStream&) = delete;

  // Begins a new stream.
  bool start();

  // Works until `input` is used up, `output` is full or the stream ends, and drops what was used
  // from the front of both. False for bad data, and when no progress was possible.
  bool run(std::span<const uint8_t>& input, std::span<uint8_t>& output, int flush = Z_NO_FLUSH);

  bool hasEnded() const { return m_hasEnded; }

 private:
  bool deflates() const { return m_direction == Direction::kDeflate; }

  Direction m_direction;
  z_stream m_stream = {};
  bool m_isInitialised = false;
  bool m_hasEnded = false;
};

}  // namespace cs
