#pragma once

#include <string>

// Cuts off the trailing blanks and tabs, and returns the place after the leading ones.
char* TrimStringSpace(char* text);

// Joins the values of a distinguished name with dots: "DC=example,DC=com" gives "example.com".
void ReverseDomainName(const char* dn, std::string& out);
