/*
 * Fits the shared pattern handler to domcat, by naming the functions that load and release a
 * pattern and the number it is lent under.
 */
#pragma once

#include "ClassifierPatternHandler.h"
#include "domcat.h"

namespace QV::App {

// `Pattern` must be the type that `DomcatAgentTraits` names, as the pointer passes between them as
// `void*`.
struct DomcatPatternTraits {
  using Pattern = DOMCAT_PATTERN;
  static constexpr uint32_t kResourceId = Infra::RESOURCE_ID_DOMCAT;
  static constexpr auto loadPattern = domcat_loadPtn;
  static constexpr auto releasePattern = domcat_releasePtn;

  static constexpr char kAlreadyLoaded[] = "Can only load domcat pattern into a empty resource.";
  static constexpr char kNoMemory[] = "Failed to allocate domcat pattern resource.";
  // This message and the two failure messages below take one integer; the others take no argument.
  static constexpr char kNoSize[] = "Can get domcat pattern size, error code = %d.";
  static constexpr char kLoading[] = "Begin to load domcat pattern.";
  static constexpr char kLoaded[] = "Domcat pattern is loaded successfully.";
  static constexpr char kLoadFailed[] = "Failed to load domcat pattern, error code = %d";
  static constexpr char kReleaseFunction[] = "_releasDomcatPattern";
  static constexpr char kReleaseFailed[] = "Failed to release domcat pattern, error code = %d";
};

using DomcatPattern = ClassifierPattern<DomcatPatternTraits>;
using DomcatPatternHandler = ClassifierPatternHandler<DomcatPatternTraits>;

}  // namespace QV::App
