// The model file: a header, the data section, and the MD5 digest of both.

#include <array>
#include <cstring>

#include "byte_order.h"
#include "cs_fio.h"
#include "cs_hash.h"
#include "cs_korvan.h"
#include "cs_result.h"
#include "korvan_index.h"
#include "mem_file.h"

using korvan::kLogModule;

namespace {

using Header = std::array<char, 64>;
using Digest = std::array<uint8_t, 16>;

constexpr size_t kNameOffset = 4;
constexpr size_t kNumbersOffset = 36;
constexpr std::array kNumbers = {
    &CS_KORVAN_MODEL::classifierType,
    &CS_KORVAN_MODEL::segmentationType,
    &CS_KORVAN_MODEL::segmentationMinimum,
    &CS_KORVAN_MODEL::segmentationMaximum,
    &CS_KORVAN_MODEL::categoryCount,
    &CS_KORVAN_MODEL::featureCount,
    &CS_KORVAN_MODEL::dataSize,
};

void decodeHeader(const Header& header, CS_KORVAN_MODEL& model) {
  model.reserved = primitives::loadLittle<uint32_t>(header.data());
  std::memcpy(model.name, &header[kNameOffset], sizeof model.name);
  for (size_t i = 0; i < kNumbers.size(); ++i)
    model.*kNumbers[i] = primitives::loadLittle<int32_t>(&header[kNumbersOffset + i * 4]);
}

Header encodeHeader(const CS_KORVAN_MODEL& model) {
  Header header;
  primitives::storeLittle<uint32_t>(header.data(), model.reserved);
  std::memcpy(&header[kNameOffset], model.name, sizeof model.name);
  for (size_t i = 0; i < kNumbers.size(); ++i)
    primitives::storeLittle<int32_t>(&header[kNumbersOffset + i * 4], model.*kNumbers[i]);
  return header;
}

int computeDigest(const char* caller, const Header& header, const CS_KORVAN_MODEL& model,
                  Digest& digest) {
  CS_HASH* hash = nullptr;
  if (cs_initHashEx(nullptr, CS_HASH_MD5, &hash) != CS_OK)
    return CS_FAIL_AS(caller, "Failed to initialize MD5 context");
  const cs::HashOwner owner(hash);

  if (cs_updateHash(hash, header.data(), header.size()) != CS_OK)
    return CS_FAIL_AS(caller, "Failed to update header information to MD5 context");
  if (cs_updateHash(hash, model.data, model.dataSize) != CS_OK)
    return CS_FAIL_AS(caller, "Failed to update model information to MD5 context");
  const uint8_t* bytes = nullptr;
  if (cs_getHash(hash, &bytes, nullptr, nullptr) != CS_OK)
    return CS_FAIL_AS(caller, "Failed to generate MD5 digest");
  std::memcpy(digest.data(), bytes, digest.size());
  return CS_KORVAN_OK;
}

// The two places that a model is read from, each with its own words for a failure.

struct FileSource {
  static constexpr char kCaller[] = "CS_KORVAN_loadPattern";

  FILE* file;
  const char* path;

  // A stream need not know its length; the read will tell.
  static bool mayHold(uint32_t) { return true; }
  bool read(void* out, uint32_t size) const { return fread(out, 1, size, file) == size; }

  int failHeader() const {
    return CS_FAIL_AS(kCaller, "Failed to read header from pattern file [%s]", path);
  }
  int failData() const {
    return CS_FAIL_AS(kCaller, "Failed to read model from pattern file [%s]", path);
  }
  int failDigest() const {
    return CS_FAIL_AS(kCaller, "Failed to read checksum from pattern file [%s]", path);
  }
  int failMismatch() const {
    return CS_FAIL_AS(kCaller, "Invalid checksum for pattern file [%s]", path);
  }
};

struct MemorySource {
  static constexpr char kCaller[] = "CS_KORVAN_loadPatternFromMem";

  MEM_FILE* file;

  bool mayHold(uint32_t size) const { return size <= file->size - file->position; }
  bool read(void* out, uint32_t size) const { return mfread(out, 1, size, file) == size; }

  static int failHeader() { return CS_FAIL_AS(kCaller, "Failed to read header from memory"); }
  static int failData() { return CS_FAIL_AS(kCaller, "Failed to read model from pattern memory"); }
  static int failDigest() { return CS_FAIL_AS(kCaller, "Failed to read checksum from memory"); }
  static int failMismatch() { return CS_FAIL_AS(kCaller, "Invalid checksum for memory"); }
};

template <class Source>
int readModel(const Source& source, CS_KORVAN_MODEL& model) {
  Header header;
  if (!source.read(header.data(), header.size()))
    return source.failHeader();
  decodeHeader(header, model);

  if (model.dataSize < 0 || !source.mayHold(model.dataSize))
    return source.failData();
  model.data = static_cast<char*>(malloc(model.dataSize));
  if (!model.data)
    return CS_FAIL_AS(Source::kCaller, "Failed to allocate memory for model buffer");
  if (!source.read(model.data, model.dataSize))
    return source.failData();

  Digest computed, stored;
  if (const int rc = computeDigest(Source::kCaller, header, model, computed); rc != CS_KORVAN_OK)
    return rc;
  if (!source.read(stored.data(), stored.size()))
    return source.failDigest();
  if (stored != computed)
    return source.failMismatch();

  if (!korvan::buildIndex(model))
    return CS_FAIL_AS(Source::kCaller, "Failed to map model index");
  return CS_KORVAN_OK;
}

// Flushes, so that a full disk shows in the step that meets it.
bool writeBytes(FILE* file, const void* bytes, size_t size) {
  return fwrite(bytes, 1, size, file) == size && fflush(file) == 0;
}

}  // namespace

int CS_KORVAN_loadPattern(CS_KORVAN_MODEL* model, const char* path) {
  if (!model || !path)
    return CS_FAIL("Invalid parameter");
  *model = {};

  FILE* file = nullptr;
  if (CS_FIO_openFP(path, "rb", &file) != CS_TEXT_OK)
    return CS_FAIL("Failed to open pattern file [%s]", path);
  const primitives::FileOwner owner(file);
  return korvan::emptyOnFailure(*model, readModel(FileSource{file, path}, *model));
}

int CS_KORVAN_loadPatternFromMem(CS_KORVAN_MODEL* model, const char* image, uint32_t size) {
  if (!model || !image || size == 0)
    return CS_FAIL("Invalid parameter");
  *model = {};

  const primitives::Owner<MEM_FILE, mfclose> file(mfopen(image, size));
  if (!file)
    return CS_FAIL("Failed to open pattern file from memory");
  return korvan::emptyOnFailure(*model, readModel(MemorySource{file.get()}, *model));
}

int CS_KORVAN_dumpPattern(const CS_KORVAN_MODEL* model, const char* path) {
  if (!model || !model->data || !path)
    return CS_FAIL("Invalid parameter");

  FILE* file = nullptr;
  if (CS_FIO_openFP(path, "wb", &file) != CS_TEXT_OK)
    return CS_FAIL("Failed to open pattern file [%s]", path);
  primitives::FileOwner owner(file);

  const Header header = encodeHeader(*model);
  if (!writeBytes(file, header.data(), header.size()))
    return CS_FAIL("Failed to write header to pattern file [%s]", path);
  if (!writeBytes(file, model->data, model->dataSize))
    return CS_FAIL("Failed to write model to pattern file [%s]", path);

  Digest digest;
  if (const int rc = computeDigest(__func__, header, *model, digest); rc != CS_KORVAN_OK)
    return rc;
  if (!writeBytes(file, digest.data(), digest.size()) ||
      CS_FIO_closeFP(owner.release()) != CS_TEXT_OK)
    return CS_FAIL("Failed to write checksum to pattern file [%s]", path);
  return CS_KORVAN_OK;
}
