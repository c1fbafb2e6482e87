// Cuts UTF-8 text into tokens, one to a line. A run of CJK characters is cut into n-grams or into
// dictionary words; any other run between delimiters is one token. Tokens of fewer than three
// bytes are dropped.
//
// Segmentation data are read-only once filled, and threads may share them; a segmenter belongs to
// one caller at a time. Failures go to the CS_ log.
#pragma once

#include <cstdint>
#include <memory>

#include "cs_log.h"
#include "cs_mhash.h"

// With any other type, a CJK run stays whole.
enum : int {
  CS_TKNSEG_NGRAM = 1,
  CS_TKNSEG_DICTIONARY = 2,
};

// Filled by the two functions below, or by the caller with a table of CS_MHASH_init and
// CS_MHASH_add as the dictionary. CS_TKNSEG_uninitData uninitialises the table and frees its record
// with free(), as the two functions allocated it.
struct _tagCS_TKNSEG_DATA {
  int type;
  int minimum;  // The lengths of a token, in CJK characters.
  int maximum;
  MHashEng* dictionary;  // Its keys are the words with their NULs.
};
using CS_TKNSEG_DATA = _tagCS_TKNSEG_DATA;

struct _tagCS_TKNSEG {
  char* result;
  uint32_t capacity;
  char* end;
};
using CS_TKNSEG = _tagCS_TKNSEG;

extern "C" {

// Lengths outside 1 to 100 give way to defaults. Only CS_TKNSEG_DICTIONARY reads the dictionary,
// a text of one word to a line, and it keeps a copy.
int CS_TKNSEG_initData(CS_TKNSEG_DATA* data, int type, int minimum, int maximum,
                       const char* dictionaryPath);
int CS_TKNSEG_initDataFromMem(CS_TKNSEG_DATA* data, int type, int minimum, int maximum,
                              const char* dictionary, uint32_t size);
int CS_TKNSEG_uninitData(CS_TKNSEG_DATA* data);

int CS_TKNSEG_init(CS_TKNSEG* segmenter);
int CS_TKNSEG_uninit(CS_TKNSEG* segmenter);

// Empties the result and keeps its memory.
int CS_TKNSEG_reset(CS_TKNSEG* segmenter);

// Appends the tokens of the text, which ends early at a NUL. A token for which there is no memory
// is dropped, and that is no failure.
int CS_TKNSEG_segmentText(CS_TKNSEG* segmenter, const CS_TKNSEG_DATA* data, const char* text,
                          uint32_t length);

// The result is terminated, or NULL until the segmenter has had its first token.
const char* CS_TKNSEG_getResult(const CS_TKNSEG* segmenter);
const char* CS_TKNSEG_getResultWithLength(const CS_TKNSEG* segmenter, uint32_t* length);

}  // extern "C"

namespace tknseg {

class Dictionary;

// For data that will only be segmented with through segmentText: leaves the words of the data's
// dictionary, if it has one, in `words`, and frees the megabytes of its hash table. False when
// memory runs out.
bool takeWords(CS_TKNSEG_DATA& data, std::unique_ptr<const Dictionary>& words);

// Segments as CS_TKNSEG_segmentText does, but finds the words of a CJK run in `words`, made from
// the data by takeWords, and reads nothing of their dictionary.
int segmentText(CS_TKNSEG* segmenter, const CS_TKNSEG_DATA* data, const Dictionary* words,
                const char* text, uint32_t length);

}  // namespace tknseg
