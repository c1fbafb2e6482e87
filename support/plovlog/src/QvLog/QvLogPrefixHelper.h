#pragma once

// Replaces the prefix of this thread's records for the length of a scope: the base name of `file`,
// `function` and the formatted text, each left out when null or empty; 1022 characters at most.
// libzelldap relies on the layout.
class QvLogPrefixHelper {
 public:
  [[gnu::format(printf, 4, 5)]] QvLogPrefixHelper(const char* file, const char* function,
                                                  const char* fmt, ...);
  ~QvLogPrefixHelper();
  QvLogPrefixHelper(const QvLogPrefixHelper&) = delete;
  QvLogPrefixHelper& operator=(const QvLogPrefixHelper&) = delete;

  static char* getCurrPrefix();

 private:
  char saved[4096];
};
