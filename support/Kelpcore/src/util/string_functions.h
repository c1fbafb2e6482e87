#pragma once

#include <string>
#include <string_view>

// Cuts off the trailing blanks and tabs, and returns the place after the leading ones.
char* TrimStringSpace(char* text);

// Joins the values of a distinguished name with dots: "DC=example,DC=com" gives "example.com".
void ReverseDomainName(const char* dn, std::string& out);

namespace kelpcore {

// Copies what fits, with a terminator; nothing at all when `outSize` is 0.
void copyText(std::string_view text, char* out, size_t outSize);

}  // namespace kelpcore
