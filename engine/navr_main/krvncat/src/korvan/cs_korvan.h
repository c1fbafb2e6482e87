// The linear category model. It has a vocabulary of features and, for each of its categories, a
// bias and one weight to a feature; a category's score is its bias minus the weights of the
// distinct features that a text holds. docs/formats.md gives the model file and the training files.
//
// A loaded model is only read, and threads may share it; a calc buffer belongs to one caller at a
// time. Failures go to the CS_ log.
#pragma once

#include <cstdint>

#include "category_table.h"
#include "cs_log.h"

namespace korvan {
class Scorer;
}

enum : int {
  CS_KORVAN_OK = CS_TEXT_OK,
  CS_KORVAN_E_FAILED = CS_TEXT_E_FAILED,
};

// The only classifier type that can be scored.
enum : int { CS_KORVAN_LINEAR = 0 };

// The bits of a scoring mode.
enum : int {
  CS_KORVAN_MODE_COUNTS = 1,  // A line is a token, a TAB and a count. Counts do not affect scores.
  CS_KORVAN_MODE_SORTED = 2,  // The tokens are in byte order; a feature out of order is ignored.
};

// The length of a score list, and so the most categories that a model can be scored with.
inline constexpr int kKorvanScoreCount = 100;

struct tagCS_KORVAN_MODEL_INDEX {
  const CATEGORY_CODE* codes;  // By category index.
  const char** features;       // By feature number, from 1.
  const char** rows;           // By category index: the bias, then the weights, as unaligned int16.
  korvan::Scorer* scorer;      // The vocabulary map, and the weights arranged for scoring.
};
using CS_KORVAN_MODEL_INDEX = tagCS_KORVAN_MODEL_INDEX;

// The caller provides the record; a loader fills it and CS_KORVAN_freePattern empties it.
struct tagCS_KORVAN_MODEL {
  uint32_t reserved;
  char name[32];
  int32_t classifierType;
  int32_t segmentationType;  // These three are for CS_TKNSEG_initData.
  int32_t segmentationMinimum;
  int32_t segmentationMaximum;
  int32_t categoryCount;
  int32_t featureCount;
  int32_t dataSize;
  CS_KORVAN_MODEL_INDEX index;
  char* data;  // The file's data section.
};
using CS_KORVAN_MODEL = tagCS_KORVAN_MODEL;

struct tagCS_KORVAN_CALC_ITEM {
  const char* token;  // In the caller's text; not terminated.
  uint32_t count;
  uint32_t length;
};
using CS_KORVAN_CALC_ITEM = tagCS_KORVAN_CALC_ITEM;

// From CS_KORVAN_createCalcBuffer, or filled in by the caller: {NULL, 0}, or malloc'ed items that
// scoring may reallocate. Scoring keeps nothing else in it.
struct tagCS_KORVAN_CALC_BUFFER {
  CS_KORVAN_CALC_ITEM* items;
  uint32_t capacity;
};
using CS_KORVAN_CALC_BUFFER = tagCS_KORVAN_CALC_BUFFER;

struct tagCS_KORVAN_SCORE_ITEM {
  int categoryIndex;
  double score;
};
using CS_KORVAN_SCORE_ITEM = tagCS_KORVAN_SCORE_ITEM;

extern "C" {

// A load that fails leaves the record empty, or untouched when an argument is invalid.
int CS_KORVAN_loadPattern(CS_KORVAN_MODEL* model, const char* path);
int CS_KORVAN_loadPatternFromMem(CS_KORVAN_MODEL* model, const char* image, uint32_t size);

// Builds a model from the files that training leaves behind. `testkitPath` may be NULL.
int CS_KORVAN_loadRawModel(CS_KORVAN_MODEL* model, uint32_t reserved, const char* name,
                           int classifierType, int segmentationType, int segmentationMinimum,
                           int segmentationMaximum, const char* categoryListPath,
                           const char* modelDirectory, const char* testkitPath);

// A write that fails may leave part of a file, which no loader accepts.
int CS_KORVAN_dumpPattern(const CS_KORVAN_MODEL* model, const char* path);

// Harmless on a record that is empty already.
int CS_KORVAN_freePattern(CS_KORVAN_MODEL* model);

CS_KORVAN_CALC_BUFFER* CS_KORVAN_createCalcBuffer();
void CS_KORVAN_releaseCalcBuffer(CS_KORVAN_CALC_BUFFER* buffer);

// Adds room for `count` more items, unless the buffer has room for `count` in all.
int _extendCalcBuffer(CS_KORVAN_CALC_BUFFER* buffer, uint32_t count);

// Scores a text of one token to a line. `scores` has kKorvanScoreCount entries and receives the
// model's categories, highest score first and equal scores by index, then zeros. `buffer` may be
// NULL; with one that has grown large enough, nothing is allocated. Its items are scratch and hold
// nothing useful afterwards.
int CS_KORVAN_calcScores(const CS_KORVAN_MODEL* model, const char* text, uint32_t length, int mode,
                         CS_KORVAN_CALC_BUFFER* buffer, CS_KORVAN_SCORE_ITEM* scores);

// These give -1 or NULL for an index or a code that does not exist.
CATEGORY_CODE CS_KORVAN_getCateCodeByIndex(const CS_KORVAN_MODEL* model, int index);
const char* CS_KORVAN_getCateDescByIndex(const CS_KORVAN_MODEL* model, int index);
const char* CS_KORVAN_getCateDescByCode(uint32_t code);

}  // extern "C"
