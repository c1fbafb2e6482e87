#pragma once

#include "EncodingConverter.h"
#include "IEngine.h"
#include "ILookupContext.h"
#include "IResourceHandler.h"
#include "IResourceManager.h"
#include "OptionSet.h"

namespace QV::Infra {

// A pattern, a converter and options, and the contexts that work with them.
class IInstance {
 public:
  // The caller owns `*device`, and destroys it after the context.
  virtual int createContext(ILookupContext** context, NAVR_LOG_DEVICE** device) = 0;
  virtual int destroyContext(ILookupContext* context) = 0;

  virtual IResource* getResourceByType(NAVR_RESOURCE_TYPE type) = 0;

  // Swaps the borrowed `handler` in, and checks its option records: it puts them in `options`, or
  // leaves `options` as it was if one is refused. It writes no option; the caller does, with
  // applyOptions, once nothing else can fail, and before it returns. A failure does not undo the
  // swap. `previous` and `options` may be null. The caller makes the swaps of one instance one at a
  // time.
  virtual int setResourceByType(NAVR_RESOURCE_TYPE type, IResourceHandler* handler,
                                IResourceHandler** previous, OptionSet* options) = 0;

  virtual IOption* getOption() = 0;
  virtual int setEncodingConverter(const ENCODING_CONV_INFO* converter) = 0;

  // NAVR_E_DESTROY_FAILED, and nothing happens, while a context remains.
  virtual int release() = 0;

  // Writes the records of `options` into the engine-wide options as one set, in their order, and
  // announces each as it writes it.
  virtual void applyOptions(const OptionSet& options) = 0;

  virtual ~IInstance() = default;
};

struct _tagNAVR_INSTANCE_CREATE_PARAM {
  ContextFactory createContext;                  // Null for the usual one.
  ResourceManagerFactory createResourceManager;  // Likewise.
  IEngine* engine;
};
using NAVR_INSTANCE_CREATE_PARAM = _tagNAVR_INSTANCE_CREATE_PARAM;
static_assert(sizeof(void*) != 4 || sizeof(NAVR_INSTANCE_CREATE_PARAM) == 12);

}  // namespace QV::Infra
