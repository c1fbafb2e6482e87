/*
 * Reads and writes whole files, turns return codes into exceptions, and keeps a temporary folder
 * for as long as its object lives.
 */
#include "producer_files.h"

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <system_error>

namespace example {

std::string readFile(const fs::path& path) {
  std::string content(fs::file_size(path), '\0');
  // A file that has shrunk since its size was taken fails here; an empty one reads as an empty
  // string.
  if (!std::ifstream(path, std::ios::binary).read(content.data(), std::ssize(content)))
    throw std::system_error(errno, std::generic_category(), "cannot read " + path.string());
  return content;
}

void writeFile(const fs::path& path, std::string_view content) {
  // Without the flush, an error in writing buffered data could first occur in the stream's
  // destructor, and go unnoticed.
  if (!(std::ofstream(path, std::ios::binary) << content << std::flush))
    throw std::system_error(errno, std::generic_category(), "cannot write " + path.string());
}

void check(int rc, int success, const std::string& what) {
  if (rc != success)
    throw std::runtime_error("cannot " + what + " (" + std::to_string(rc) + ")");
}

ScratchFolder::ScratchFolder(const fs::path& parent) {
  std::string path = parent / ".scratch-XXXXXX";
  // mkdtemp replaces the X's in place, so `path` then holds the real name.
  if (!mkdtemp(path.data()))
    throw std::system_error(errno, std::generic_category(), "cannot write to " + parent.string());
  m_path = path;
}

ScratchFolder::~ScratchFolder() {
  // A destructor that throws while another exception is in flight would end the program.
  std::error_code ignored;
  fs::remove_all(m_path, ignored);
}

}  // namespace example
