#include "string_functions.h"

#include <cstring>

#include "ascii.h"

char* TrimStringSpace(char* text) {
  constexpr const char* kBlanks = " \t";
  if (!text)
    return nullptr;

  text[ascii::trimRight(text, kBlanks).size()] = '\0';
  return text + std::strspn(text, kBlanks);
}

void ReverseDomainName(const char* dn, std::string& out) {
  out.clear();
  bool isInValue = false;
  for (; dn && *dn; ++dn) {
    if (isInValue) {
      isInValue = *dn != ',';
      out += isInValue ? *dn : '.';
    } else {
      isInValue = *dn == '=';
    }
  }
}
