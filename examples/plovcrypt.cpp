// Turns the password on the first line of standard input into a "!CRYPT!" value for ldap.ini.

#include <iostream>
#include <string>

#include "password_format.h"

int main() {
  std::string password;
  std::getline(std::cin, password);
  if (password.ends_with('\r'))
    password.pop_back();

  const std::string value = std::cin ? EncryptStr(password) : "";
  if (value.empty()) {
    std::cerr << "plovcrypt: expected a password of at most 18,717 bytes on standard input\n";
    return 1;
  }
  return std::cout << value << std::endl ? 0 : 1;
}
