#include "QvLogContext.h"

namespace {

thread_local QvLogContext own_context;
thread_local QvLogContext* thread_context = nullptr;

}  // namespace

QvLogContext* QvLogContext::getCurrentLogContext() {
  return thread_context ? thread_context : &own_context;
}

void QvLogContext::setCurrentLogContext(QvLogContext* context) {
  thread_context = context;
}

QvLogContext* QvLogContext::setCurrentLogFilter(QvLogFilter* filter) {
  QvLogContext* context = getCurrentLogContext();
  context->m_filter = filter;
  return context;
}

QvLogContext* QvLogContext::setCurrentThreadTag(int tag) {
  QvLogContext* context = getCurrentLogContext();
  context->m_threadTag = tag;
  return context;
}

char* QvLogContext::GetLogPrefixBuffer(int& size) {
  size = sizeof m_prefix;
  return m_prefix;
}
