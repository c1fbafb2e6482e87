#include "html_entities.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <utility>

#include "PackedTextMap.h"
#include "ascii.h"
#include "number_text.h"

namespace {

constexpr size_t kLongestName = 8;

// Codes above the bytes, for the entities that become several characters.
enum : int { kBullet = 256, kTradeMark, kEllipsis };
constexpr std::string_view kLongReplacements[] = {"+ ", "(tm)", "..."};

struct Entity {
  PackedText name;
  int code;
};

constexpr std::pair<std::string_view, int> kSingleEntities[] = {
    {"nbsp", ' '},     {"lt", '<'},    {"gt", '>'},          {"amp", '&'},         {"quot", '"'},
    {"bull", kBullet}, {"#150", '-'},  {"#153", kTradeMark}, {"#8230", kEllipsis}, {"#8217", '\''},
    {"#8211", '-'},    {"#8220", '"'}, {"#8221", '"'}};

// Two runs of Latin-1. The capitals between them have the names of the small letters.
constexpr int kFirstSign = 162;
constexpr std::string_view kSigns[] = {
    "cent", "pound",  "curren", "yen",  "brvbar", "sect",   "uml",    "copy",   "ordf",   "laquo",
    "not",  "shy",    "reg",    "macr", "deg",    "plusmn", "sup2",   "sup3",   "acute",  "micro",
    "para", "middot", "cedil",  "sup1", "ordm",   "raquo",  "frac14", "frac12", "frac34", "iquest"};

constexpr int kFirstLetter = 223;
constexpr std::string_view kLetters[] = {
    "szlig",  "agrave", "aacute", "acirc",  "atilde", "auml",   "aring", "aelig",  "ccedil",
    "egrave", "eacute", "ecirc",  "euml",   "igrave", "iacute", "icirc", "iuml",   "eth",
    "ntilde", "ograve", "oacute", "ocirc",  "otilde", "ouml",   "",      "oslash", "ugrave",
    "uacute", "ucirc",  "uuml",   "yacute", "thorn",  "yuml"};

constexpr auto init_amp_table() {
  std::array<Entity, std::size(kSingleEntities) + std::size(kSigns) + std::size(kLetters)> table{};
  auto* entity = table.begin();
  for (const auto& [name, code] : kSingleEntities)
    *entity++ = {packText(name), code};
  for (int code = kFirstSign; const std::string_view name : kSigns)
    *entity++ = {packText(name), code++};
  for (int code = kFirstLetter; const std::string_view name : kLetters)
    *entity++ = {packText(name), code++};
  std::sort(table.begin(), table.end(), [](Entity a, Entity b) { return a.name < b.name; });
  return table;
}

constexpr auto kEntities = init_amp_table();

// 0 for a name that stands for nothing.
int codeOf(std::string_view name) {
  if (name.empty())
    return 0;

  char lower[kLongestName];
  std::transform(name.begin(), name.end(), lower, ascii::toLower<char>);
  const PackedText key = packText({lower, name.size()});
  const auto* entity = std::partition_point(kEntities.begin(), kEntities.end(),
                                            [key](Entity entity) { return entity.name < key; });
  if (entity != kEntities.end() && entity->name == key)
    return entity->code;

  if (name.size() < 2 || name[0] != '#' || !ascii::isDigit(name[1]))
    return 0;
  const int number = primitives::parseInt32(name.substr(1)).value;
  return number < kBullet ? number : 0;
}

char* writeCode(int code, char* output) {
  if (code >= kBullet) {
    const std::string_view text = kLongReplacements[code - kBullet];
    return std::copy(text.begin(), text.end(), output);
  }
  if (code != 0)
    *output++ = static_cast<char>(code);
  return output;
}

constexpr auto kBlanked = [] {
  std::array<char, 256> bytes{};
  for (int byte = 0; byte < 256; ++byte)
    bytes[byte] = ascii::isSpace(byte) ? ' ' : static_cast<char>(byte);
  return bytes;
}();

// Word ends cannot be predicted, so the loop has no branch on them.
char* collapseSpaces(std::string_view source, char* output) {
  bool afterSpace = false;
  for (const unsigned char byte : source) {
    const char blanked = kBlanked[byte];
    const bool isSpace = blanked == ' ';
    *output = blanked;
    output += !(isSpace & afterSpace);
    afterSpace = isSpace;
  }
  return output;
}

}  // namespace

char* convertHtmlText(std::string_view source, char* output) {
  for (size_t ampersand; (ampersand = source.find('&')) != std::string_view::npos;) {
    output = collapseSpaces(source.substr(0, ampersand), output);
    source.remove_prefix(ampersand + 1);

    const size_t semicolon = source.substr(0, kLongestName + 1).find(';');
    if (semicolon != std::string_view::npos) {
      output = writeCode(codeOf(source.substr(0, semicolon)), output);
      source.remove_prefix(semicolon + 1);
    }
  }
  return collapseSpaces(source, output);
}
