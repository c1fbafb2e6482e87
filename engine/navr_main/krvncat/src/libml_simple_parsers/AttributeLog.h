#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The attributes that a caller wants, by their lower-case names. Without a list, all are wanted.
using AttributeNames = std::optional<std::span<const std::string_view>>;

// The attributes met in a page, in lower case. They are only appended here; sorting and counting
// wait until someone asks.
class AttributeLog {
 public:
  struct Attribute {
    std::string_view name;
    std::string_view value;
  };

  // Empties the log. The names must outlive it.
  void reset(AttributeNames wanted);

  // False when a tag, as it stands in the page, is sure to hold no wanted attribute.
  bool mayRecordFrom(std::string_view source) const;

  void recordFrom(std::string_view tag);

  size_t size() const { return m_records.size(); }
  Attribute operator[](size_t index) const;

  // Every value of the attribute, repeats included, in byte order. Valid until the next call.
  std::span<const std::string_view> sortedValues(std::string_view name);

 private:
  struct Record {
    uint32_t start;
    uint16_t nameLength;
    uint16_t valueLength;
  };

  bool isWanted(std::string_view name) const;

  AttributeNames m_wanted;
  std::string m_text;
  std::vector<Record> m_records;
  std::vector<std::string_view> m_sorted;
};
