// IP address literals. Addresses are 4 or 16 bytes in network order; texts need no terminator, and
// an IPv6 text has no brackets.
#pragma once

#include <cstdint>

inline constexpr uint32_t ZIRK_IPV4_SIZE = 4;
inline constexpr uint32_t ZIRK_IPV6_SIZE = 16;
inline constexpr uint32_t ZIRK_IP_TEXT_SIZE = 46;  // Holds any address and its terminator.

extern "C" {

// 1 when the text is an address, else 0. `address` may be null. IPv4 takes every form of inet_aton
// ("0x7f.1", "134744072"), except 255.255.255.255 written as one number.
int zirk_convertIPv4Addr(const char* text, uint32_t length, void* address, uint32_t addressSize);
int zirk_convertIPv6Addr(const char* text, uint32_t length, void* address, uint32_t addressSize);

// The length of the terminated canonical text, or 0 and an empty text. Unlike RFC 5952, a single
// zero group is also shortened to "::"; stored addresses rely on that.
int zirk_convertIPv4Str(const void* address, uint32_t addressSize, char* out, uint32_t outSize);
int zirk_convertIPv6Str(const void* address, uint32_t addressSize, char* out, uint32_t outSize);
int zirk_normalizeIPStr(const char* text, uint32_t length, char* out, uint32_t outSize);

// 1 for a private, loopback or link-local address (and IPv6 multicast), else 0.
int zirk_isPrivateIP(const char* text, uint32_t length);
int zirk_isPrivateIPv4(const void* address, uint32_t addressSize);
int zirk_isPrivateIPv6(const void* address, uint32_t addressSize);
}
