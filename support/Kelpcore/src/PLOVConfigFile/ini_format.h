// The text of INI files.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

#include "ConfigFile.h"

namespace kelpcore {

// Adds the stream's lines to `sections`. False after a read error.
bool readIni(FILE* in, ConfigFile::Sections& sections);

std::string formatIni(const ConfigFile::Sections& sections);
std::string formatKeys(const ConfigFile::Section& section);

std::string_view withoutByteOrderMark(std::string_view text);

}  // namespace kelpcore
