// Pattern files that the producer functions would refuse to write.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cs_binfile.h"

namespace test {

// Writes a container with exactly these sections, flagged as those of a pattern file.
inline void writeContainer(const std::string& path, const std::vector<std::string>& sections) {
  CS_PATH* native = nullptr;
  cs_createPathEx(nullptr, path.c_str(), CS_PATH_NATIVE, &native);
  CS_BINFILE* container = nullptr;
  ASSERT_EQ(cs_openBinFileEx(nullptr, cs::PathOwner(native).get(), CS_BINFILE_WRITE, &container),
            CS_OK);
  for (const std::string& section : sections) {
    const bool isHeader = &section == &sections[0];
    cs_newBinFileSect(container, isHeader ? 0 : CS_SECT_COMPRESSED | CS_SECT_ENCIPHERED, nullptr);
    cs_writeBinFile(container, section.data(), section.size(), nullptr);
  }
  ASSERT_EQ(cs_closeBinFile(&container), CS_OK);
}

}  // namespace test
