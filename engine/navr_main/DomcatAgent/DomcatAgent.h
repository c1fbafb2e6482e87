/*
 * Fits the shared classifier agent to domcat. The traits give the base class its types, resource
 * number and messages at compile time, and the agent adds the two steps that differ: making a
 * context and classifying a request.
 */
#pragma once

#include <span>

#include "ClassifierAgent.h"
#include "domcat.h"

namespace QV::App {

// The messages are printf formats, and their conversions must agree in number, order and type with
// the arguments that `ClassifierAgent` passes.
struct DomcatAgentTraits {
  using Context = DOMCAT_CONTEXT;
  using Pattern = DOMCAT_PATTERN;
  // Must equal the number in `DomcatPatternTraits`, under which the pattern is lent out.
  static constexpr uint32_t kResourceId = Infra::RESOURCE_ID_DOMCAT;
  // A constant expression, because it serves as a template argument of the context's owner.
  static constexpr auto destroyContext = domcat_destroyContext;

  static constexpr char kNoInstance[] = "Failed to initialize domcat agent, instance info is NULL.";
  static constexpr char kAlreadyInitialized[] =
      "Duplicated initialization, the domcat agent is already initialized.";
  static constexpr char kCreateFailed[] = "Failed to create domcat handle, error code = %d.";
  static constexpr char kCreatedNothing[] = "Can't create domcat handle.";
  static constexpr char kInitialized[] = "Domcat agent is initialized successfully.";
  static constexpr char kNoResource[] =
      "Can't get domcat pattern resource, resource manager returns NULL.";
  static constexpr char kEmptyResource[] =
      "Domcat pattern resource returns NULL pointer when trying to get data address.";
  static constexpr char kNoContext[] = "Can't analyze data, domcat handle is NULL.";
  static constexpr char kNoPattern[] = "Can't analyze data, domcat pattern handle is NULL.";
  static constexpr char kNoPatternSize[] =
      "Can't analyze data, size of domcat pattern handle is NULL.";
  static constexpr char kNoValidCategory[] =
      "Can't classify URL \"%.*s\" with domcat, no valid classify result.";
  // Each `%.*s` takes two arguments, a length and a pointer. The four categories are fixed in the
  // format, however many were found.
  static constexpr char kResult[] =
      "Classification result of domcat for URL \"%.*s\": CategoryNum = %u, Categories = [%d, %d, %d, %d], Score = %u, Confidence = %0.4lf, ConfidenceLevel = %u, ResultCode = %08x";
};

// Classifies the host name, unless there is none or it is an IP address.
class DomcatAgent final : public ClassifierAgent<DomcatAgentTraits> {
 public:
  using ClassifierAgent::ClassifierAgent;

 private:
  int _createContext(Context** context) override;
  int _classify(Context* context, const Pattern* pattern, const Infra::MetaInfo& request) override;
  // Fills `m_result` but does not finish it: the result may still have no category when this
  // returns.
  void _selectCategories(std::span<const DOMCAT_CATEGORY_ITEM> items);
};

}  // namespace QV::App
