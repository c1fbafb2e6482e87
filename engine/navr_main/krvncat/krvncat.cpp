#include "krvncat.h"

#include <memory>
#include <new>
#include <utility>

#include "krvncat_context.h"
#include "krvncat_pattern.h"

namespace {

// Hands out a new object only if `fill` succeeds on it.
template <class T, class Fill>
int create(T** handle, Fill fill) {
  std::unique_ptr<T> object(new (std::nothrow) T);
  if (!object)
    return KRVNCAT_E_NO_MEMORY;
  const int rc = fill(*object);
  if (rc == KRVNCAT_OK)
    *handle = object.release();
  return rc;
}

template <class T>
int destroy(T** handle) {
  if (!handle || !*handle)
    return KRVNCAT_E_INVALID_PARAM;
  delete std::exchange(*handle, nullptr);
  return KRVNCAT_OK;
}

}  // namespace

int krvncat_loadPtn(KRVNCAT_PATTERN** pattern, CS_FILESET_READ_FUNC read, void* reader) {
  if (!pattern || !read)
    return KRVNCAT_E_INVALID_PARAM;

  CS_FILESET* set = nullptr;
  if (cs_fileset_loadCallback(&set, read, reader) != CS_FILESET_OK)
    return KRVNCAT_E_FILE_SET;
  const cs::FileSetOwner owner(set);
  return create(pattern, [&](KRVNCAT_PATTERN& created) { return created._loadPatternSet(set); });
}

int krvncat_releasePtn(KRVNCAT_PATTERN** pattern) {
  return destroy(pattern);
}

int krvncat_createContext(KRVNCAT_CONTEXT** context, ENCODING_CONV_FUNC convert, void* userData) {
  if (!context || !convert)
    return KRVNCAT_E_INVALID_PARAM;
  return create(context, [&](KRVNCAT_CONTEXT& created) { return created.init(convert, userData); });
}

int krvncat_destroyContext(KRVNCAT_CONTEXT** context) {
  return destroy(context);
}

int krvncat_checkFileType(const KRVNCAT_PATTERN* pattern, const char* extension, uint32_t length) {
  if (!pattern || !extension || length == 0)
    return KRVNCAT_E_INVALID_PARAM;
  if (length < 2)
    return KRVNCAT_E_EXTENSION_TOO_SHORT;
  return pattern->config.hasExtension({extension, length}) ? KRVNCAT_OK
                                                           : KRVNCAT_E_UNSUPPORTED_EXTENSION;
}

int krvncat_classifyPage(KRVNCAT_CONTEXT* context, const KRVNCAT_PATTERN* pattern,
                         const KRVNCAT_PAGE_INFO* page, KRVNCAT_RESULT* result) {
  if (!result)
    return KRVNCAT_E_INVALID_PARAM;
  result->code = context && pattern && page ? context->classify(*pattern, *page, *result)
                                            : KRVNCAT_E_INVALID_PARAM;
  return result->code;
}
