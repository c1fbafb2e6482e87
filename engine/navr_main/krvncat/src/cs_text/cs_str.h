// Functions on terminated strings and on byte ranges ("texts"), all in buffers of the caller.
// A `size` counts the terminator, and whatever is written into a buffer is terminated. A null
// argument gives a failure, a count of 0 or "not found". Nothing here keeps any state.
#pragma once

#include "cs_log.h"

extern "C" {

// Copying. What does not fit is cut off, and that is no failure.
int CS_STR_copy(char* dst, const char* src, int size);
int CS_STR_cat(char* dst, const char* src, int size);
int CS_STR_copyText(char* dst, const char* src, int length, int size);
int CS_STR_catText(char* dst, const char* src, int length, int size);

// Gives the number of characters stored.
[[gnu::format(printf, 3, 4)]] int CS_STR_snprintf(char* dst, int size, const char* format, ...);

// Removes a final LF or CR LF.
int CS_STR_chop(char* string);

// Removes blanks, TABs, CRs and LFs from head and tail.
int CS_STR_removeHTSpace(char* string);

// These four give the number of occurrences.
int CS_STR_countChar(const char* string, char c);
int CS_STR_countCharInText(const char* text, int length, char c);
int CS_STR_replaceChar(char* string, char from, char to);
int CS_STR_replaceCharList(char* string, const char* list, char to);

int CS_STR_replace(const char* src, const char* search, const char* replacement, char* dst,
                   int size);

// Searching. Each gives a pointer into `text`, or null.
const char* CS_STR_findText(const char* text, int length, const char* pattern, int patternLength);
const char* CS_STR_findText_Back(const char* text, int length, const char* pattern,
                                 int patternLength);
const char* CS_STR_findInCaseText(const char* text, int length, const char* pattern,
                                  int patternLength);
const char* CS_STR_findCharInText(const char* text, int length, char c);
const char* CS_STR_findCharInText_Rev(const char* text, int length, char c);
const char* CS_STR_passInCharList(const char* text, int length, const char* set);
const char* CS_STR_stopInCharList(const char* text, int length, const char* set);
const char* CS_STR_stopInCharList_Rev(const char* text, int length, const char* set);

// 1 when `word` is an item of `list`, whose items lie between runs of `separators`; else 0.
int CS_STR_isInList(const char* word, const char* list, const char* separators);
int CS_STR_isInCaseList(const char* word, const char* list, const char* separators);

// Finds the first item of the form `name=value`.
int CS_STR_getValueByName(const char* text, char separator, const char* name, const char** value,
                          int* length);

// Cuts `line` in place at every separator. `count` is the number of fields stored.
int CS_STR_splitLine(char* line, char separator, char** values, int capacity, int* count);

// Finds field `number`, counted from 1; a lower number means the whole line.
int CS_STR_findKeyInLine(const char* line, int number, char separator, const char** start,
                         const char** end);

// 1 when `text` begins with a whole UTF-8 sequence of 2 to 6 bytes; else 0.
int CS_STR_isUTF8(const char* text, int length, int* sequenceLength);

int CS_STR_encodeB64_FixedBuf(const void* data, int length, char* dst, int size);

// The caller frees `*text`.
int CS_STR_encodeB64(const void* data, int length, char** text);

// Stops after the first padded group.
int CS_STR_decodeB64(const char* text, int length, char* dst, int size, int* decodedLength);

// Converts a named entity of HTML 4, such as `&eacute;`. `&nbsp;` gives a plain blank.
int CS_STR_convertHTMLEnt2UTF8(const char* entity, int length, char* dst, int size,
                               int* utf8Length);

// Converts `&#8364;` or `&#x20AC;`. `dst` holds at least 7 bytes.
int CS_STR_convertHTMLUniEnt2UTF8(const char* entity, int length, char* dst, int* utf8Length);

}  // extern "C"
