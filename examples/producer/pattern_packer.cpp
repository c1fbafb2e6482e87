/*
 * Builds a pattern file from a source folder in two stages. collectSections first holds each
 * section's bytes in memory, with packOptions making records of a settings file and packFolder
 * making a file set of a folder. writePattern then writes the version, a manifest and the sections
 * to a draft, which packPattern flushes and renames. Any failure throws before the rename, so the
 * final name is not touched.
 */
#include "pattern_packer.h"

#include <fcntl.h>

#include <cerrno>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>
#include <system_error>
#include <vector>

#include "ascii.h"
#include "byte_order.h"
#include "cs_fileset.h"
#include "navr_pattern.h"
#include "navr_pattern_name.h"
#include "number_text.h"

namespace example {
namespace {

struct Section {
  std::string name;
  std::string data;
};

// Makes 8 bytes of each setting: the option's ID, then its value, both little-endian. A value of
// 4096 is stored as the bytes 00 10 00 00. Blank lines and those that begin with # give nothing,
// and an option given twice gives two records.
std::string packOptions(const fs::path& file) {
  const std::map<std::string, NAVR_OPTION_ID> ids = {
      {"scan-mode", NAVR_OPTION_SCAN_MODE},
      {"page-buffer-size", NAVR_OPTION_CONTENT_BUFFER_SIZE},
      {"analyze-timeout", NAVR_OPTION_ANALYZE_TIMEOUT},
  };

  std::string records;
  std::istringstream lines(readFile(file));
  for (std::string line; std::getline(lines, line);) {
    const std::string_view setting = ascii::trim(line);
    if (setting.empty() || setting.starts_with('#'))
      continue;
    // Without a space in the line, the name is the whole of it and the number is empty.
    const std::string name(setting.substr(0, setting.find_first_of(ascii::kSpaces)));
    const std::string_view number = setting.substr(name.size());
    const auto value = primitives::parseInt32(number);
    // The name is looked up here first, so `ids.at` below cannot throw.
    if (!ids.contains(name) || !value.isAllOf(number) || value.value < 0)
      throw std::runtime_error(file.string() + ": not an option and its value: " + line);

    char record[8];
    primitives::storeLittle<uint32_t>(record, ids.at(name));
    primitives::storeLittle<uint32_t>(record + 4, value.value);
    records.append(record, sizeof record);
  }
  return records;
}

std::string packFolder(const fs::path& folder, const fs::path& scratchFile) {
  // In name order, so that the same folder always gives the same bytes.
  std::vector<CS_FILESET_SOURCE> sources;
  // The iterator does not descend, so files in subfolders are left out.
  for (const fs::path& file : std::set<fs::path>(fs::directory_iterator(folder), {})) {
    if (!fs::is_regular_file(file))
      continue;
    // What does not fit fills its field, and is refused for that.
    CS_FILESET_SOURCE& source = sources.emplace_back();
    // `copy` adds no NUL and returns how much it copied, so the lengths tell where the text ends.
    source.pathLength = file.string().copy(source.path, sizeof source.path);
    source.nameLength = file.filename().string().copy(source.name, sizeof source.name);
  }
  if (sources.empty())
    throw std::runtime_error(folder.string() + " holds no files");

  CS_FILESET* set = nullptr;
  check(cs_fileset_loadFiles(&set, sources.data(), static_cast<int>(sources.size())), CS_FILESET_OK,
        "read the files of " + folder.string());
  const cs::FileSetOwner owner(set);
  // The set is dumped to a file, so its bytes take a detour through the scratch folder.
  check(cs_fileset_dump(set, scratchFile.c_str(), 1), CS_FILESET_OK, "write the file set");
  return readFile(scratchFile);
}

// Sections come in a fixed order: options, krvncat, domcat. An options file with nothing but
// comments is dropped like a missing one, whereas a folder without files makes packFolder throw.
std::vector<Section> collectSections(const fs::path& source, const fs::path& scratch) {
  std::vector<Section> sections;
  if (fs::exists(source / "options"))
    sections.push_back({"options", packOptions(source / "options")});
  for (const char* name : {"krvncat", "domcat"}) {
    if (fs::exists(source / name))
      sections.push_back({name, packFolder(source / name, scratch / name)});
  }

  // The engine refuses an options section without a record.
  std::erase_if(sections, [](const Section& section) { return section.data.empty(); });
  if (sections.empty())
    throw std::runtime_error(source.string() + " holds none of options, krvncat/ and domcat/");
  return sections;
}

// Lists each section's name and size in bytes, but not the manifest itself. Two option records
// give the line "options", a tab and 16.
Section manifestOf(const std::vector<Section>& sections) {
  Section manifest = {"manifest", "NAVRE Manifest\n"};
  for (const Section& section : sections)
    manifest.data += section.name + '\t' + std::to_string(section.data.size()) + '\n';
  return manifest;
}

void writeSection(NAVR_PTN_FILE* file, const Section& section) {
  NAVR_PTN_FILE_SECTION_INFO info = {static_cast<uint32_t>(section.data.size()), {}};
  section.name.copy(info.name, sizeof info.name);
  uint32_t number = 0;
  check(navr_newPtnSection(file, &number, &info), NAVR_PTN_OK, "start the section " + section.name);
  uint32_t written = 0;
  check(navr_writePtnSection(file, section.data.data(), info.dataSize, &written), NAVR_PTN_OK,
        "write the section " + section.name);
}

void writePattern(const fs::path& path, uint32_t version, const std::vector<Section>& sections) {
  NAVR_PTN_FILE* file = nullptr;
  check(navr_openPtnFile(&file, path.c_str(), NAVR_PTN_MODE_WRITE, nullptr), NAVR_PTN_OK,
        "create the pattern file");
  PtnFileOwner owner(file);

  const NAVR_PTN_VERSION_INFO versions = {NAVR_PTN_ENGINE_VERSION, 0, version};
  check(navr_setPtnVersionInfo(file, &versions), NAVR_PTN_OK, "set the pattern's version");
  writeSection(file, manifestOf(sections));
  for (const Section& section : sections)
    writeSection(file, section);

  // The owner lets go first, so that closing is left to the call below, whose failure can be
  // reported.
  file = owner.release();
  check(navr_closePtnFile(&file), NAVR_PTN_OK, "finish the pattern file");
}

void flushToDisk(const fs::path& path) {
  // fsync works on the file, not on the descriptor that wrote it, so a new read-only one will do.
  // The library must have closed the file by now, or data that it still buffers would be missed.
  const primitives::Descriptor file(open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (!file || fsync(file.get()) != 0)
    throw std::system_error(errno, std::generic_category(), "cannot finish the pattern file");
}

std::string patternName(int version) {
  const NAVR_PTN_NAME_INFO info = {NAVR_PTN_TYPE_FULL, NAVR_PTN_ENGINE_VERSION, version};
  char name[NAVR_PTN_NAME_LENGTH + 1];
  uint32_t size = sizeof name;
  if (version == 0 || navr_setPtnFileName(&info, name, &size) != NAVR_OK)
    throw std::runtime_error("a pattern's version is from 1 to 999999");
  return name;
}

}  // namespace

fs::path packPattern(const fs::path& source, int version, const fs::path& outFolder) {
  // The name comes first, so that a version it refuses throws before any folder is made.
  fs::path pattern = outFolder / patternName(version);
  fs::create_directories(outFolder);
  // Being inside `outFolder`, the draft is on the same file system as its final path, which rename
  // needs. An older pattern of the same name is replaced in one step.
  const ScratchFolder scratch(outFolder);
  const fs::path draft = scratch.path() / "draft";

  writePattern(draft, version, collectSections(source, scratch.path()));
  flushToDisk(draft);
  fs::rename(draft, pattern);
  return pattern;
}

}  // namespace example
