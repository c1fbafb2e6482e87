// The section container, and the import of a pattern file. Input: a container whose header is not
// enciphered and lacks its check value and digest. A section needs no digest with flag 1, which
// lets the fuzzer reach the pattern header, the manifest and the handlers.
#include <span>

#include "aes.h"
#include "binfile_key.h"
#include "byte_order.h"
#include "cs_binfile.h"
#include "fuzz_engine.h"
#include "sha1.h"
#include "test_files.h"

namespace {

// Fills in what the input lacks, in an order that matters: the digest covers the check value, so
// that goes in first, and the header is enciphered last because the digest is taken of its plain
// form.
void seal(std::span<uint8_t> file) {
  if (file.size() < cs::kHeaderSize)
    return;
  cs::BinFileHeader::Bytes bytes;
  std::copy_n(file.begin(), bytes.size(), bytes.begin());
  const auto header = cs::BinFileHeader::decode(bytes);
  // Sizes from the input are held to the file's bounds. The product is taken in 64 bits, where
  // 65536 entries of 65536 bytes do not wrap to 0.
  const size_t headerSize = std::clamp<size_t>(header.headerSize, cs::kHeaderSize, file.size());
  const size_t tableSize = std::min<uint64_t>(uint64_t{header.sectionCount} * header.entrySize,
                                              file.size() - headerSize);

  const cs::BinFileKey key = *cs::loadBinFileKey();
  constexpr size_t kCheckValueOffset = 24;
  std::copy(key.checkValue.begin(), key.checkValue.end(), &file[kCheckValueOffset]);

  uint8_t dataLength[8];
  // The table is at the end of the file, and the data lies between it and the header. Only the
  // data's length enters the digest, not its bytes.
  primitives::storeLittle<uint64_t>(dataLength, file.size() - headerSize - tableSize);
  primitives::Sha1 sha1;
  sha1.update(&file[sizeof header.digest], headerSize - sizeof header.digest);
  sha1.update(file.last(tableSize).data(), tableSize);
  sha1.update(dataLength, sizeof dataLength);
  std::copy_n(sha1.digest().begin(), sizeof header.digest, file.begin());

  primitives::Aes::Block chain;
  // The first block of the material is the key and the second starts the chain. Only whole blocks
  // are enciphered, so a remainder of the header stays plain.
  std::copy_n(&key.cipherMaterial[chain.size()], chain.size(), chain.begin());
  primitives::Aes(key.cipherMaterial.data(), chain.size())
      .encryptCbc(chain, file.data(), file.data(), headerSize / chain.size());
}

// False if the container does not open.
bool readSections(const std::string& name) {
  CS_PATH* path = nullptr;
  REQUIRE(cs_createPathEx(nullptr, name.c_str(), CS_PATH_NATIVE, &path) == CS_OK);
  CS_BINFILE* file = nullptr;
  if (cs_openBinFileEx(nullptr, cs::PathOwner(path).get(), CS_BINFILE_READ, &file) != CS_OK)
    return false;
  const cs::BinFileOwner owner(file);

  CS_BINFILE_SECT_INFO info;
  REQUIRE(cs_getBinFileSectInfo(file, &info) == CS_OK);
  for (int section = 0; section < info.sectionCount; ++section) {
    cs_openBinFileSect(file, section);
    char piece[333];
    // A read that succeeds must deliver something, or this loop might not end.
    for (uint32_t count = 0; cs_readBinFile(file, piece, sizeof piece, &count) == CS_OK;)
      REQUIRE(count > 0 && count <= sizeof piece);
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // One folder serves all runs, and each run writes to the same name in it.
  static const test::TempDir directory;
  std::string file(data, data + size);
  // The fuzzer's own input must not be changed, so a copy is sealed.
  seal({reinterpret_cast<uint8_t*>(file.data()), size});
  if (!readSections(directory.write("nvpf01000001.ptn", file)))
    return 0;

  const fuzz::Engine engine;
  const fuzz::Resource resource = fuzz::import(directory.path());
  // An import that is refused leaves no resource, and the run ends without a classification.
  if (const fuzz::Instance instance = resource ? fuzz::newInstance(resource) : nullptr)
    fuzz::classify(fuzz::newContext(instance), "http://casino.example/", "<p>Some words.</p>");
  return 0;
}
