// String functions that accept null. Case and numbers are those of the "C" locale, and "IC" in a
// name means that case is ignored.
#pragma once

// Each gives 1 when either text is null.
int safe_strcmp(const char* a, const char* b);
int safe_strncmp(const char* a, const char* b, int length);
int safe_strcasecmp(const char* a, const char* b);
int safe_strncasecmp(const char* a, const char* b, int length);

// Two nulls are equal.
bool strEqual(const char* a, const char* b);
bool strEqualIC(const char* a, const char* b);

// Any text begins and ends with a null `part`.
bool strStartsWith(const char* text, const char* part);
bool strStartsWithIC(const char* text, const char* part);
bool strEndsWith(const char* text, const char* part);
bool strEndsWithIC(const char* text, const char* part);

int safe_strlen(const char* text);

// These two look at no more than `max` bytes, but always at the first.
int short_strlen(const char* text, int max);
int short_pos_of_chr(const char* text, char c, int max);

// An index, or -1.
int find_pos(const char* text, char c);
int posFirst(const char* text, const char* set);

// Only safe_strchr can find the terminator.
const char* safe_strchr(const char* text, char c);
const char* next_this_char(const char* text, char c);

const char* safe_strstr(const char* text, const char* part);
const char* safe_strstrIC(const char* text, const char* part);

// What follows the first occurrence of `part`, or null.
const char* strAfter(const char* text, const char* part, bool skipSpace);
const char* strAfterIC(const char* text, const char* part, bool skipSpace);

// A copy that ends before the first `c`, for the caller to give to MyFree.
char* strUpTo_newmem(const char* text, char c);

void strToLower(char* text);
void strToUpper(char* text);

// Folds Latin-1 too. It turns 0xDF into 0xFF, and the token tables rely on that.
void lowerCase(char* text);

// `dst` is terminated only when `src` is shorter than `length`.
void strncpy_ToLower(char* dst, const char* src, int length);

void inplace_substitute_char_in_string(char* text, char from, char to);

// Removes one final CR LF, LF or CR.
void chomp(char* text);

// The fallback unless the text begins with the number itself: no blank, no plus sign.
int safe_atoi(const char* text, int fallback);
double safe_atof(const char* text, double fallback);

// Prints at most `length` bytes to standard output, with line ends shown as escapes.
void print_string(const char* label, const char* text, int length);
