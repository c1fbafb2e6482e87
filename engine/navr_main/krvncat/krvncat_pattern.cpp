#include "krvncat_pattern.h"

#include <cstdio>

#include "korvan_index.h"

namespace {

std::optional<std::string_view> findLanguageMember(CS_FILESET* set,
                                                   const krvncat::LanguageSetting& language,
                                                   const char* extension) {
  char name[256];
  snprintf(name, sizeof name, "%s%s", language.name.c_str(), extension);
  return cs::findMember(set, name);
}

}  // namespace

int KRVNCAT_PATTERN::_loadPatternSet(CS_FILESET* set) {
  const std::optional<std::string_view> text = cs::findMember(set, "krvncat.conf");
  if (!text)
    return KRVNCAT_E_CONFIG_MISSING;
  if (text->empty())
    return KRVNCAT_EMPTY_CONFIG;
  if (const int rc = krvncat::parseConfig(*text, config); rc != KRVNCAT_OK)
    return rc;

  for (size_t slot = 0; slot < config.languages.size(); ++slot) {
    if (const int rc = loadModel(set, slot); rc != KRVNCAT_OK)
      return rc;
  }
  for (size_t slot = 0; slot < config.languages.size(); ++slot) {
    if (const int rc = loadSegmentation(set, slot); rc != KRVNCAT_OK)
      return rc;
  }
  return loadDetector(set);
}

int KRVNCAT_PATTERN::loadModel(CS_FILESET* set, size_t slot) {
  const auto image = findLanguageMember(set, config.languages[slot], ".krvn");
  if (!image)
    return KRVNCAT_E_MODEL_MISSING;
  if (CS_KORVAN_loadPatternFromMem(&models[slot], image->data(), image->size()) != CS_KORVAN_OK)
    return KRVNCAT_E_MODEL_INVALID;
  korvan::dropFileData(models[slot]);
  return KRVNCAT_OK;
}

int KRVNCAT_PATTERN::loadSegmentation(CS_FILESET* set, size_t slot) {
  const CS_KORVAN_MODEL& model = models[slot];
  std::optional<std::string_view> dictionary = std::string_view();
  if (model.segmentationType == CS_TKNSEG_DICTIONARY)
    dictionary = findLanguageMember(set, config.languages[slot], ".dict");
  if (!dictionary)
    return KRVNCAT_E_DICTIONARY_MISSING;
  if (CS_TKNSEG_initDataFromMem(&segmentations[slot], model.segmentationType,
                                model.segmentationMinimum, model.segmentationMaximum,
                                dictionary->data(), dictionary->size()) != CS_TEXT_OK)
    return KRVNCAT_E_SEGMENTATION_DATA;
  return tknseg::takeWords(segmentations[slot], words[slot]) ? KRVNCAT_OK
                                                             : KRVNCAT_E_SEGMENTATION_DATA;
}

int KRVNCAT_PATTERN::loadDetector(CS_FILESET* set) {
  switch (ml_LDL_loadDataFromFileSet(set, &detectionData)) {
    case LDL_OK:
      return KRVNCAT_OK;
    case LDL_E_WORD_DATA:
      return KRVNCAT_E_DETECTOR_WORD_DATA;
    case LDL_E_MERLIX_DATA:
    case LDL_E_CONFIG:
      return KRVNCAT_E_DETECTOR_CHARSET_DATA;
    case LDL_E_NO_MEMORY:
      return KRVNCAT_E_DETECTOR_NO_MEMORY;
    default:
      return KRVNCAT_E_DETECTOR_LOAD;
  }
}

void KRVNCAT_PATTERN::_freePatternSet() {
  for (CS_KORVAN_MODEL& model : models)
    CS_KORVAN_freePattern(&model);
  for (CS_TKNSEG_DATA& segmentation : segmentations)
    CS_TKNSEG_uninitData(&segmentation);
  if (detectionData)
    ml_LDL_releaseData(&detectionData);
}
