// What ListArray throws. Its owners catch these, so none reaches an exported function. None of
// them allocates, and each cuts a message of its own to 127 characters.
#pragma once

namespace QV::Utility {

class Exception {
 public:
  virtual ~Exception() = default;
  virtual int getErrorCode() const = 0;
  virtual const char* getErrorMessage() const = 0;

 protected:
  static constexpr int kMessageSize = 128;
};

// The tracing policy that records nothing.
class ExceptionTracerNoDebug {};

class BasicException : public Exception, public ExceptionTracerNoDebug {
 public:
  // Unless it is copied, `message` must outlive the exception.
  BasicException(int code, const char* message, bool copy);

  // The message is `prefix` and the system's text for `errorNumber`, or empty without a prefix.
  BasicException(int code, const char* prefix, int errorNumber);

  int getErrorCode() const override { return m_code; }
  const char* getErrorMessage() const override { return m_borrowed ? m_borrowed : m_buffer; }

 private:
  int m_code;
  const char* m_borrowed = nullptr;
  char m_buffer[kMessageSize] = {};
};

class ListArrayException : public BasicException {
 public:
  ListArrayException(int code, const char* message) : BasicException(code, message, false) {}
};

class OutOfMemoryException : public Exception {
 public:
  // The message names `module` and gives the system's text for errno.
  OutOfMemoryException(int code, const char* module);

  int getErrorCode() const override { return m_code; }
  const char* getErrorMessage() const override { return m_message; }

 private:
  int m_code;
  char m_message[kMessageSize];
};

}  // namespace QV::Utility
