#pragma once

#include "LangDetectResult.h"
#include "ml_ldl.h"

inline constexpr char kUnknownLanguage[] = "unknown";

// Writes one of a result's names, in lower case.
void setName(char (&field)[kLdlNameSize], const char* name);

// Settles between the two detectors. Expects MERLIX's two names in the result, and writes the rest.
// `merlixCode` is MERLIX_NO_ANSWER also when a stated charset kept MERLIX from running.
void mergeAnswers(int merlixCode, bool charsetWasStated, const LangDetectResult& words,
                  LDL_RESULT& result);
