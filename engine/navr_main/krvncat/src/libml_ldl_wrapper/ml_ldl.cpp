/*
 * Puts a C interface over the detector and the loaders. Each entry point checks its pointers and
 * passes the work on; whatever may throw runs inside catchingAll, so an exception reaches the
 * caller as an error code. Data and handles are handed out and taken back through a pointer to the
 * caller's pointer.
 */
#include "ml_ldl.h"

#include <cstring>
#include <memory>
#include <new>
#include <utility>

#include "LanguageDetector.h"
#include "ldl_data.h"

// Gives the header's opaque handle type a body: a handle is a detector with nothing added.
struct _tagLDL_HANDLE : LanguageDetector {
  using LanguageDetector::LanguageDetector;
};

namespace {

// The std::bad_alloc handler has to come first, since a catch-all must be the last one.
template <class Work>
int catchingAll(Work work) {
  try {
    return work();
  } catch (const std::bad_alloc&) {
    return LDL_E_NO_MEMORY;
  } catch (...) {
    return LDL_E_EXCEPTION;
  }
}

template <class Source>
int loadData(int (*load)(Source, LDL_DATA&), Source source, LDL_DATA** out) {
  if (!out)
    return LDL_E_INVALID_PARAM;

  return catchingAll([&] {
    // Frees partly loaded data when a step fails or throws; the caller's pointer is written only
    // on success.
    auto data = std::make_unique<LDL_DATA>();
    const int rc = load(source, *data);
    if (rc == LDL_OK)
      *out = data.release();
    return rc;
  });
}

template <class T>
int release(T** object) {
  if (!object || !*object)
    return LDL_E_INVALID_PARAM;
  // Clears the caller's pointer before deleting, so a second release through the same pointer
  // returns LDL_E_INVALID_PARAM and does not delete twice.
  delete std::exchange(*object, nullptr);
  return LDL_OK;
}

const char* handOut(const QuarnString& text, uint32_t* length) {
  if (length)
    *length = text.length();
  return text.c_str();
}

}  // namespace

int ml_LDL_loadDataFromFileSet(_tagCS_FILESET* fileSet, LDL_DATA** data) {
  return loadData(loadLdlDataFromFileSet, fileSet, data);
}

int ml_LDL_loadDataFromFiles(const char* directory, LDL_DATA** data) {
  return loadData(loadLdlDataFromFiles, directory, data);
}

int ml_LDL_releaseData(LDL_DATA** data) {
  return release(data);
}

int ml_LDL_create(LDL_HANDLE** handle, ENCODING_CONV_FUNC convert, void* userData) {
  if (!handle || !convert)
    return LDL_E_INVALID_PARAM;

  // If the constructor throws, the assignment does not happen and the caller's pointer keeps its
  // value.
  return catchingAll([&]() -> int {
    *handle = new LDL_HANDLE(convert, userData);
    return LDL_OK;
  });
}

int ml_LDL_destroy(LDL_HANDLE** handle) {
  return release(handle);
}

int ml_LDL_detect(const LDL_DATA* data, const char* input, int length, LDL_HANDLE* handle,
                  const LDL_OPTIONS* options, LDL_RESULT* result, int wantKeywords) {
  if (!data || !input || length <= 0 || !handle || !options || !result)
    return LDL_E_INVALID_PARAM;

  // Stops at a NUL byte or at the given length, so the input needs no terminator. If the first
  // byte is NUL the text is empty, and the detection ends in LDL_E_NO_TEXT.
  const std::string_view text(input, strnlen(input, length));
  return catchingAll(
      [&] { return handle->detect(*data, text, *options, wantKeywords != 0, *result); });
}

// For a null handle the length is left unwritten.
const char* ml_LDL_getParsedText(const LDL_HANDLE* handle, uint32_t* length) {
  return handle ? handOut(handle->pageWords().parsedText(), length) : nullptr;
}

const char* ml_LDL_getKeywords(const LDL_HANDLE* handle, uint32_t* length) {
  return handle ? handOut(handle->pageWords().keywords(), length) : nullptr;
}
