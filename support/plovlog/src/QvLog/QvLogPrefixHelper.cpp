#include "QvLogPrefixHelper.h"

#include <cstdarg>
#include <cstring>

#include "QvLogContext.h"
#include "c_text.h"
#include "log_text.h"

using namespace plovlog;
using primitives::hasText;

static_assert(sizeof(QvLogPrefixHelper) == 4096);

namespace {

std::span<char> currentPrefix() {
  int size = 0;
  char* prefix = QvLogContext::getCurrentLogContext()->GetLogPrefixBuffer(size);
  return {prefix, static_cast<size_t>(size)};
}

}  // namespace

QvLogPrefixHelper::QvLogPrefixHelper(const char* file, const char* function, const char* fmt, ...)
    : saved{} {
  const std::span<char> prefix = currentPrefix();
  std::memcpy(saved, prefix.data(), prefix.size());

  TextWriter out(prefix.first(prefix.size() - 1));
  if (hasText(file))
    out.append("%s, ", baseName(file));
  if (hasText(function))
    out.append("%s, ", function);
  if (hasText(fmt)) {
    va_list args;
    va_start(args, fmt);
    out.appendV(fmt, args);
    va_end(args);
  }
}

QvLogPrefixHelper::~QvLogPrefixHelper() {
  const std::span<char> prefix = currentPrefix();
  std::memcpy(prefix.data(), saved, prefix.size());
}

char* QvLogPrefixHelper::getCurrPrefix() {
  return currentPrefix().data();
}
