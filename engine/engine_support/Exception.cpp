/*
 * Builds the exceptions' messages in buffers inside the objects, or keeps a borrowed pointer.
 */
#include "Exception.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace QV::Utility {

BasicException::BasicException(int code, const char* message, bool copy) : m_code(code) {
  // A null message ends up as an empty one, even when a copy is asked for.
  if (copy && message)
    std::snprintf(m_buffer, sizeof m_buffer, "%s", message);
  else
    m_borrowed = message;
}

BasicException::BasicException(int code, const char* prefix, int errorNumber) : m_code(code) {
  if (!prefix)
    return;
  char scratch[kMessageSize];
  // The returned pointer is what counts: this strerror_r may leave `scratch` unused.
  std::snprintf(m_buffer, sizeof m_buffer, "%s %s", prefix,
                strerror_r(errorNumber, scratch, sizeof scratch));
}

OutOfMemoryException::OutOfMemoryException(int code, const char* module) : m_code(code) {
  char scratch[kMessageSize];
  std::snprintf(m_message, sizeof m_message, "out of memory in module %s, %s", module ? module : "",
                strerror_r(errno, scratch, sizeof scratch));
}

}  // namespace QV::Utility
