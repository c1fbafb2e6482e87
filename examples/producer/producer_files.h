// Files for the producer of patterns. All of the producer reports a failure by throwing.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace example {

namespace fs = std::filesystem;

std::string readFile(const fs::path& path);
void writeFile(const fs::path& path, std::string_view content);

// Throws unless a call into the library gave its family's code for success.
void check(int rc, int success, const std::string& what);

// A hidden folder inside `parent`, removed with all that it holds.
class ScratchFolder {
 public:
  explicit ScratchFolder(const fs::path& parent);
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const fs::path& path() const { return m_path; }

 private:
  fs::path m_path;
};

}  // namespace example
