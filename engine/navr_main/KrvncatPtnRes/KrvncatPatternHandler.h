#pragma once

#include "ClassifierPatternHandler.h"
#include "krvncat.h"

namespace QV::App {

struct KrvncatPatternTraits {
  using Pattern = KRVNCAT_PATTERN;
  static constexpr uint32_t kResourceId = Infra::RESOURCE_ID_KRVNCAT;
  static constexpr auto loadPattern = krvncat_loadPtn;
  static constexpr auto releasePattern = krvncat_releasePtn;

  static constexpr char kAlreadyLoaded[] = "Can only load krvncat pattern into a empty resource.";
  static constexpr char kNoMemory[] = "Failed to allocate krvncat pattern resource.";
  static constexpr char kNoSize[] = "Can get krvncat pattern size, error code = %d.";
  static constexpr char kLoading[] = "Begin to load krvncat pattern.";
  static constexpr char kLoaded[] = "Krvncat pattern is loaded successfully.";
  static constexpr char kLoadFailed[] = "Failed to load krvncat pattern, error code = %d";
  static constexpr char kReleaseFunction[] = "_releasKrvncatPattern";
  static constexpr char kReleaseFailed[] = "Failed to release krvncat pattern, error code = %d";
};

using KrvncatPattern = ClassifierPattern<KrvncatPatternTraits>;
using KrvncatPatternHandler = ClassifierPatternHandler<KrvncatPatternTraits>;

}  // namespace QV::App
