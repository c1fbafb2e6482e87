#include "ZlibStream.h"

namespace cs {

ZlibStream::ZlibStream(CS_POOL* pool, Direction direction) : m_direction(direction) {
  m_stream.opaque = pool;
  m_stream.zalloc = [](void* opaque, uInt count, uInt size) {
    return cs_allocMem(static_cast<CS_POOL*>(opaque), count * size);
  };
  m_stream.zfree = [](void* opaque, void* memory) {
    cs_freeMem(static_cast<CS_POOL*>(opaque), memory);
  };
}

ZlibStream::~ZlibStream() {
  if (m_isInitialised)
    (deflates() ? deflateEnd : inflateEnd)(&m_stream);
}

bool ZlibStream::start() {
  m_hasEnded = false;
  if (m_isInitialised)
    return (deflates() ? deflateReset : inflateReset)(&m_stream) == Z_OK;

  const int rc = deflates() ? deflateInit(&m_stream, Z_BEST_COMPRESSION) : inflateInit(&m_stream);
  m_isInitialised = rc == Z_OK;
  return m_isInitialised;
}

bool ZlibStream::run(std::span<const uint8_t>& input, std::span<uint8_t>& output, int flush) {
  m_stream.next_in = input.data();
  m_stream.avail_in = input.size();
  m_stream.next_out = output.data();
  m_stream.avail_out = output.size();
  const int rc = (deflates() ? deflate : inflate)(&m_stream, flush);
  input = input.last(m_stream.avail_in);
  output = output.last(m_stream.avail_out);
  m_hasEnded = rc == Z_STREAM_END;
  return rc == Z_OK || m_hasEnded;
}

}  // namespace cs
