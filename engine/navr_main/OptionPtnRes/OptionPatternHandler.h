#pragma once

#include <memory>

#include "HandlerBase.h"

namespace QV::App {

// The option records of a pattern file.
class OptionPattern final : public Infra::IResource {
 public:
  uint32_t getResourceID() override { return Infra::RESOURCE_ID_OPTIONS; }
  void* getDataAddress() override { return m_records.get(); }
  uint32_t getDataSize() override { return m_count * sizeof(Infra::OptionRecord); }

 private:
  friend class OptionPatternHandler;

  std::unique_ptr<Infra::OptionRecord[]> m_records;
  uint32_t m_count = 0;
};

class OptionPatternHandler final : public HandlerBase {
 public:
  Infra::IResource* getResource() override { return m_resource.get(); }
  int loadResource(Infra::IDataReader* reader) override;

 private:
  int _readRecords(Infra::IDataReader& reader, uint32_t size, OptionPattern& options);

  std::unique_ptr<OptionPattern> m_resource;
};

}  // namespace QV::App
