#pragma once

#include "ClassifierAgent.h"
#include "krvncat.h"

namespace QV::App {

struct KrvncatAgentTraits {
  using Context = KRVNCAT_CONTEXT;
  using Pattern = KRVNCAT_PATTERN;
  static constexpr uint32_t kResourceId = Infra::RESOURCE_ID_KRVNCAT;
  static constexpr auto destroyContext = krvncat_destroyContext;

  static constexpr char kNoInstance[] =
      "Failed to initialize krvncat agent, instance info is NULL.";
  static constexpr char kAlreadyInitialized[] =
      "Duplicated initialization, the krvncat agent is already initialized.";
  static constexpr char kCreateFailed[] = "Failed to create krvncat handle, error code = %d.";
  static constexpr char kCreatedNothing[] = "Can't create krvncat handle.";
  static constexpr char kInitialized[] = "Krvncat agent is initialized successfully.";
  static constexpr char kNoResource[] =
      "Can't get krvncat pattern resource, resource manager returns NULL.";
  static constexpr char kEmptyResource[] =
      "Krvncat pattern resource returns NULL pointer when trying to get data address.";
  static constexpr char kNoContext[] = "Can't analyze data, krvncat handle is NULL.";
  static constexpr char kNoPattern[] = "Can't analyze data, krvncat pattern handle is NULL.";
  static constexpr char kNoPatternSize[] =
      "Can't analyze data, size of krvncat pattern handle is NULL.";
  static constexpr char kNoValidCategory[] =
      "Failed to classify URL \"%.*s\" with krvncat, no valid category is returned.";
  static constexpr char kResult[] =
      "Classification result of krvncat for URL \"%.*s\": CategoryNum = %u, Categories = [%d, %d, %d, %d], Score = %u, Confidence = %0.4lf, ConfidenceLevel = %u, ResultCode = %08x";
};

// Classifies the page, unless there is none or the URL names a file of another type.
class KrvncatAgent final : public ClassifierAgent<KrvncatAgentTraits> {
 public:
  using ClassifierAgent::ClassifierAgent;

  int initAgent(NAVR_LOG_DEVICE* log, Infra::IInstanceInfo* instanceInfo) override;

 private:
  int _createContext(Context** context) override;
  int _classify(Context* context, const Pattern* pattern, const Infra::MetaInfo& request) override;
  bool _acceptsFileType(const Pattern* pattern, const Infra::UrlPart& path,
                        std::string_view url) const;
  void _selectCategories(const KRVNCAT_RESULT& found, std::string_view url);
};

}  // namespace QV::App
