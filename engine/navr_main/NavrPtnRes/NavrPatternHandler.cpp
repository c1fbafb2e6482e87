#include "NavrPatternHandler.h"

#include <algorithm>
#include <new>

#include "BinFileSectReader.h"
#include "IResourceManager.h"
#include "Manifest.h"
#include "navr_log.h"

namespace QV::App {

using namespace Infra;

namespace {

constexpr uint32_t kOwnId = RESOURCE_ID_PATTERN;

}  // namespace

int NavrPatternHandler::loadResource(IDataReader* reader) {
  if (!reader)
    return HANDLER_E_INVALID_PARAM;
  if (m_resource)
    return NAVR_FAIL(m_log, HANDLER_E_ALREADY_LOADED,
                     "Can only load NAVRE pattern into a empty resource.");

  NAVR_DETAIL(m_log, "Begin to load resource #%u.", kOwnId);
  std::unique_ptr<NavrPattern> pattern(new (std::nothrow) NavrPattern);
  if (!pattern)
    return NAVR_FAIL(m_log, HANDLER_E_LOAD, "Failed to allocate NAVRE pattern resource.");

  if (const int rc = _loadFile(*reader, pattern->header); rc != HANDLER_OK) {
    _destroySubResourceOperators();
    m_pathLength = 0;
    return rc;
  }
  m_resource = std::move(pattern);
  return HANDLER_OK;
}

int NavrPatternHandler::_loadFile(IDataReader& reader, NAVR_PTN_HEADER& header) {
  NAVR_STEP_OF("loadResource");
  m_pathLength = sizeof m_path;
  if (const int rc = reader.getFilePath(m_path, &m_pathLength);
      rc != READER_OK || m_pathLength == 0 || m_pathLength >= sizeof m_path)
    return NAVR_FAIL(m_log, HANDLER_E_INVALID_PARAM,
                     "Failed to get file path from reader, error code = %d", rc);

  NAVR_DETAIL(m_log, "Begin to open pattern file %.*s.", NAVR_TEXT(_path()));
  NAVR_PTN_FILE* file = nullptr;
  if (const int rc = navr_openPtnFile(&file, m_path, NAVR_PTN_MODE_READ, m_log); rc != NAVR_PTN_OK)
    return NAVR_FAIL(m_log, HANDLER_E_LOAD, "Failed to open pattern file %.*s, error code = %d",
                     NAVR_TEXT(_path()), rc);
  PtnFileOwner owner(file);
  NAVR_PROGRESS(m_log, "Pattern file %.*s is opened.", NAVR_TEXT(_path()));

  if (const int rc = _readHeader(file, header); rc != HANDLER_OK)
    return rc;
  if (const int rc = _loadBody(file, header.bodyStartSection); rc != HANDLER_OK)
    return rc;

  file = owner.release();
  if (const int rc = navr_closePtnFile(&file); rc != NAVR_PTN_OK)
    NAVR_WARNING(m_log, "Failed to close pattern file %.*s, error code = %d.", NAVR_TEXT(_path()),
                 rc);
  return HANDLER_OK;
}

int NavrPatternHandler::_readHeader(NAVR_PTN_FILE* file, NAVR_PTN_HEADER& header) {
  NAVR_STEP_OF("loadResource");
  NAVR_DETAIL(m_log, "Begin to read pattern header.");
  if (const int rc = navr_getPtnHeader(file, &header); rc != NAVR_PTN_OK)
    return NAVR_FAIL(m_log, HANDLER_E_LOAD,
                     "Failed to read header from pattern file %.*s, error code = %d",
                     NAVR_TEXT(_path()), rc);
  NAVR_PROGRESS(
      m_log,
      "Header information of pattern file %.*s: Engine version = %u, From version = %u, To version = %u, Body start section = %u",
      NAVR_TEXT(_path()), header.engineVersion, header.fromVersion, header.toVersion,
      header.bodyStartSection);

  if (header.engineVersion > NAVR_PTN_ENGINE_VERSION)
    return NAVR_FAIL(
        m_log, HANDLER_E_INVALID_PATTERN,
        "Unsupported pattern file %.*s, engine version = %u, pattern engine version = %u",
        NAVR_TEXT(_path()), NAVR_PTN_ENGINE_VERSION, header.engineVersion);
  if (header.bodyStartSection == 0)
    return NAVR_FAIL(m_log, HANDLER_E_INVALID_PATTERN,
                     "Invalid body start section id %u, pattern file %.*s is invalid.",
                     header.bodyStartSection, NAVR_TEXT(_path()));
  return HANDLER_OK;
}

int NavrPatternHandler::_loadBody(NAVR_PTN_FILE* file, uint32_t manifestSection) {
  NAVR_STEP_OF("loadResource");
  NAVR_DETAIL(m_log, "Begin to get section count.");
  uint32_t count = 0;
  if (const int rc = navr_getPtnSectionCount(file, &count); rc != NAVR_PTN_OK)
    return NAVR_FAIL(m_log, HANDLER_E_INVALID_PATTERN,
                     "Failed to get section count from pattern file %.*s, error code = %d",
                     NAVR_TEXT(_path()), rc);
  // At least one section follows the manifest.
  if (count < uint64_t{manifestSection} + 2)
    return NAVR_FAIL(m_log, HANDLER_E_INVALID_PATTERN,
                     "Invalid section count %u, pattern file %.*s is invalid.", count,
                     NAVR_TEXT(_path()));
  NAVR_DETAIL(m_log, "Section count = %u.", count);

  Manifest manifest(m_log);
  if (const int rc = manifest._readManifestSect(file, manifestSection); rc != HANDLER_OK)
    return NAVR_FAIL(m_log, HANDLER_E_INVALID_PATTERN,
                     "Failed to read manifest section, error code = %d.", rc);

  NAVR_DETAIL(m_log, "Begin to process pattern sections.");
  for (uint32_t section = manifestSection + 1; section < count; ++section) {
    if (const int rc = _loadSection(file, section, manifest); rc != HANDLER_OK)
      return NAVR_FAIL(m_log, rc, "Failed to load pattern file %.*s", NAVR_TEXT(_path()));
  }
  if (manifest._verifyPtnWithManifest() != HANDLER_OK)
    return NAVR_FAIL(m_log, HANDLER_E_INVALID_PATTERN,
                     "Failed to verify pattern file %.*s with manifest.", NAVR_TEXT(_path()));

  const uint32_t loaded =
      std::count_if(m_subResources.begin(), m_subResources.end(),
                    [](const SubResource& sub) { return sub.handler != nullptr; });
  NAVR_DETAIL(m_log, "Total %u sections are loaded from pattern file %.*s.", loaded,
              NAVR_TEXT(_path()));
  NAVR_PROGRESS(m_log, "All section of pattern file %.*s are successfully processed.",
                NAVR_TEXT(_path()));
  return HANDLER_OK;
}

int NavrPatternHandler::_loadSection(NAVR_PTN_FILE* file, uint32_t section, Manifest& manifest) {
  NAVR_STEP_OF("loadResource");
  NAVR_DETAIL(m_log, "Begin to open section #%u.", section);
  NAVR_PTN_FILE_SECTION_INFO info;
  if (const int rc = navr_seekToPtnSection(file, section, &info); rc != NAVR_PTN_OK)
    return NAVR_FAIL(m_log, HANDLER_E_LOAD,
                     "Failed to open section #%u from pattern file %.*s, error code = %d", section,
                     NAVR_TEXT(_path()), rc);
  if (const int rc = manifest._checkSectWithManifest(info); rc != HANDLER_OK)
    return NAVR_FAIL(
        m_log, HANDLER_E_INVALID_PATTERN,
        "Invalid section #%u, check section info with manifest failed, error code = %d", section,
        rc);

  const std::string_view name = sectionName(info);
  const auto sub = std::find_if(m_subResources.begin(), m_subResources.end(),
                                [name](const SubResource& s) { return s.sectionName == name; });
  if (sub == m_subResources.end()) {
    NAVR_WARNING(m_log, "Unsupported section type name \"%.*s\", skip.", NAVR_TEXT(name));
    return HANDLER_OK;
  }
  if (!manifest.lists(name)) {
    NAVR_WARNING(m_log, "Ignore the section #%u (\"%.*s\") because it is not listed in manifest.",
                 section, NAVR_TEXT(name));
    return HANDLER_OK;
  }

  NAVR_PROGRESS(m_log, "Begin to load resource #%u from section #%u (\"%.*s\").", sub->id, section,
                NAVR_TEXT(name));
  BinFileSectReader reader(m_log, file, info.dataSize);
  Handler handler;
  if (_createSubResourceHandlerFromSect(sub->id, reader, handler) != HANDLER_OK)
    return NAVR_FAIL(
        m_log, HANDLER_E_LOAD,
        "Failed to create sub resource for pattern file %.*s, section id = %u, section type name = %.*s",
        NAVR_TEXT(_path()), section, NAVR_TEXT(name));
  _setSubResourceHandler(*sub, std::move(handler));
  NAVR_DETAIL(m_log, "Section #%u (\"%.*s\") is loaded as resource #%u", section, NAVR_TEXT(name),
              sub->id);
  return HANDLER_OK;
}

int NavrPatternHandler::_createSubResourceHandlerFromSect(uint32_t id, IDataReader& reader,
                                                          Handler& handler) {
  RESOURCE_FACTORY_FUNC_INFO info = {m_createResourceHandler};
  IResourceHandler* created = nullptr;
  if (const int rc = m_createResourceHandler(m_log, id, &info, sizeof info, &created);
      rc != NAVR_OK)
    return NAVR_FAIL(m_log, HANDLER_E_LOAD, "Failed to create sub resource #%u, error code = %d.",
                     id, rc);
  if (!created)
    return NAVR_FAIL(m_log, HANDLER_E_LOAD, "Failed to create sub resource #%u, got NULL.", id);
  handler.reset(created);

  if (const int rc = handler->loadResource(&reader); rc != HANDLER_OK)
    return NAVR_FAIL(m_log, HANDLER_E_LOAD,
                     "Failed to load data for sub resource #%u, error code = %d.", id, rc);
  NAVR_PROGRESS(m_log, "Sub resource #%u is successfully loaded.", id);
  return HANDLER_OK;
}

void NavrPatternHandler::_setSubResourceHandler(SubResource& subResource, Handler handler) {
  NAVR_DETAIL(m_log, "Begin to set sub resource #%u to NAVRE pattern resource.", subResource.id);
  subResource.handler = std::move(handler);
}

void NavrPatternHandler::_destroySubResourceOperators() {
  for (SubResource& sub : m_subResources)
    sub.handler.reset();
}

int NavrPatternHandler::registerSubResource(IResourceManager* manager) {
  if (!manager)
    return HANDLER_E_INVALID_PARAM;

  NAVR_DETAIL(m_log, "Begin to register sub resources of resource #%u.", kOwnId);
  for (const SubResource& sub : m_subResources) {
    if (!sub.handler)
      continue;
    NAVR_DETAIL(m_log, "Begin to register sub resource #%u of resource #%u.", sub.id, kOwnId);
    if (const int rc = manager->setResourceHandlerByID(sub.id, sub.handler.get(), nullptr);
        rc < NAVR_OK)
      return NAVR_FAIL(m_log, HANDLER_FAILED,
                       "Failed to register sub resource #%u of resource #%u, error code = %d.",
                       sub.id, kOwnId, rc);
    NAVR_PROGRESS(m_log, "Sub resource #%u of resource #%u is registered.", sub.id, kOwnId);
  }
  NAVR_PROGRESS(m_log, "Sub resources of resource #%u are registered.", kOwnId);
  return HANDLER_OK;
}

int NavrPatternHandler::unregisterSubResource(IResourceManager* manager) {
  if (!manager)
    return HANDLER_E_INVALID_PARAM;

  NAVR_DETAIL(m_log, "Begin to unregister sub resources of resource #%u.", kOwnId);
  for (const SubResource& sub : m_subResources) {
    if (!sub.handler)
      continue;
    NAVR_DETAIL(m_log, "Begin to unregister sub resource #%u of resource #%u.", sub.id, kOwnId);
    if (const int rc = manager->setResourceHandlerByID(sub.id, nullptr, nullptr); rc < NAVR_OK)
      return NAVR_FAIL(m_log, HANDLER_FAILED,
                       "Failed to unregister sub resource #%u of resource #%u, error code = %d.",
                       sub.id, kOwnId, rc);
    NAVR_PROGRESS(m_log, "Sub resource #%u of resource #%u is unregistered.", sub.id, kOwnId);
  }
  NAVR_PROGRESS(m_log, "Sub resources of resource #%u are unregistered.", kOwnId);
  return HANDLER_OK;
}

}  // namespace QV::App
