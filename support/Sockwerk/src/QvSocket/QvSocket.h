#pragma once

#include <sys/types.h>
#include <sys/uio.h>

#include <string>
#include <vector>

#include "PLOVMutex.h"
#include "QvSocketAddress.h"

class QvSocketPtr;

using SOCKET = int;

// The calling thread's last socket error.
enum : int {
  SOCKERR_OK = 0,
  SOCKERR_TMOUT = -13,           // The wait of a connect or an accept ran out.
  SOCKERR_IPV6NOTSUPPORT = -15,  // An IPv6 socket was asked for, and there is no IPv6.
  SOCKERR_MAX = -50,             // The end of the range; never set.
};

inline constexpr int DEFAULT_TIMTOUT = 30;  // In seconds.
inline constexpr int PLOV_MAX_IOVEC_COUNT = 20;

// One stream socket, owned or borrowed, shared through QvSocketPtr. Any thread may take and drop
// references; all else is for one thread at a time.
//
// Failures are logged and give false or -1. Without a valid descriptor an operation does nothing
// and gives -1, 0 or false. A static operation works on a descriptor that stays its caller's.
class QvSocket {
 public:
  QvSocket() = default;
  QvSocket(const QvSocket&) = delete;
  QvSocket& operator=(const QvSocket&) = delete;

  // The virtual functions stand together because their order is part of the interface.
  virtual ~QvSocket();

  // Goes back to idle without closing the descriptor.
  virtual void clear();

  // Connects to a name or a literal. `localHost`, if a literal, and `localPort`, if not 0, are
  // bound first.
  virtual bool tcpConnectTo(const char* host, unsigned short port, bool wait, const char* localHost,
                            unsigned short localPort);

  // Listens on `localHost`, which must be a literal, or on every address when it is NULL or empty.
  virtual bool tcpListenAt(unsigned short port, int backlog, const char* localHost);

  // One call of the platform each; 0 without a buffer or a size. peek never blocks.
  virtual int recv(void* buf, int size);
  virtual int peek(void* buf, int size);
  virtual int send(const void* data, int size);

  // A new socket has one reference. Dropping the last deletes it; release returns the rest.
  QvSocket* addRef();
  int release();

  // Takes a connected or listening descriptor, to be closed later only with `autoClose`.
  void attach(SOCKET fd, bool autoClose);
  SOCKET detach();
  void setAutoCloseFlag(bool autoClose) { m_autoClose = autoClose; }

  // All three leave errno alone. close does not ask whose descriptor it is.
  void close();
  void close_by_auto_flag();
  static void closeSocket(SOCKET fd);

  static int getLastError();
  static void setLastError(int code);  // SOCKERR_OK also clears errno.
  static void clearErrno() { setLastError(SOCKERR_OK); }

  // Descriptor 0 counts as invalid.
  static bool IsValid(SOCKET fd) { return fd > 0; }

  // Moves a descriptor to 256 or above where it can, as is done with all that are opened here.
  static SOCKET RelocateDescriptor(SOCKET fd);

  SOCKET getSocket() const { return m_socket; }
  bool isSockCreated() const { return IsValid(m_socket); }
  bool isConnReady() const { return isInState(State::kReady); }
  int getSockType() const;
  bool isStreamSocket() const { return getSockType() == SOCK_STREAM; }
  bool isDgramSocket() const { return getSockType() == SOCK_DGRAM; }

  // An IPv4-mapped address comes back as IPv4.
  static QvSocketAddress getSockAddr(SOCKET fd);
  static QvSocketAddress getPeerAddr(SOCKET fd);
  QvSocketAddress getSockAddr() const { return getSockAddr(m_socket); }
  QvSocketAddress getPeerAddr() const { return getPeerAddr(m_socket); }

  // The name that was set or connected to; without one, the resolver is asked.
  const char* getPeerHostName();
  void setPeerHostName(const char* name);

  // The limit for connecting and for acceptable; none when it is 0 or less.
  void setTimeoutMs(unsigned timeoutMs) { m_timeoutMs = static_cast<int>(timeoutMs); }
  int getTimeoutMs() const { return m_timeoutMs; }

  // The object remembers the mode, and applies it to each descriptor once that is ready.
  void setBlockMode(bool block);
  bool isBlockMode() const { return m_blockMode; }
  static void setBlockMode(SOCKET fd, bool block);
  static bool isBlockMode(SOCKET fd);

  // Keep-alive, address reuse and, for IPv6, IPv6 only.
  static void setDefaultOptFor(SOCKET fd);
  void setDefaultOptFor() const { setDefaultOptFor(m_socket); }
  static void setOnlyV6SockOpt(SOCKET fd, bool on);

  static bool setTransparentMode(SOCKET fd, bool on);
  static bool isTransparentMode(SOCKET fd);
  bool isTransparentMode() const { return isTransparentMode(m_socket); }

  // In whole seconds; 0 for no limit.
  unsigned getRecvTimeoutInBlockMode() const;
  unsigned getSendTimeoutInBlockMode() const;
  void setRecvTimeoutInBlockMode(unsigned seconds);
  void setSendTimeoutInBlockMode(unsigned seconds);

  static void setTcpCorkStatus(SOCKET fd, bool on);
  void setTcpCorkStatus(bool on) const { setTcpCorkStatus(m_socket, on); }

  // Makes closing reset the connection.
  static void setLinger(SOCKET fd);

  // `length` is the option's length, normally sizeof(int).
  static bool setSockMark(SOCKET fd, int mark, int length);
  bool setSockMark(int mark, int length) { return setSockMark(m_socket, mark, length); }

  static void setBindtoDevice(SOCKET fd, const char* device);

  static void shutdown(SOCKET fd, bool read, bool write);
  void shutdown(bool read, bool write) { shutdown(m_socket, read, write); }

  // One recv or send; with `all`, the socket is put into blocking mode and as many as it takes.
  // The result is then short only when one of them gave 0.
  int recv_buffer(void* buf, int size, bool all);
  int send_buffer(const void* data, int size, bool all);

  // send_buffer with `all`, which also tells how much went out before a failure.
  int sendAll(const void* data, int size, int& sent);

  // From 1 to PLOV_MAX_IOVEC_COUNT buffers.
  ssize_t writeV(const iovec* vectors, int count);
  ssize_t writeV(const char* const buffers[], const unsigned lengths[], int count);

  ssize_t sendFile(int inFd, off_t* offset, size_t count);
  ssize_t sendFile64(int inFd, off64_t* offset, size_t count);

  // A descriptor with the default options, bound to `local` if that is initialised. Family 0 means
  // that of `local`, or else IPv6 where there is any. A listening IPv6 one also takes IPv4 clients.
  static SOCKET createTcpSocket(int family, const QvSocketAddress& local, bool listening);
  static bool bind(SOCKET fd, const QvSocketAddress& local);

  // Prepares a descriptor for the tcpConnectTo or tcpListenAt that takes addresses. Should that
  // fail, the descriptor is kept. A port without a literal `host` binds every address.
  bool tcpCreateSocket(int family, const char* host, unsigned short port);
  bool tcpCreateSocket(int family, const QvSocketAddress& local);

  // Without `wait`, true may also mean that the connect is under way: errno is then EAGAIN, and the
  // descriptor does not block until the member isTcpConnected has seen the connect finish.
  bool tcpConnectTo(const QvSocketAddress& dest, const QvSocketAddress& local, bool wait);
  bool tcpConnectTo(const std::vector<QvSocketAddress>& list, bool wait);
  static bool tcpConnectTo(SOCKET fd, const QvSocketAddress& dest, bool wait);
  static bool connectWithTimeOut(SOCKET fd, const QvSocketAddress& dest, int timeoutMs);

  // False with `failed` clear means still connecting. Without `check` the platform is not asked.
  bool isTcpConnected(bool check, bool& failed);
  bool isTcpConnecting(bool check);
  static bool isTcpConnected(SOCKET fd, bool& failed);

  // False once the connection is broken, or closed by the peer with nothing left to read.
  static bool isStillConnected(SOCKET fd);

  bool tcpListenAt(const QvSocketAddress& local, int backlog);
  bool tcpListenAtLocalHost(unsigned short port, int backlog);  // On ::1 where there is IPv6.
  static bool listen(SOCKET fd, int backlog);

  // Whether a client is there. The static form waits for DEFAULT_TIMTOUT.
  bool acceptable(bool wait);
  static bool acceptable(SOCKET listener, bool wait);

  // The next connection, or an idle socket. With `wait`, or in blocking mode, accept waits for a
  // client without limit; the others go straight to the platform.
  QvSocketPtr accept(bool wait);
  QvSocketPtr accept_sock() const;
  static QvSocketPtr accept(SOCKET listener);

  // Waits, without limit for negative `seconds`. On true, `events` holds those of poll.
  static bool waitSocket(SOCKET fd, bool read, bool write, int seconds, int& events);
  bool waitSocket(bool read, bool write, int seconds, int& events) {
    return waitSocket(m_socket, read, write, seconds, events);
  }

  // Binds to a client's own address, on a kernel that takes AF_BRIDGE for that.
  static bool setSockBridge(SOCKET fd, const QvSocketAddress& client);

  // While false, IPv6 is neither probed nor used. Set it before other threads start.
  static inline bool bEnableIPv6 = true;

 protected:
  // A derived socket that does not live on the heap clears this.
  bool m_deleteOnZero = true;

 private:
  enum class State { kIdle = 0, kConnecting = 3, kReady = 4, kConnectFailed = 5 };

  static constexpr int kDefaultTimeoutMs = DEFAULT_TIMTOUT * 1000;
  static constexpr int kBindTries = 3;

  bool isInState(State state) const { return isSockCreated() && m_state == state; }
  void becomeReady();

  // Steps of connecting and listening. `operation` is the function that their records name.
  bool listenOnNewSocket(int backlog, const char* operation);
  bool listenOnPreparedSocket(const QvSocketAddress& local, int backlog, const char* operation);
  bool fitPreparedSocket(const QvSocketAddress& dest, const QvSocketAddress& local,
                         const char* operation);
  bool connectAndWait(const QvSocketAddress& dest, const char* operation);
  bool startConnect(const QvSocketAddress& dest, const char* operation);

  SOCKET m_socket = -1;
  std::string m_peerHostName;
  int m_timeoutMs = kDefaultTimeoutMs;
  bool m_blockMode = true;
  int m_refCount = 1;
  PLOVMutex m_refCountLock{false};
  bool m_autoClose = true;
  State m_state = State::kIdle;
};
