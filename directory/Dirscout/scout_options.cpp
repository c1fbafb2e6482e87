#include "scout_options.h"

#include <cstring>
#include <string_view>
#include <vector>

#include "QvLog.h"
#include "ascii.h"
#include "number_text.h"

namespace dirscout {
namespace {

constexpr const char* kOperation = "main";

// A value with a comma is a distinguished name, whose components add to the domain so far.
void setDomain(std::string& domain, std::string_view value) {
  constexpr size_t kMaxLength = 511;
  constexpr std::string_view kComponent = "DC=";
  value = value.substr(0, kMaxLength);
  if (value.find(',') == value.npos) {
    domain = value;
    return;
  }

  while (!value.empty()) {
    const std::string_view piece = ascii::trim(ascii::takeUntil(value, ','), " \t");
    if (ascii::startsWithIgnoreCase(piece, kComponent) && piece.size() > kComponent.size())
      domain.append(domain.empty() ? "" : ".").append(piece.substr(kComponent.size()));
  }
}

}  // namespace

Options readOptions(int argc, char** argv) {
  Options options;
  std::vector<char*> passwords;

  // Callers rely on this: a name matches by its beginning, and a value is tried as a name too.
  for (int i = 1; i < argc - 1; ++i) {
    const std::string_view name = argv[i];
    char* value = argv[i + 1];
    if (name.starts_with("--domain")) {
      setDomain(options.domain, value);
      QV_LOG_AS(kOperation, kLogInf, "domain: %s", options.domain.c_str());
    } else if (name.starts_with("--account")) {
      options.account = value;
      QV_LOG_AS(kOperation, kLogInf, "account: %s", value);
    } else if (name.starts_with("--password")) {
      options.password = value;
      passwords.push_back(value);
    } else if (name.starts_with("--maxserver")) {
      const int count = primitives::parseInt32(value).value;
      options.maxserver = count > 0 ? count : Options::kDefaultMaxServer;
      QV_LOG_AS(kOperation, kLogInf, "maxserver: %d", options.maxserver);
    }
  }

  for (char* password : passwords)
    explicit_bzero(password, std::strlen(password));
  return options;
}

}  // namespace dirscout
