#include "QvSocketBuffer.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "byte_order.h"

namespace {

constexpr int kHeaderSize = sizeof(uint32_t);

}  // namespace

QvSocketBuffer::QvSocketBuffer(const QvSocketPtr& socket, int size)
    : m_socket(socket), m_size(std::max(size, 1)), m_readBuffer(m_size), m_writeBuffer(m_size) {}

int QvSocketBuffer::send(const char* data, int length) {
  for (int taken = 0; taken < length;) {
    if (m_writeLength == m_size && flush() != m_size)
      return -1;

    const int count = std::min(length - taken, m_size - m_writeLength);
    std::copy_n(data + taken, count, m_writeBuffer.data() + m_writeLength);
    m_writeLength += count;
    taken += count;
  }
  return length;
}

int QvSocketBuffer::flush() {
  if (m_writeLength == 0)
    return 0;

  int sent = 0;
  const int result = m_socket->sendAll(m_writeBuffer.data(), m_writeLength, sent);
  m_writeLength -= sent;
  std::memmove(m_writeBuffer.data(), m_writeBuffer.data() + sent, m_writeLength);
  return result;
}

int QvSocketBuffer::recv(char* buf, int length) {
  if (unread() == 0) {
    const int received = m_socket->recv(m_readBuffer.data(), m_size);
    if (received <= 0)
      return received;
    m_readLength = received;
    m_readPosition = 0;
  }

  const int count = std::clamp(length, 0, unread());
  std::copy_n(m_readBuffer.data() + m_readPosition, count, buf);
  m_readPosition += count;
  return count;
}

int QvSocketBuffer::recv_buffer(char* buf, int length) {
  for (int received = 0; received < length;) {
    const int count = recv(buf + received, length - received);
    if (count <= 0)
      return -1;
    received += count;
  }
  return length;
}

bool QvSocketBuffer::has_block() const {
  return unread() >= kHeaderSize && primitives::loadBig<uint32_t>(&m_readBuffer[m_readPosition]) <=
                                        static_cast<uint32_t>(unread());
}

int QvSocketBuffer::recv_block(char* buf, int capacity) {
  if (capacity < kHeaderSize || recv_buffer(buf, kHeaderSize) < 0)
    return -1;

  const uint32_t announced = primitives::loadBig<uint32_t>(buf);
  if (announced <= kHeaderSize || announced > static_cast<uint32_t>(capacity))
    return -1;

  const int length = static_cast<int>(announced);
  return recv_buffer(buf + kHeaderSize, length - kHeaderSize) < 0 ? -1 : length;
}
