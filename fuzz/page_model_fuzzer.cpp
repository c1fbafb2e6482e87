// A model of the page classifier, and scoring with it. Input: a byte for the scoring mode, the
// tokens, a NUL, and the model file without its digest.
#include "cs_korvan.h"
#include "fuzz_input.h"
#include "owners.h"
#include "test_model.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Input input(data, size);
  const int mode = input.take<uint8_t>() % 4;
  const std::vector<char> tokens = fuzz::isolated(input.takeUntil({"\0", 1}));
  const std::vector<char> file = fuzz::isolated(test::Model::withDigest(std::string(input.rest())));

  CS_KORVAN_MODEL model;
  if (CS_KORVAN_loadPatternFromMem(&model, file.data(), file.size()) != CS_KORVAN_OK)
    return 0;
  const primitives::Owner<CS_KORVAN_MODEL, CS_KORVAN_freePattern> owner(&model);

  CS_KORVAN_SCORE_ITEM scores[kKorvanScoreCount];
  if (CS_KORVAN_calcScores(&model, tokens.data(), tokens.size(), mode, nullptr, scores) !=
      CS_KORVAN_OK)
    return 0;
  for (int i = 0; i < model.categoryCount; ++i) {
    REQUIRE(i == 0 || scores[i - 1].score >= scores[i].score);
    REQUIRE(scores[i].categoryIndex >= 0 && scores[i].categoryIndex < model.categoryCount);
    CS_KORVAN_getCateDescByIndex(&model, scores[i].categoryIndex);
  }
  return 0;
}
