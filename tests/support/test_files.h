// Files and bytes for tests. Each function throws when the system refuses it.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace test {

// A fresh directory, removed with all that it holds.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& path() const { return m_path; }
  std::string file(std::string_view name) const { return m_path + '/' + std::string(name); }

  // Writes `content` to the file `name`, making its folders, and returns its path.
  std::string write(std::string_view name, std::string_view content) const;

 private:
  std::string m_path;
};

std::string readFile(const std::filesystem::path& path);
void writeFile(const std::filesystem::path& path, std::string_view content);

std::string toHex(std::string_view bytes);  // In lower case.
std::string fromHex(std::string_view digits);

}  // namespace test
