#include "ml_log.h"

#include <syslog.h>

#include <cstdarg>
#include <cstdio>
#include <ctime>

#include "c_locale.h"
#include "owners.h"

namespace {

int writeTo(FILE* out, const char* message) {
  if (!out)
    return ML_LOG_E_NOT_WRITTEN;
  fputs(message, out);
  return ML_LOG_OK;
}

}  // namespace

LOG_TYPE ml_log::m_type = LOG_TYPE_NONE;

ml_log* ml_log::get_ml_log() {
  static ml_log log;
  return &log;
}

int ml_log::write_log(const char* format, ...) const {
  if (!isOn())
    return ML_LOG_E_NOT_WRITTEN;

  const primitives::ScopedCLocale locale;
  char message[2048];
  va_list arguments;
  va_start(arguments, format);
  vsnprintf(message, sizeof message, format, arguments);
  va_end(arguments);
  return deliver(message);
}

int ml_log::deliver(const char* message) const {
  switch (m_type) {
    case LOG_TYPE_FILE:
      return writeTo(primitives::FileOwner(fopen(m_fileName.c_str(), "ae")).get(), message);
    case LOG_TYPE_STDERR:
      return writeTo(stderr, message);
    case LOG_TYPE_STDOUT:
      return writeTo(stdout, message);
    case LOG_TYPE_SYSLOG:
      syslog(LOG_ERR, "%s", message);
      return ML_LOG_OK;
    default:
      return ML_LOG_E_NOT_WRITTEN;
  }
}

void ml_log::set_log_type(LOG_TYPE type) {
  write_log("log ending. set_log_type(%d)\n", type);
  m_type = type;
}

void ml_log::set_file_name(const char* name, bool truncate) {
  if (!name) {
    constexpr char kComplaint[] = "logging error. set_file_name(NULL)\n";
    isOn() ? deliver(kComplaint) : writeTo(stderr, kComplaint);
    return;
  }

  write_log("log ending. set_file_name(%s)\n", name);
  m_fileName = name;
  m_type = LOG_TYPE_FILE;
  if (truncate)
    const primitives::FileOwner emptied(fopen(name, "we"));
}

void log_message(const char* path, bool alsoStderr, const char* format, ...) {
  const primitives::FileOwner file(path ? fopen(path, "ae") : nullptr);
  if (!file) {
    fprintf(stderr, "Error: unable to log to %s\n", path ? path : "");
    return;
  }

  const primitives::ScopedCLocale locale;
  const time_t now = time(nullptr);
  tm local{};
  char stamp[32] = "";
  strftime(stamp, sizeof stamp, "%a %b %e %H:%M:%S %Y", localtime_r(&now, &local));

  for (FILE* out : {file.get(), alsoStderr ? stderr : nullptr}) {
    if (!out)
      continue;
    va_list arguments;
    va_start(arguments, format);
    fprintf(out, "%s\t", stamp);
    vfprintf(out, format, arguments);
    fputc('\n', out);
    va_end(arguments);
  }
}
