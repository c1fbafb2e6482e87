#include "test_pattern.h"

#include <stdexcept>

#include "navr_pattern.h"
#include "navr_pattern_name.h"
#include "test_detection_data.h"
#include "test_fileset.h"
#include "test_model.h"

namespace test {
namespace {

void require(int result) {
  if (result != NAVR_OK)
    throw std::runtime_error("cannot write the pattern file: " + std::to_string(result));
}

std::string manifestOf(const Pattern& pattern) {
  std::string text = "NAVRE Manifest\n";
  for (const PatternSection& section : pattern.sections)
    text += section.name + '\t' + std::to_string(section.data.size()) + '\n';
  return text;
}

std::string fileNameOf(const Pattern& pattern) {
  const NAVR_PTN_NAME_INFO info = {NAVR_PTN_TYPE_FULL, static_cast<int32_t>(pattern.engineVersion),
                                   static_cast<int32_t>(pattern.version)};
  char name[NAVR_PTN_NAME_LENGTH + 1];
  uint32_t size = sizeof name;
  require(navr_setPtnFileName(&info, name, &size));
  return name;
}

void writeSection(NAVR_PTN_FILE* file, const PatternSection& section) {
  NAVR_PTN_FILE_SECTION_INFO info = {static_cast<uint32_t>(section.data.size()), {}};
  section.name.copy(info.name, sizeof info.name);
  uint32_t ignored = 0;
  require(navr_newPtnSection(file, &ignored, &info));
  if (!section.data.empty())
    require(navr_writePtnSection(file, section.data.data(), info.dataSize, &ignored));
}

}  // namespace

PatternSection optionSection(const std::vector<std::pair<uint32_t, uint32_t>>& records) {
  PatternSection section = {"options", {}};
  for (const auto& [id, value] : records)
    section.data += littleEndian(id) + littleEndian(value);
  return section;
}

PatternSection domainSection(const std::vector<std::pair<int, std::string>>& categoryWords) {
  // No label is as long as these n-grams, so the features are the labels themselves. One match of
  // weight 99 against the threshold 1 gives the confidence 0.99.
  std::string config = "NGramParam 64\n";
  Members members;
  for (const auto& [category, word] : categoryWords) {
    const std::string code = std::to_string(category);
    config += "AddCategory " + code + ",1,0,1\n";
    members.push_back({"prob.table." + code, word + "\t99\t0\n"});
    members.push_back({"pre.table.filter." + code, ""});
    members.push_back({"post.table.filter." + code, ""});
  }
  members.push_back({"domcat.conf", config});
  return {"domcat", packFileSet(members)};
}

PatternSection pageSection(const std::vector<PageCandidate>& candidates) {
  Model model;
  model.features = {"unused"};
  for (const auto& [category, score] : candidates)
    model.categories.push_back({category, {score, 0}});

  Members files = detectionFiles();
  files.emplace_back("english.krvn", model.file());
  files.emplace_back("krvncat.conf",
                     "LangUncert english,1\nSupportedPageExt .html\n"
                     "SecondBestScoreDelta 1\nThirdBestScoreDelta 1\n"
                     "ConfidenceLevelThresholdHigh 0.75\nConfidenceLevelThresholdMedium 0.7\n");
  return {"krvncat", packFileSet(files)};
}

std::string englishPage() {
  return std::string("<html><body>") + kEnglish.utf8 + "</body></html>";
}

std::string writePattern(const std::string& directory, const Pattern& pattern) {
  std::string path = directory + '/' + fileNameOf(pattern);
  NAVR_PTN_FILE* opened = nullptr;
  require(navr_openPtnFile(&opened, path.c_str(), NAVR_PTN_MODE_WRITE, nullptr));
  PtnFileOwner file(opened);

  const NAVR_PTN_VERSION_INFO versions = {pattern.engineVersion, 0, pattern.version};
  require(navr_setPtnVersionInfo(file.get(), &versions));
  writeSection(file.get(), {"manifest", pattern.manifest.value_or(manifestOf(pattern))});
  for (const PatternSection& section : pattern.sections)
    writeSection(file.get(), section);

  opened = file.release();
  require(navr_closePtnFile(&opened));
  return path;
}

}  // namespace test
