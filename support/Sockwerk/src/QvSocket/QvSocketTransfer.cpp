// Sending and receiving.
#include "QvSocket.h"

#include <sys/ioctl.h>
#include <sys/sendfile.h>

namespace {

// The frame of recv, peek and send around their one call of the platform.
template <class Call>
int transferOnce(SOCKET fd, const void* bytes, int size, Call call) {
  QvSocket::clearErrno();
  if (!QvSocket::IsValid(fd))
    return -1;
  return bytes && size > 0 ? static_cast<int>(call()) : 0;
}

// Repeats `step`, which moves what lies behind `moved`, until `size` bytes have been moved.
template <class Step>
int transferAll(QvSocket& socket, int size, int& moved, Step step) {
  if (!socket.isBlockMode())
    socket.setBlockMode(true);

  moved = 0;
  while (moved < size) {
    const int count = step();
    if (count < 0)
      return -1;
    if (count == 0)
      break;
    moved += count;
  }
  return moved;
}

bool isVectorCount(int count) {
  return count >= 1 && count <= PLOV_MAX_IOVEC_COUNT;
}

}  // namespace

int QvSocket::recv(void* buf, int size) {
  return transferOnce(m_socket, buf, size, [&] { return ::recv(m_socket, buf, size, 0); });
}

int QvSocket::peek(void* buf, int size) {
  return transferOnce(m_socket, buf, size, [&] {
    int waiting = 0;
    ioctl(m_socket, FIONREAD, &waiting);
    return waiting > 0 ? ::recv(m_socket, buf, size, MSG_PEEK) : 0;
  });
}

int QvSocket::send(const void* data, int size) {
  return transferOnce(m_socket, data, size, [&] { return ::send(m_socket, data, size, 0); });
}

int QvSocket::recv_buffer(void* buf, int size, bool all) {
  if (!all)
    return recv(buf, size);

  int received = 0;
  return transferAll(*this, size, received,
                     [&] { return recv(static_cast<char*>(buf) + received, size - received); });
}

int QvSocket::send_buffer(const void* data, int size, bool all) {
  int sent = 0;
  return all ? sendAll(data, size, sent) : send(data, size);
}

int QvSocket::sendAll(const void* data, int size, int& sent) {
  return transferAll(*this, size, sent,
                     [&] { return send(static_cast<const char*>(data) + sent, size - sent); });
}

ssize_t QvSocket::writeV(const iovec* vectors, int count) {
  if (!isSockCreated() || !vectors || !isVectorCount(count))
    return -1;
  return writev(m_socket, vectors, count);
}

ssize_t QvSocket::writeV(const char* const buffers[], const unsigned lengths[], int count) {
  if (!buffers || !lengths || !isVectorCount(count))
    return -1;

  iovec vectors[PLOV_MAX_IOVEC_COUNT];
  for (int i = 0; i < count; ++i)
    vectors[i] = {.iov_base = const_cast<char*>(buffers[i]), .iov_len = lengths[i]};
  return writeV(vectors, count);
}

ssize_t QvSocket::sendFile(int inFd, off_t* offset, size_t count) {
  return isSockCreated() ? sendfile(m_socket, inFd, offset, count) : -1;
}

ssize_t QvSocket::sendFile64(int inFd, off64_t* offset, size_t count) {
  return isSockCreated() ? sendfile64(m_socket, inFd, offset, count) : -1;
}
