#include "TokenLines.h"

#include "ascii.h"
#include "krvncat.h"

namespace krvncat {

int TokenLines::_appendTaggedLines(const Tag& tag, std::string_view tokens) {
  constexpr size_t kTagSize = sizeof tag - 1;
  while (!tokens.empty()) {
    for (std::string_view lines = ascii::takeUntil(tokens, '\0'); !lines.empty();) {
      const std::string_view token = ascii::takeUntil(lines, '\n');
      if (token.empty())
        continue;
      if (!buffer().makeRoom(kTagSize + token.size() + 2))
        return KRVNCAT_E_TOKENS_NO_MEMORY;
      m_end = std::copy_n(tag, kTagSize, m_end);
      buffer().appendLine(token);
    }
  }
  return KRVNCAT_OK;
}

}  // namespace krvncat
