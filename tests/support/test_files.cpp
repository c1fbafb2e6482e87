#include "test_files.h"

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <system_error>

#include "ascii.h"

namespace test {

namespace fs = std::filesystem;

TempDir::TempDir() : m_path(fs::temp_directory_path() / "navreng-test-XXXXXX") {
  if (!mkdtemp(m_path.data()))
    throw std::system_error(errno, std::generic_category(), m_path);
}

TempDir::~TempDir() {
  std::error_code ignored;
  fs::remove_all(m_path, ignored);
}

std::string TempDir::write(std::string_view name, std::string_view content) const {
  const fs::path path = file(name);
  fs::create_directories(path.parent_path());
  writeFile(path, content);
  return path;
}

std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in)
    throw std::system_error(errno, std::generic_category(), path);
  std::ostringstream content;
  content << in.rdbuf();
  return std::move(content).str();
}

void writeFile(const fs::path& path, std::string_view content) {
  std::ofstream out(path, std::ios::binary);
  if (!(out << content << std::flush))
    throw std::system_error(errno, std::generic_category(), path);
}

std::string toHex(std::string_view bytes) {
  constexpr std::string_view kDigits = "0123456789abcdef";
  std::string digits;
  for (const unsigned char byte : bytes)
    digits += {kDigits[byte >> 4], kDigits[byte & 15]};
  return digits;
}

std::string fromHex(std::string_view digits) {
  std::string bytes;
  for (size_t i = 0; i + 1 < digits.size(); i += 2)
    bytes += static_cast<char>(ascii::hexValue(digits[i]) * 16 + ascii::hexValue(digits[i + 1]));
  return bytes;
}

}  // namespace test
