#pragma once

#include <vector>

#include "QvSocketPtr.h"

// A read buffer and a write buffer in front of a socket, for one thread at a time. What has not
// been flushed when it is destroyed is lost.
//
// A block is a big-endian 32-bit length, which counts its own 4 bytes, and then the payload.
class QvSocketBuffer {
 public:
  // `size` is that of each buffer, and counts as at least 1.
  QvSocketBuffer(const QvSocketPtr& socket, int size);

  // Returns `length`, or -1 when the full buffer cannot be flushed.
  int send(const char* data, int length);

  // Returns the number of bytes sent, or -1. Either way, exactly what was not sent stays waiting.
  int flush();

  // Up to `length` bytes, with at most one recv of the socket, whose 0 or -1 is passed on.
  int recv(char* buf, int length);

  // Exactly `length` bytes, or -1.
  int recv_buffer(char* buf, int length);

  // Whether a whole block is in the read buffer.
  bool has_block() const;

  // Reads a block with its header, and returns its length or -1. Of a block that has no payload or
  // does not fit, only the header is consumed.
  int recv_block(char* buf, int capacity);

 private:
  int unread() const { return m_readLength - m_readPosition; }

  QvSocketPtr m_socket;
  int m_size;
  std::vector<char> m_readBuffer;
  int m_readLength = 0;
  int m_readPosition = 0;
  std::vector<char> m_writeBuffer;
  int m_writeLength = 0;
};
