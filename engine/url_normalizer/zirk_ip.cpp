#include "zirk_ip.h"

#include <array>
#include <charconv>
#include <cstring>
#include <optional>
#include <span>

#include "byte_order.h"
#include "url_syntax.h"

namespace {

using primitives::loadBig;

constexpr size_t kMaxIPv4TextLength = 19;
constexpr size_t kGroupCount = 8;
constexpr size_t kMaxGroupDigits = 4;
constexpr size_t kIPv4TailGroup = 6;  // The first of the two groups that hold an IPv4 address.

using Groups = std::array<uint16_t, kGroupCount>;

// The addresses whose first `bits` bits are those of `first`.
struct Network {
  uint32_t first;
  int bits;
};

constexpr Network kPrivateIPv4Networks[] = {
    {0x0A000000, 8},   // 10.0.0.0
    {0x7F000000, 8},   // 127.0.0.0
    {0xAC100000, 12},  // 172.16.0.0
    {0xC0A80000, 16},  // 192.168.0.0
    {0xA9FE0000, 16},  // 169.254.0.0
};

constexpr Network kPrivateIPv6Networks[] = {
    {0xFE800000, 10},  // Link-local.
    {0xFC000000, 7},   // Unique local.
    {0xFF000000, 8},   // Multicast.
    {0xFEC00000, 10},  // Site-local.
};

bool isInAny(std::span<const Network> networks, uint32_t leadingWord) {
  return std::any_of(networks.begin(), networks.end(), [leadingWord](Network network) {
    return (leadingWord ^ network.first) >> (32 - network.bits) == 0;
  });
}

std::optional<uint32_t> parseIPv4(std::string_view text) {
  if (text.size() > kMaxIPv4TextLength)
    return {};

  uint32_t address = 0;
  for (int shift = 24; shift >= 0; shift -= 8) {
    const zirk::Number part = zirk::leadingNumberOfAnyBase(text);
    if (part.length == 0 || part.value == UINT32_MAX)
      return {};
    // The last part fills all the bytes that are left.
    if (part.length == text.size())
      return part.value >> shift <= UINT8_MAX ? std::optional(address | part.value) : std::nullopt;
    if (text[part.length] != '.' || part.value > UINT8_MAX)
      return {};
    address |= part.value << shift;
    text.remove_prefix(part.length + 1);
  }
  return {};
}

// Reads a possibly empty list of groups with single colons between them, and returns their number.
std::optional<size_t> parseGroupList(std::string_view text, bool mayEndInIPv4, Groups& groups) {
  if (text.empty())
    return 0;

  for (size_t count = 0; count < kGroupCount;) {
    const std::string_view part = text.substr(0, text.find(':'));
    const bool isLast = part.size() == text.size();
    if (isLast && mayEndInIPv4 && part.find('.') != part.npos) {
      const std::optional<uint32_t> tail = parseIPv4(part);
      if (!tail || count > kIPv4TailGroup)
        return {};
      groups[count++] = *tail >> 16;
      groups[count++] = *tail;
      return count;
    }

    const zirk::Number group = zirk::leadingNumber(part.substr(0, kMaxGroupDigits), 16);
    if (part.empty() || group.length != part.size())
      return {};
    groups[count++] = group.value;
    if (isLast)
      return count;
    text.remove_prefix(part.size() + 1);
  }
  return {};
}

std::optional<Groups> parseIPv6(std::string_view text) {
  Groups groups{};
  const size_t gap = text.find("::");
  if (gap == text.npos)
    return parseGroupList(text, true, groups) == kGroupCount ? std::optional(groups) : std::nullopt;

  Groups back{};
  const std::optional<size_t> frontCount = parseGroupList(text.substr(0, gap), false, groups);
  const std::optional<size_t> backCount = parseGroupList(text.substr(gap + 2), true, back);
  if (!frontCount || !backCount || *frontCount + *backCount >= kGroupCount)
    return {};
  std::copy_n(back.begin(), *backCount, groups.end() - *backCount);
  return groups;
}

struct GroupRun {
  size_t begin = kGroupCount;
  size_t end = kGroupCount;
};

// The first of the longest runs of zero groups.
GroupRun longestZeroRun(const Groups& groups) {
  GroupRun longest;
  size_t begin = 0;
  for (size_t i = 0; i < kGroupCount; ++i) {
    if (groups[i] != 0)
      begin = i + 1;
    else if (i + 1 - begin > longest.end - longest.begin)
      longest = {begin, i + 1};
  }
  return longest;
}

class AddressText {
 public:
  void append(std::string_view text) { m_length += text.copy(m_text + m_length, text.size()); }

  void appendNumber(uint32_t number, int base) {
    m_length = std::to_chars(m_text + m_length, std::end(m_text), number, base).ptr - m_text;
  }

  void appendDotted(const uint8_t* bytes) {
    for (size_t i = 0; i < ZIRK_IPV4_SIZE; ++i) {
      append(i == 0 ? "" : ".");
      appendNumber(bytes[i], 10);
    }
  }

  // Returns the length; an output that is too small gets the empty text.
  int copyTo(char* out, uint32_t size) const {
    if (!out || size == 0)
      return 0;
    const size_t length = m_length < size ? m_length : 0;
    std::memcpy(out, m_text, length);
    out[length] = '\0';
    return length;
  }

 private:
  char m_text[ZIRK_IP_TEXT_SIZE] = {};
  size_t m_length = 0;
};

void printIPv6(const uint8_t* bytes, AddressText& text) {
  Groups groups;
  for (size_t i = 0; i < kGroupCount; ++i)
    groups[i] = loadBig<uint16_t>(bytes + 2 * i);

  const GroupRun gap = longestZeroRun(groups);
  const bool endsInIPv4 =
      gap.begin == 0 && (gap.end == kIPv4TailGroup ||
                         (gap.end == kIPv4TailGroup - 1 && groups[gap.end] == UINT16_MAX));

  for (size_t i = 0; i < kGroupCount; ++i) {
    if (i >= gap.begin && i < gap.end) {
      text.append(i == gap.begin ? "::" : "");
      continue;
    }
    text.append(i == 0 || i == gap.end ? "" : ":");
    if (endsInIPv4 && i == kIPv4TailGroup)
      return text.appendDotted(bytes + 2 * i);
    text.appendNumber(groups[i], 16);
  }
}

}  // namespace

int zirk_convertIPv4Addr(const char* text, uint32_t length, void* address, uint32_t addressSize) {
  const std::optional<uint32_t> value = text ? parseIPv4({text, length}) : std::nullopt;
  if (!value || (address && addressSize < ZIRK_IPV4_SIZE))
    return 0;
  if (address)
    primitives::storeBig<uint32_t>(address, *value);
  return 1;
}

int zirk_convertIPv6Addr(const char* text, uint32_t length, void* address, uint32_t addressSize) {
  const std::optional<Groups> groups = text ? parseIPv6({text, length}) : std::nullopt;
  if (!groups || (address && addressSize < ZIRK_IPV6_SIZE))
    return 0;
  for (size_t i = 0; address && i < kGroupCount; ++i)
    primitives::storeBig<uint16_t>(static_cast<uint8_t*>(address) + 2 * i, (*groups)[i]);
  return 1;
}

int zirk_convertIPv4Str(const void* address, uint32_t, char* out, uint32_t outSize) {
  AddressText text;
  if (address)
    text.appendDotted(static_cast<const uint8_t*>(address));
  return text.copyTo(out, outSize);
}

int zirk_convertIPv6Str(const void* address, uint32_t addressSize, char* out, uint32_t outSize) {
  AddressText text;
  if (address && addressSize >= ZIRK_IPV6_SIZE)
    printIPv6(static_cast<const uint8_t*>(address), text);
  return text.copyTo(out, outSize);
}

int zirk_normalizeIPStr(const char* text, uint32_t length, char* out, uint32_t outSize) {
  uint8_t address[ZIRK_IPV6_SIZE];
  if (zirk_convertIPv4Addr(text, length, address, ZIRK_IPV4_SIZE))
    return zirk_convertIPv4Str(address, ZIRK_IPV4_SIZE, out, outSize);
  if (zirk_convertIPv6Addr(text, length, address, ZIRK_IPV6_SIZE))
    return zirk_convertIPv6Str(address, ZIRK_IPV6_SIZE, out, outSize);
  return AddressText().copyTo(out, outSize);
}

int zirk_isPrivateIP(const char* text, uint32_t length) {
  uint8_t address[ZIRK_IPV6_SIZE];
  if (zirk_convertIPv4Addr(text, length, address, ZIRK_IPV4_SIZE))
    return zirk_isPrivateIPv4(address, ZIRK_IPV4_SIZE);
  return zirk_convertIPv6Addr(text, length, address, ZIRK_IPV6_SIZE) &&
         zirk_isPrivateIPv6(address, ZIRK_IPV6_SIZE);
}

int zirk_isPrivateIPv4(const void* address, uint32_t addressSize) {
  return address && addressSize == ZIRK_IPV4_SIZE &&
         isInAny(kPrivateIPv4Networks, loadBig<uint32_t>(address));
}

int zirk_isPrivateIPv6(const void* address, uint32_t addressSize) {
  if (!address || addressSize != ZIRK_IPV6_SIZE)
    return 0;

  const auto* bytes = static_cast<const uint8_t*>(address);
  if (loadBig<uint64_t>(bytes) != 0)
    return isInAny(kPrivateIPv6Networks, loadBig<uint32_t>(bytes));

  const auto low = loadBig<uint64_t>(bytes + 8);
  const bool isMappedIPv4 = low >> 32 == UINT16_MAX;
  const bool isUnspecifiedOrLoopback = low <= 1;
  return isMappedIPv4 ? isInAny(kPrivateIPv4Networks, low) : isUnspecifiedOrLoopback;
}
