#include "ResourceFactory.h"

#include <new>

#include "CacheFileHandler.h"
#include "DomcatPatternHandler.h"
#include "KrvncatPatternHandler.h"
#include "NavrPatternHandler.h"
#include "OptionPatternHandler.h"
#include "Released.h"
#include "navr_log.h"

namespace QV::App {

using namespace Infra;

namespace {

struct HandlerKind {
  uint32_t resourceId;
  IResourceHandler* (*allocate)();
  const char* created;
  const char* noMemory;
};

template <class Handler>
IResourceHandler* allocate() {
  return new (std::nothrow) Handler;
}

constexpr HandlerKind kHandlerKinds[] = {
    {RESOURCE_ID_OPTIONS, allocate<OptionPatternHandler>, "Option data handler interface created.",
     "Failed to create option data handler instance."},
    {RESOURCE_ID_CACHE, allocate<CacheFileHandler>, "Cache data handler interface created.",
     "Failed to create cache data handler instance."},
    {RESOURCE_ID_PATTERN, allocate<NavrPatternHandler>,
     "NAVRE pattern resource handler interface created.",
     "Failed to create NAVRE pattern resource handler instance."},
    {RESOURCE_ID_KRVNCAT, allocate<KrvncatPatternHandler>,
     "Krvncat pattern resource handler interface created.",
     "Failed to create Krvncat pattern resource handler instance."},
    {RESOURCE_ID_DOMCAT, allocate<DomcatPatternHandler>,
     "Domcat pattern resource handler interface created.",
     "Failed to create Domcat pattern resource handler instance."},
};

const HandlerKind* findKind(uint32_t resourceId) {
  for (const HandlerKind& kind : kHandlerKinds) {
    if (kind.resourceId == resourceId)
      return &kind;
  }
  return nullptr;
}

}  // namespace

int createResourceHandler(NAVR_LOG_DEVICE* log, uint32_t resourceId,
                          RESOURCE_FACTORY_FUNC_INFO* info, uint32_t infoSize,
                          IResourceHandler** handler) {
  constexpr uint32_t kInfoSize = sizeof *info;
  if (!handler)
    return NAVR_FAIL(log, NAVR_E_INVALID_PARAM, "Invalid parameter, ppResourceHandler = NULL.");
  if (info && infoSize != kInfoSize)
    return NAVR_FAIL(log, NAVR_E_SIZE_MISMATCH,
                     "Invalid ui32ResourceFactoryInfoSize (%u), should be %u.", infoSize,
                     kInfoSize);

  ResourceHandlerFactory subHandlerFactory = createResourceHandler;
  if (info && info->createResourceHandler) {
    NAVR_DETAIL(log, "Using specified resource handler factory function.");
    subHandlerFactory = info->createResourceHandler;
  }

  *handler = nullptr;
  const HandlerKind* kind = findKind(resourceId);
  if (!kind)
    return NAVR_FAIL(log, NAVR_E_UNKNOWN_ID,
                     "Can't create resource handler instance by unsupported resource ID %u.",
                     resourceId);
  Released<IResourceHandler> created(kind->allocate());
  if (!created)
    return NAVR_FAIL(log, NAVR_E_NO_MEMORY, "%s", kind->noMemory);
  NAVR_DETAIL(log, "%s", kind->created);
  if (const int rc = created->init(log, subHandlerFactory); rc != NAVR_OK)
    return NAVR_FAIL(log, NAVR_FAILED,
                     "Failed to initialize resource handler instance, error code = %d", rc);

  *handler = created.release();
  return NAVR_OK;
}

}  // namespace QV::App
