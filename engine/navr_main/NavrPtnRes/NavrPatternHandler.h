#pragma once

#include <array>
#include <memory>
#include <string_view>

#include "HandlerBase.h"
#include "NAVREPtnFileReader.h"
#include "Released.h"
#include "navr_pattern.h"

namespace QV::App {

class Manifest;

// A loaded pattern file. Its data is the file's header; the rest is in the sub-resources.
class NavrPattern final : public Infra::IResource {
 public:
  uint32_t getResourceID() override { return Infra::RESOURCE_ID_PATTERN; }
  void* getDataAddress() override { return &header; }
  uint32_t getDataSize() override { return sizeof header; }

  NAVR_PTN_HEADER header = {};
};

// Loads a pattern file, whole or not at all, with a handler for each section that the manifest
// lists and the engine knows. It may be registered with any number of managers, and must have left
// them all before it is released.
class NavrPatternHandler final : public HandlerBase {
 public:
  Infra::IResource* getResource() override { return m_resource.get(); }

  // Takes only the file's path from the reader.
  int loadResource(Infra::IDataReader* reader) override;

  int registerSubResource(Infra::IResourceManager* manager) override;
  int unregisterSubResource(Infra::IResourceManager* manager) override;

 private:
  using Handler = Infra::Released<Infra::IResourceHandler>;

  struct SubResource {
    std::string_view sectionName;
    uint32_t id;
    Handler handler = nullptr;
  };

  std::string_view _path() const { return {m_path, m_pathLength}; }

  int _loadFile(Infra::IDataReader& reader, NAVR_PTN_HEADER& header);
  int _readHeader(NAVR_PTN_FILE* file, NAVR_PTN_HEADER& header);
  int _loadBody(NAVR_PTN_FILE* file, uint32_t manifestSection);
  int _loadSection(NAVR_PTN_FILE* file, uint32_t section, Manifest& manifest);
  int _createSubResourceHandlerFromSect(uint32_t id, Infra::IDataReader& reader, Handler& handler);
  void _setSubResourceHandler(SubResource& subResource, Handler handler);
  void _destroySubResourceOperators();

  std::unique_ptr<NavrPattern> m_resource;
  char m_path[NAVREPtnFileReader::kPathSize] = {};
  uint32_t m_pathLength = 0;
  std::array<SubResource, 3> m_subResources = {{{"options", Infra::RESOURCE_ID_OPTIONS},
                                                {"krvncat", Infra::RESOURCE_ID_KRVNCAT},
                                                {"domcat", Infra::RESOURCE_ID_DOMCAT}}};
};

}  // namespace QV::App
