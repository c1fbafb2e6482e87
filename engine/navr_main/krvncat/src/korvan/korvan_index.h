// The index of a model: what lies where in its data section.
#pragma once

#include "cs_korvan.h"

namespace korvan {

inline constexpr char kLogModule[] = "korvan";

// Passes on the result of filling a model, and empties the model if that is a failure.
inline int emptyOnFailure(CS_KORVAN_MODEL& model, int rc) {
  if (rc != CS_KORVAN_OK)
    CS_KORVAN_freePattern(&model);
  return rc;
}

// Fails when memory runs out, or when the header's counts are negative or do not fit the data.
// CS_KORVAN_freePattern then frees what was built.
bool buildIndex(CS_KORVAN_MODEL& model);

// Halves the memory of a model that will only be scored and asked for its categories: frees the
// data section and the tables that point into it.
void dropFileData(CS_KORVAN_MODEL& model);

}  // namespace korvan
