// The packed file set. Input: a byte for the size of the pieces that are delivered, then the set.
#include "cs_fileset.h"
#include "fuzz_input.h"
#include "test_fileset.h"

namespace {

// Compares two ways to a member's content: the view that findMember gives, and reads in pieces of
// 7 bytes. A member of 20 bytes should arrive as 7, 7 and 6.
void checkReadGivesWhatIsMapped(CS_FILESET* set, std::string_view name) {
  const std::optional<std::string_view> mapped = cs::findMember(set, name);
  if (!mapped)
    return;

  std::string read;
  char piece[7];
  for (uint32_t count = 0; cs_fileset_read(set, piece, sizeof piece, &count) == CS_FILESET_OK;)
    read.append(piece, count);
  REQUIRE(read == *mapped);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Input input(data, size);
  // From 1 to 4081 bytes, and never 0.
  const size_t pieceSize = 1 + 16 * input.take<uint8_t>();
  test::BlobReader reader(std::string(input.rest()), pieceSize);
  CS_FILESET* set = nullptr;
  if (cs_fileset_loadCallback(&set, test::BlobReader::read, &reader) != CS_FILESET_OK)
    return 0;
  const cs::FileSetOwner owner(set);

  // The names are gathered before any member is read, so that the reads cannot disturb the walk
  // through the set.
  std::vector<std::string> names;
  for (CS_FILESET_HEADER header; cs_fileset_nextFile(set, &header) == CS_FILESET_OK;)
    names.emplace_back(header.name, std::min<size_t>(header.nameLength, sizeof header.name));
  REQUIRE(static_cast<int>(names.size()) == cs_fileset_getFileCount(set));
  for (const std::string& name : names)
    checkReadGivesWhatIsMapped(set, name);
  return 0;
}
