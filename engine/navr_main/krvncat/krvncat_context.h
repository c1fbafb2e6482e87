// The scratch memory of one caller, and the way of a page from its bytes to its categories. The
// buffers only grow, so after a few pages nothing is allocated any more.
#pragma once

#include <string_view>

#include "TokenLines.h"
#include "cs_htpars.h"
#include "cs_korvan.h"
#include "cs_tknseg.h"
#include "krvncat.h"
#include "ml_ldl.h"
#include "owners.h"

struct _tagKRVNCAT_CONTEXT {
 public:
  _tagKRVNCAT_CONTEXT() = default;
  ~_tagKRVNCAT_CONTEXT();
  _tagKRVNCAT_CONTEXT(const _tagKRVNCAT_CONTEXT&) = delete;
  _tagKRVNCAT_CONTEXT& operator=(const _tagKRVNCAT_CONTEXT&) = delete;

  int init(ENCODING_CONV_FUNC convert, void* userData);

  // Leaves the result's code to the caller.
  int classify(const KRVNCAT_PATTERN& pattern, const KRVNCAT_PAGE_INFO& page,
               KRVNCAT_RESULT& result);

 private:
  struct TextKind;

  int detectLanguage(const KRVNCAT_PATTERN& pattern, const KRVNCAT_PAGE_INFO& page);
  int takeDetectorWords();
  int scanAndSegment(const KRVNCAT_PAGE_INFO& page, const CS_TKNSEG_DATA& segmentation,
                     const tknseg::Dictionary* words);
  int convertToUtf32(const KRVNCAT_PAGE_INFO& page, int& unitCount);
  bool reserveUnits(uint64_t count);
  int segment(const TextKind& kind, std::string_view text, const CS_TKNSEG_DATA& segmentation,
              const tknseg::Dictionary* words);

  ENCODING_CONV_FUNC m_convert = nullptr;
  void* m_userData = nullptr;
  primitives::HandleOwner<LDL_HANDLE, ml_LDL_destroy> m_detector;
  LDL_RESULT m_detected{};
  primitives::MallocOwner<uint32_t> m_units;
  size_t m_unitCapacity = 0;
  CS_HTPARS m_scanner{};
  CS_TKNSEG m_segmenter{};
  krvncat::TokenLines m_tokens;
  primitives::Owner<CS_KORVAN_CALC_BUFFER, CS_KORVAN_releaseCalcBuffer> m_calcBuffer;
};
