// Running the two programs.
#pragma once

#include <cstdlib>
#include <optional>
#include <string>

#include "test_files.h"
#include "test_process.h"

namespace test {

// Names the build's own NTLM plug-in, if it has one, to this process and its children.
inline const bool kHasOwnNtlmPlugin =
    *NTLM_PLUGIN_CONFIG && setenv("GSS_MECH_CONFIG", NTLM_PLUGIN_CONFIG, true) == 0;

inline ProcessResult runLdapvet(const std::string& settings) {
  const TempDir workdir;
  workdir.write("ldap.ini", settings);
  return runProgram({LDAPVET, "--workdir", "/overruled", "--workdir", workdir.path(), "--workdir"});
}

// Sets an environment variable for the length of a scope.
class ScopedVariable {
 public:
  ScopedVariable(const char* name, const std::string& value) : m_name(name) {
    if (const char* previous = getenv(name))
      m_previous = previous;
    setenv(name, value.c_str(), true);
  }
  ~ScopedVariable() {
    if (m_previous)
      setenv(m_name, m_previous->c_str(), true);
    else
      unsetenv(m_name);
  }

 private:
  const char* m_name;
  std::optional<std::string> m_previous;
};

}  // namespace test
