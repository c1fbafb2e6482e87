// What a thread adds to its log records.
#pragma once

#include "enumLogMsgType.h"

class PLOVIPList;

// A server derives from this to mark a thread's records with its connection and session, and to
// keep only those of the clients on the log's filter list.
class QvLogFilter {
 public:
  // Asked only while the list has entries. Records that it writes itself are dropped.
  virtual bool canLog(enumLogMsgType /*type*/, const PLOVIPList& /*list*/) { return true; }

  virtual int getClientSock() const { return 0; }
  virtual int getServerSock() const { return 0; }
  virtual int getSessionTag() const { return 0; }
  virtual int getTransTag() const { return 0; }
  virtual const void* getLogFilerTag() const { return this; }
  virtual int getGlobalSessionTag() const { return 0; }
  virtual ~QvLogFilter() = default;
};

// The static functions act on the calling thread. Filters and contexts stay their caller's.
class QvLogContext {
 public:
  static QvLogContext* getCurrentLogContext();

  // Null goes back to the thread's own context.
  static void setCurrentLogContext(QvLogContext* context);
  static QvLogContext* setCurrentLogFilter(QvLogFilter* filter);
  static QvLogContext* setCurrentThreadTag(int tag);

  QvLogFilter* getLogFilter() const { return m_filter; }
  unsigned int getThreadTag() const { return m_threadTag; }
  char* GetLogPrefixBuffer(int& size);

 private:
  QvLogFilter* m_filter = nullptr;
  unsigned int m_threadTag = 0;
  char m_prefix[1024] = {};
};
