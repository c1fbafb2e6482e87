// The one body of the two classifiers' pattern handlers. `Classifier` supplies the pattern's type,
// its load and release functions, the resource number and the messages.
#pragma once

#include <memory>
#include <new>

#include "HandlerBase.h"
#include "navr_log.h"

namespace QV::App {

// A CS_FILESET_READ_FUNC over an IDataReader. Any failure reads as the end of the data.
inline int readClassifierPatternData(void* buffer, int length, void* reader) {
  // A negative length must stop here, since it would turn into a huge unsigned one in `read`.
  if (!buffer || length <= 0 || !reader)
    return 0;
  uint32_t got = 0;
  // A short read returns the smaller count, such as 100 for a request of 4096.
  return static_cast<Infra::IDataReader*>(reader)->read(buffer, length, &got) == NAVR_OK ? got : 0;
}

// Owns a classifier's loaded pattern, which is its data.
template <class Classifier>
class ClassifierPattern final : public Infra::IResource {
 public:
  explicit ClassifierPattern(const NAVR_LOG_DEVICE* log) : m_log(log) {}
  // The destructor releases the pattern, so a copy would release it a second time.
  ClassifierPattern(const ClassifierPattern&) = delete;
  ClassifierPattern& operator=(const ClassifierPattern&) = delete;

  ~ClassifierPattern() override {
    NAVR_STEP_OF(Classifier::kReleaseFunction);
    // Nothing was loaded, or the load failed without leaving a pattern.
    if (!m_pattern)
      return;
    if (const int rc = Classifier::releasePattern(&m_pattern); rc != NAVR_OK)
      NAVR_WARNING(m_log, Classifier::kReleaseFailed, rc);
  }

  // Whatever a failed load leaves in `m_pattern` is released by the destructor.
  int load(Infra::IDataReader* reader) {
    return Classifier::loadPattern(&m_pattern, readClassifierPatternData, reader);
  }

  uint32_t getResourceID() override { return Classifier::kResourceId; }
  void* getDataAddress() override { return m_pattern; }
  // This is the size of a pointer, 8 on a 64-bit platform, and not that of the pattern.
  // `ClassifierAgent` uses it only to tell a loaded pattern from an empty one.
  uint32_t getDataSize() override { return m_pattern ? sizeof(void*) : 0; }

 private:
  const NAVR_LOG_DEVICE* m_log;
  typename Classifier::Pattern* m_pattern = nullptr;
};

// Loads a pattern once and lends it out. To change patterns, load a new handler and swap it in
// with `setResourceHandlerByID`, which waits for the analyses that still use the old one.
template <class Classifier>
class ClassifierPatternHandler final : public HandlerBase {
 public:
  Infra::IResource* getResource() override { return m_resource.get(); }

  int loadResource(Infra::IDataReader* reader) override {
    if (!reader)
      return HANDLER_E_INVALID_PARAM;
    // Replacing the pattern in place would pull it from under its borrowers.
    if (m_resource)
      return NAVR_FAIL(m_log, HANDLER_E_ALREADY_LOADED, Classifier::kAlreadyLoaded);

    NAVR_DETAIL(m_log, "Begin to load resource #%u.", Classifier::kResourceId);
    // Held locally, so that each failure below also frees the resource.
    std::unique_ptr<Resource> resource(new (std::nothrow) Resource(m_log));
    if (!resource)
      return NAVR_FAIL(m_log, HANDLER_E_NO_MEMORY, Classifier::kNoMemory);
    // Zero counts as a failure too, so no empty data reaches the load function.
    if (const int size = reader->size(); size <= 0)
      return NAVR_FAIL(m_log, HANDLER_E_LOAD, Classifier::kNoSize, size);

    NAVR_DETAIL(m_log, Classifier::kLoading);
    if (const int rc = resource->load(reader); rc != NAVR_OK)
      return NAVR_FAIL(m_log, HANDLER_E_LOAD, Classifier::kLoadFailed, rc);
    NAVR_PROGRESS(m_log, Classifier::kLoaded);
    // Stored as the last step: after a failed load `getResource` still returns null, and loading
    // can be tried again.
    m_resource = std::move(resource);
    return HANDLER_OK;
  }

 private:
  using Resource = ClassifierPattern<Classifier>;

  std::unique_ptr<Resource> m_resource;
};

}  // namespace QV::App
