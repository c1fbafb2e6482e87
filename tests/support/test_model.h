// Model files of the page classifier for tests, built from the format alone.
#pragma once

#include <string>
#include <vector>

#include "md5.h"
#include "test_fileset.h"

namespace test {

struct Model {
  struct Category {
    int32_t code;
    std::vector<int16_t> row;  // The bias, then a weight to each feature, in ten-thousandths.
  };

  std::vector<std::string> features;
  std::vector<Category> categories;
  int32_t segmentationType = 1;
  int32_t minimum = 2;
  int32_t maximum = 4;
  int32_t classifierType = 0;
  uint32_t reserved = 0;
  std::string name = "test";

  // The header and the data section.
  std::string content() const {
    std::string data;
    for (const Category& category : categories)
      data += littleEndian(category.code);
    for (const std::string& feature : features)
      data += feature + '\0';
    for (const Category& category : categories) {
      for (const int16_t weight : category.row)
        data += littleEndian(weight);
    }

    std::string header = littleEndian(reserved) + name;
    header.resize(36);
    for (const int32_t number : {classifierType, segmentationType, minimum, maximum})
      header += littleEndian(number);
    for (const size_t count : {categories.size(), features.size(), data.size()})
      header += littleEndian<int32_t>(count);
    return header + data;
  }

  std::string file() const { return withDigest(content()); }

  static std::string withDigest(const std::string& content) {
    primitives::Md5 md5;
    md5.update(content.data(), content.size());
    const auto digest = md5.digest();
    return content + std::string(digest.begin(), digest.end());
  }
};

}  // namespace test
