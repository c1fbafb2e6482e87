#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "domcat.h"
#include "test_fileset.h"

namespace test {

using Items = std::vector<DOMCAT_CATEGORY_ITEM>;

// The files of a domain pattern, and a context to try them with.
class DomcatTest : public testing::Test {
 protected:
  DomcatTest() { domcat_createContext(&m_context); }
  ~DomcatTest() override {
    domcat_releasePtn(&m_pattern);
    domcat_destroyContext(&m_context);
  }

  void setTables(int code, std::string features, std::string prefixes = "",
                 std::string suffixes = "") {
    m_files["prob.table." + std::to_string(code)] = std::move(features);
    m_files["pre.table.filter." + std::to_string(code)] = std::move(prefixes);
    m_files["post.table.filter." + std::to_string(code)] = std::move(suffixes);
  }

  int load() {
    domcat_releasePtn(&m_pattern);
    BlobReader reader(packFileSet(m_files));
    return domcat_loadPtn(&m_pattern, BlobReader::read, &reader);
  }

  int load(std::string config) {
    m_files["domcat.conf"] = std::move(config);
    return load();
  }

  int classify(std::string_view host, DOMCAT_RESULT& result) {
    const SIZED_STR slice = SIZED_STR::of(host);
    return domcat_classifyDomain(m_context, m_pattern, &slice, &result);
  }

  Items itemsOf(std::string_view host) {
    // With no terminator behind it, the sanitizer sees any read past the host.
    const std::vector<char> bytes(host.begin(), host.end());
    DOMCAT_RESULT result = {};
    EXPECT_EQ(classify({bytes.data(), bytes.size()}, result), DOMCAT_OK) << host;
    EXPECT_EQ(result.valid, 1);
    return {result.items, result.items + result.count};
  }

  std::map<std::string, std::string> m_files;
  DOMCAT_PATTERN* m_pattern = nullptr;
  DOMCAT_CONTEXT* m_context = nullptr;
};

}  // namespace test
