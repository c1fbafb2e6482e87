/*
 * Holds two constant tables, one of named characters and one of HTML tags, and looks names up in
 * them by bisection. findNamedChar and findTag each hand their table to one shared search, steered
 * by a comparison that folds case on the table's side only. The search relies on the order of the
 * entries: a name out of place may never be met. Nothing is built at run time and no state is
 * kept, so lookups need no set-up and may run in any order.
 */
#include "htpars_tables.h"

#include "ascii.h"

using enum htpars::TagAction;

// Codes from 128 to 159 are Windows-1252 bytes, which the scanner takes for control characters.
// Models are trained with that, and the duplicates decide where the bisection lands.
const htpars::NamedChar aNamedChars[htpars::kNamedCharCount] = {
    {"Aacute", 193}, {"aacute", 225}, {"Acirc", 194},  {"acirc", 226},  {"acute", 180},
    {"AElig", 198},  {"aelig", 230},  {"Agrave", 192}, {"agrave", 224}, {"amp", 38},
    {"apos", 39},    {"apos", 39},    {"Aring", 197},  {"aring", 229},  {"ast", 42},
    {"Atilde", 195}, {"atilde", 227}, {"Auml", 196},   {"auml", 228},   {"brkbar", 166},
    {"brvbar", 166}, {"bsol", 92},    {"bull", 149},   {"Ccedil", 199}, {"ccedil", 231},
    {"cedil", 184},  {"cent", 162},   {"circ", 94},    {"colon", 58},   {"comma", 44},
    {"commat", 64},  {"copy", 169},   {"curren", 164}, {"dagger", 134}, {"Dagger", 135},
    {"deg", 176},    {"die", 168},    {"divide", 247}, {"dollar", 36},  {"Eacute", 201},
    {"eacute", 233}, {"Ecirc", 202},  {"ecirc", 234},  {"Egrave", 200}, {"egrave", 232},
    {"emdash", 151}, {"endash", 150}, {"equals", 61},  {"ETH", 208},    {"eth", 240},
    {"Euml", 203},   {"euml", 235},   {"excl", 33},    {"fnof", 131},   {"frac12", 189},
    {"frac14", 188}, {"frac34", 190}, {"grave", 96},   {"grave", 96},   {"gt", 62},
    {"half", 189},   {"hellip", 133}, {"hibar", 175},  {"horbar", 95},  {"hyphen", 45},
    {"Iacute", 205}, {"iacute", 237}, {"Icirc", 206},  {"icirc", 238},  {"iexcl", 161},
    {"Igrave", 204}, {"igrave", 236}, {"iquest", 191}, {"Iuml", 207},   {"iuml", 239},
    {"laquo", 171},  {"laquo", 171},  {"lcub", 123},   {"ldots", 133},  {"ldquo", 147},
    {"ldquor", 132}, {"lowbar", 95},  {"lpar", 40},    {"lsaquo", 139}, {"lsqb", 91},
    {"lsquo", 145},  {"lsquor", 130}, {"lt", 60},      {"macr", 175},   {"mdash", 151},
    {"micro", 181},  {"middot", 183}, {"minus", 45},   {"nbsp", 160},   {"ndash", 150},
    {"not", 172},    {"Ntilde", 209}, {"ntilde", 241}, {"num", 35},     {"Oacute", 211},
    {"oacute", 243}, {"Ocirc", 212},  {"ocirc", 244},  {"OElig", 140},  {"oelig", 156},
    {"Ograve", 210}, {"ograve", 242}, {"ordf", 170},   {"ordm", 186},   {"Oslash", 216},
    {"oslash", 248}, {"Otilde", 213}, {"otilde", 245}, {"Ouml", 214},   {"ouml", 246},
    {"para", 182},   {"percnt", 37},  {"period", 46},  {"permil", 137}, {"plus", 43},
    {"plusmn", 177}, {"pound", 163},  {"quest", 63},   {"quot", 34},    {"raquo", 187},
    {"rcub", 125},   {"rdquo", 148},  {"rdquor", 147}, {"reg", 174},    {"rpar", 41},
    {"rsaquo", 155}, {"rsqb", 93},    {"rsquo", 146},  {"rsquor", 145}, {"Scaron", 138},
    {"scaron", 154}, {"sect", 167},   {"semi", 59},    {"shy", 173},    {"sol", 47},
    {"sp", 32},      {"sup1", 185},   {"sup2", 178},   {"sup3", 179},   {"szlig", 223},
    {"THORN", 222},  {"thorn", 254},  {"tilde", 126},  {"tilde", 152},  {"times", 215},
    {"trade", 153},  {"Uacute", 218}, {"uacute", 250}, {"Ucirc", 219},  {"ucirc", 251},
    {"Ugrave", 217}, {"ugrave", 249}, {"uml", 168},    {"Uuml", 220},   {"uuml", 252},
    {"verbar", 124}, {"Yacute", 221}, {"yacute", 253}, {"yen", 165},    {"Yuml", 159},
    {"yuml", 255},
};

// kNone does not mean unknown: a tag listed with it is still found and carries its own breaksWord
// flag, whereas an unlisted name gives null. The flag, the last number, has to be read entry by
// entry, since like tags differ: UL has 1 and OL 0, DT 1 and DD 0. The list must fill
// kHtmlTagCount exactly, as spare entries would have a null name, which the search would read
// through.
const htpars::HtmlTag aHtmlTagMap[htpars::kHtmlTagCount] = {
    {kAnchor, "A", 0},      {kNone, "ABBR", 0},
    {kNone, "ACRONYM", 0},  {kNone, "ADDRESS", 0},
    {kApplet, "APPLET", 1}, {kNone, "AREA", 1},
    {kNone, "B", 0},        {kBase, "BASE", 1},
    {kNone, "BASEFONT", 1}, {kNone, "BDO", 0},
    {kNone, "BIG", 0},      {kNone, "BLOCKQUOTE", 1},
    {kBody, "BODY", 1},     {kNone, "BR", 1},
    {kNone, "BUTTON", 1},   {kNone, "CAPTION", 0},
    {kNone, "CENTER", 0},   {kNone, "CITE", 0},
    {kNone, "CODE", 0},     {kNone, "COL", 1},
    {kNone, "COLGROUP", 1}, {kNone, "DD", 0},
    {kNone, "DEL", 0},      {kNone, "DFN", 0},
    {kNone, "DIR", 0},      {kNone, "DIV", 1},
    {kNone, "DL", 1},       {kNone, "DT", 1},
    {kNone, "EM", 0},       {kNone, "FIELDSET", 0},
    {kFont, "FONT", 0},     {kNone, "FORM", 1},
    {kFrame, "FRAME", 1},   {kFrame, "FRAMESET", 1},
    {kNone, "H1", 1},       {kNone, "H2", 1},
    {kNone, "H3", 1},       {kNone, "H4", 1},
    {kNone, "H5", 1},       {kNone, "H6", 1},
    {kHead, "HEAD", 1},     {kNone, "HR", 1},
    {kNone, "HTML", 1},     {kNone, "I", 0},
    {kIframe, "IFRAME", 1}, {kNone, "IMG", 1},
    {kNone, "INPUT", 0},    {kNone, "INS", 0},
    {kNone, "ISINDEX", 0},  {kNone, "KBD", 0},
    {kNone, "LABEL", 0},    {kNone, "LEGEND", 0},
    {kNone, "LI", 1},       {kLink, "LINK", 0},
    {kNone, "MAP", 1},      {kNone, "MENU", 0},
    {kMeta, "META", 1},     {kNone, "NOFRAMES", 1},
    {kNone, "NOSCRIPT", 1}, {kObject, "OBJECT", 0},
    {kNone, "OL", 0},       {kNone, "OPTGROUP", 0},
    {kNone, "OPTION", 1},   {kOriginalUrl, "ORIGINALURL", 1},
    {kNone, "P", 1},        {kNone, "PARAM", 0},
    {kNone, "PRE", 0},      {kNone, "Q", 0},
    {kNone, "S", 0},        {kNone, "SAMP", 0},
    {kScript, "SCRIPT", 1}, {kSelect, "SELECT", 1},
    {kNone, "SMALL", 0},    {kNone, "SPAN", 1},
    {kNone, "STRIKE", 0},   {kNone, "STRONG", 0},
    {kStyle, "STYLE", 0},   {kNone, "SUB", 0},
    {kNone, "SUP", 0},      {kTable, "TABLE", 1},
    {kNone, "TBODY", 1},    {kTable, "TD", 1},
    {kNone, "TEXTAREA", 1}, {kNone, "TFOOT", 1},
    {kTable, "TH", 1},      {kNone, "THEAD", 1},
    {kNone, "TITLE", 1},    {kTable, "TR", 1},
    {kNone, "TT", 0},       {kNone, "U", 0},
    {kNone, "UL", 1},       {kNone, "VAR", 0},
    {kWml, "WML", 0},
};

namespace htpars {

namespace {

// Negative, zero or positive as lowerCase sorts before, with or after name. A capital in lowerCase
// matches nothing, because only name is folded.
int compareName(const char* lowerCase, const char* name) {
  for (;; ++lowerCase, ++name) {
    const int difference = static_cast<unsigned char>(*lowerCase) - ascii::toLower(*name);
    // When one name is the start of the other, its closing NUL makes the difference, so neither is
    // read past its end: "th" against "THEAD" gives 0 - 'e' = -101 and sorts before it.
    if (difference != 0 || *name == '\0')
      return difference;
  }
}

template <class Entry, size_t kCount>
const Entry* bisect(const Entry (&table)[kCount], const char* name) {
  // The bounds are signed because a name that sorts before the first entry ends with upper at -1,
  // which stops the loop; unsigned, it would wrap round and index outside the table.
  for (int lower = 0, upper = kCount - 1; lower <= upper;) {
    const int middle = (lower + upper) / 2;
    const int order = compareName(name, table[middle].name);
    // Stops at whichever equal entry a midpoint meets first. For "tilde" the midpoints are 82,
    // 124, 145, 155, 150 and 147, which has 126; entry 148, with 152, is not reached. Adding or
    // removing an entry moves the midpoints and can change such a result.
    if (order == 0)
      return &table[middle];
    if (order < 0)
      upper = middle - 1;
    else
      lower = middle + 1;
  }
  // An empty name ends here too, as it sorts before each entry.
  return nullptr;
}

}  // namespace

// The result points into the constant table, so it stays valid and is not to be freed.
// codeOfReference turns null into code 0.
const NamedChar* findNamedChar(const char* name) {
  return bisect(aNamedChars, name);
}

const HtmlTag* findTag(const char* name) {
  return bisect(aHtmlTagMap, name);
}

}  // namespace htpars
