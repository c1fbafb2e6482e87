#include "navr_pattern.h"

#include <algorithm>
#include <bit>
#include <memory>
#include <new>
#include <utility>

#include "cs_binfile.h"
#include "navr_log.h"

struct _tagNAVR_PTN_FILE {
  int mode;
  NAVR_PTN_HEADER header;
  CS_BINFILE* container;  // Closed by hand, because how that goes is part of a result.
  const NAVR_LOG_DEVICE* log;
};

// Logs a fault of the call or of the whole file, and has the value `result`.
#define REFUSE(log, result, ...) NAVR_FAIL_AT(log, NAVR_LEVEL_PATTERN_ERROR, result, __VA_ARGS__)

namespace {

struct SectionRecord {
  uint32_t size;
  NAVR_PTN_FILE_SECTION_INFO info;
};

// Both records are read and written as they lie in memory.
static_assert(std::endian::native == std::endian::little);
static_assert(sizeof(NAVR_PTN_HEADER) == 24 && sizeof(SectionRecord) == 16);

constexpr uint32_t kHeaderSize = sizeof(NAVR_PTN_HEADER);
constexpr uint32_t kSizeFieldSize = sizeof(SectionRecord::size);
constexpr uint32_t kHeaderSection = 0;
constexpr NAVR_PTN_HEADER kDefaultHeader = {
    NAVR_PTN_SIGNATURE, NAVR_PTN_ENGINE_VERSION, 0, 0, 1, 0};

int loadHeader(NAVR_PTN_FILE& file) {
  NAVR_STEP_OF("navr_openPtnFile");
  uint32_t count = 0;
  if (const int rc = cs_readBinFile(file.container, &file.header, kHeaderSize, &count); rc != CS_OK)
    return NAVR_FAIL(file.log, NAVR_PTN_E_READ, "Load header failed, error code = %d.", rc);
  if (count < kHeaderSize)
    return NAVR_FAIL(file.log, NAVR_PTN_E_BAD_HEADER,
                     "Incorrect header size %d, should be larger than or equal to %u.", count,
                     kHeaderSize);
  if (file.header.signature != NAVR_PTN_SIGNATURE)
    return NAVR_FAIL(file.log, NAVR_PTN_E_BAD_HEADER,
                     "Invalid signature in header, current = %u, expected = %u",
                     file.header.signature, NAVR_PTN_SIGNATURE);
  return NAVR_PTN_OK;
}

int startSection(const char* caller, NAVR_PTN_FILE& file, uint32_t flags, uint32_t* section) {
  NAVR_STEP_OF(caller);
  if (const int rc = cs_newBinFileSect(file.container, flags, section); rc != CS_OK)
    return REFUSE(file.log, NAVR_PTN_E_NEW_SECTION, "Can't create new section, error code = %d",
                  rc);
  return NAVR_PTN_OK;
}

// The versions come later, so the header is written again on closing.
int reserveHeader(NAVR_PTN_FILE& file) {
  NAVR_STEP_OF("navr_openPtnFile");
  if (const int rc = startSection("navr_openPtnFile", file, 0, nullptr); rc != NAVR_PTN_OK)
    return NAVR_FAIL(file.log, rc, "Failed create header section, error code = %d", rc);
  if (cs_writeBinFile(file.container, &file.header, kHeaderSize, nullptr) != CS_OK) {
    NAVR_ERROR(file.log, "Failed to dump header to section #0.");
    return NAVR_FAIL(file.log, NAVR_PTN_E_WRITE, "Failed preserve header space, error code = %d",
                     NAVR_PTN_E_WRITE);
  }
  return NAVR_PTN_OK;
}

int rewriteHeader(NAVR_PTN_FILE& file) {
  NAVR_STEP_OF("navr_closePtnFile");
  if (file.header.toVersion == 0)
    return REFUSE(
        file.log, NAVR_PTN_E_NO_VERSION,
        "Close pattern file failed, no header is filled before closing, the pattern is not valid.");
  if (const int rc = cs_openBinFileSect(file.container, kHeaderSection); rc != CS_OK)
    return NAVR_FAIL(file.log, NAVR_PTN_E_CLOSE,
                     "Failed to open header section #0 to update, error code = %d", rc);
  if (const int rc = cs_writeBinFile(file.container, &file.header, kHeaderSize, nullptr);
      rc != CS_OK)
    return NAVR_FAIL(file.log, NAVR_PTN_E_CLOSE,
                     "Failed to update header section #0, error code = %d", rc);
  return NAVR_PTN_OK;
}

// Makes the handle of an open container, which it leaves open on failure.
int createHandle(CS_BINFILE* container, int mode, const NAVR_LOG_DEVICE* log,
                 NAVR_PTN_FILE** file) {
  NAVR_STEP_OF("navr_openPtnFile");
  std::unique_ptr<NAVR_PTN_FILE> created(new (std::nothrow)
                                             NAVR_PTN_FILE{mode, kDefaultHeader, container, log});
  if (!created)
    return REFUSE(log, NAVR_PTN_E_NO_MEMORY, "Cannot malloc for internal data structure.");
  const int rc = mode == NAVR_PTN_MODE_READ ? loadHeader(*created) : reserveHeader(*created);
  if (rc == NAVR_PTN_OK)
    *file = created.release();
  return rc;
}

int skipExtraBytes(NAVR_PTN_FILE& file, uint32_t section, uint32_t left) {
  NAVR_STEP_OF("navr_seekToPtnSection");
  NAVR_DETAIL(file.log, "Remaining %d extra bytes of header in section #%u after read, skip it",
              left, section);
  char piece[256];
  for (uint32_t count = 0; left != 0; left -= count) {
    if (const int rc =
            cs_readBinFile(file.container, piece, std::min<uint32_t>(left, sizeof piece), &count);
        rc != CS_OK)
      return NAVR_FAIL(
          file.log, NAVR_PTN_E_SEEK,
          "Can't read data from section #%u while skipping extra header bytes, error code = %d.",
          section, rc);
  }
  return NAVR_PTN_OK;
}

// A shorter record fills `info` as far as it goes; what a longer one adds is skipped.
int readSectionRecord(NAVR_PTN_FILE& file, uint32_t section, NAVR_PTN_FILE_SECTION_INFO& info) {
  NAVR_STEP_OF("navr_seekToPtnSection");
  info = {};
  uint32_t size = 0;
  uint32_t count = 0;
  if (const int rc = cs_readBinFile(file.container, &size, kSizeFieldSize, &count); rc != CS_OK)
    return NAVR_FAIL(file.log, NAVR_PTN_E_SEEK,
                     "Can't get header size for section #%u, error code = %d", section, rc);
  if (count < kSizeFieldSize || size < kSizeFieldSize)
    return NAVR_FAIL(file.log, NAVR_PTN_E_BAD_SECTION, "Invalid section #%u, size less than %u",
                     section, kSizeFieldSize);
  NAVR_DETAIL(file.log, "Header size of section #%u = %u", section, size);

  const uint32_t infoSize = std::min<uint32_t>(size - kSizeFieldSize, sizeof info);
  if (infoSize == 0)
    return NAVR_PTN_OK;
  if (const int rc = cs_readBinFile(file.container, &info, infoSize, &count); rc != CS_OK)
    return NAVR_FAIL(file.log, NAVR_PTN_E_SEEK,
                     "Can't get section info for section #%u, error code = %d", section, rc);
  if (count < infoSize)
    return NAVR_FAIL(file.log, NAVR_PTN_E_SEEK,
                     "Failed to read data from section header of section #%u.", section);

  return size > sizeof(SectionRecord) ? skipExtraBytes(file, section, size - sizeof(SectionRecord))
                                      : NAVR_PTN_OK;
}

}  // namespace

int navr_openPtnFile(NAVR_PTN_FILE** file, const char* path, int mode, const NAVR_LOG_DEVICE* log) {
  if (!file || !path)
    return REFUSE(log, NAVR_PTN_E_INVALID_PARAM, "Invalid parameters");
  if (*file)
    return REFUSE(log, NAVR_PTN_E_HANDLE, "The pattern handle is still in use.");
  if (mode != NAVR_PTN_MODE_READ && mode != NAVR_PTN_MODE_WRITE)
    return REFUSE(log, NAVR_PTN_E_INVALID_PARAM, "Invalid open mode(%u)", mode);

  CS_PATH* nativePath = nullptr;
  if (const int rc = cs_createPathEx(nullptr, path, CS_PATH_NATIVE, &nativePath); rc != CS_OK)
    return REFUSE(log, NAVR_PTN_E_PATH, "Cannot create file path buffer, error code = %d.", rc);
  const cs::PathOwner pathOwner(nativePath);

  CS_BINFILE* container = nullptr;
  const uint32_t flags = mode == NAVR_PTN_MODE_READ ? CS_BINFILE_READ : CS_BINFILE_WRITE;
  const int opened = cs_openBinFileEx(nullptr, nativePath, flags, &container);
  if (opened == CS_E_CHECKSUM)
    return REFUSE(log, NAVR_PTN_E_CHECKSUM, "Cannot open file, checksum error.");
  if (opened != CS_OK)
    return REFUSE(log, NAVR_PTN_E_CONTAINER, "Cannot open file, error code = %d.", opened);

  const int result = createHandle(container, mode, log, file);
  if (result != NAVR_PTN_OK) {
    if (const int rc = cs_closeBinFile(&container); rc != CS_OK)
      NAVR_ERROR(log, "Failed to close binfile on error cleanup, error code = %d", rc);
  }
  return result;
}

int navr_closePtnFile(NAVR_PTN_FILE** file) {
  if (!file)
    return NAVR_PTN_E_INVALID_PARAM;
  const std::unique_ptr<NAVR_PTN_FILE> closing(std::exchange(*file, nullptr));
  if (!closing)
    return NAVR_PTN_OK;

  const int result = closing->mode == NAVR_PTN_MODE_WRITE ? rewriteHeader(*closing) : NAVR_PTN_OK;
  if (const int rc = cs_closeBinFile(&closing->container); rc != CS_OK)
    return NAVR_FAIL(closing->log, NAVR_PTN_E_CLOSE, "Failed to close binfile, error code = %d",
                     rc);
  return result;
}

int navr_getPtnHeader(const NAVR_PTN_FILE* file, NAVR_PTN_HEADER* header) {
  if (!file)
    return NAVR_PTN_E_HANDLE;
  if (!header)
    return REFUSE(file->log, NAVR_PTN_E_INVALID_PARAM, "Invalid parameters");
  if (file->mode == NAVR_PTN_MODE_WRITE)
    return NAVR_FAIL(file->log, NAVR_PTN_E_WRONG_MODE, "Can't get header in write mode");

  *header = file->header;
  return NAVR_PTN_OK;
}

int navr_getPtnSectionCount(const NAVR_PTN_FILE* file, uint32_t* count) {
  if (!file)
    return NAVR_PTN_E_HANDLE;
  if (!count)
    return REFUSE(file->log, NAVR_PTN_E_INVALID_PARAM, "Invalid parameters");
  if (file->mode == NAVR_PTN_MODE_WRITE)
    return NAVR_FAIL(file->log, NAVR_PTN_E_WRONG_MODE, "Can't get section count in write mode");

  CS_BINFILE_SECT_INFO info;
  if (cs_getBinFileSectInfo(file->container, &info) != CS_OK)
    return NAVR_FAIL(file->log, NAVR_PTN_E_CONTAINER, "Failed to get section count");
  *count = info.sectionCount;
  return NAVR_PTN_OK;
}

int navr_seekToPtnSection(NAVR_PTN_FILE* file, uint32_t section, NAVR_PTN_FILE_SECTION_INFO* info) {
  if (!file)
    return NAVR_PTN_E_HANDLE;
  if (!info)
    return REFUSE(file->log, NAVR_PTN_E_INVALID_PARAM, "Invalid parameters");
  if (section == kHeaderSection)
    return REFUSE(file->log, NAVR_PTN_E_BAD_SECTION, "Can't seek to section #0.");

  if (const int rc = cs_openBinFileSect(file->container, section); rc != CS_OK)
    return rc == CS_E_CHECKSUM ? NAVR_PTN_E_CHECKSUM : NAVR_PTN_E_SEEK;
  return readSectionRecord(*file, section, *info);
}

int navr_readPtnSection(NAVR_PTN_FILE* file, void* buffer, uint32_t length, uint32_t* count) {
  if (!file)
    return NAVR_PTN_E_HANDLE;
  if (!buffer || length == 0 || !count)
    return REFUSE(file->log, NAVR_PTN_E_INVALID_PARAM, "Invalid parameters");

  const int rc = cs_readBinFile(file->container, buffer, length, count);
  if (rc == CS_E_END)
    return NAVR_PTN_E_END_OF_SECTION;
  if (rc != CS_OK)
    return NAVR_FAIL(file->log, NAVR_PTN_E_READ, "read data failed, error code = %d", rc);
  return NAVR_PTN_OK;
}

int navr_setPtnVersionInfo(NAVR_PTN_FILE* file, const NAVR_PTN_VERSION_INFO* versions) {
  if (!file)
    return NAVR_PTN_E_HANDLE;
  if (!versions)
    return REFUSE(file->log, NAVR_PTN_E_INVALID_PARAM, "Invalid parameters");
  if (versions->toVersion == 0)
    return REFUSE(file->log, NAVR_PTN_E_INVALID_PARAM, "Invalid version specified in parameter.");
  if (file->mode == NAVR_PTN_MODE_READ)
    return NAVR_FAIL(file->log, NAVR_PTN_E_WRONG_MODE, "Can't set pattern version in read mode.");

  file->header.engineVersion = versions->engineVersion;
  file->header.fromVersion = versions->fromVersion;
  file->header.toVersion = versions->toVersion;
  return NAVR_PTN_OK;
}

int navr_newPtnSection(NAVR_PTN_FILE* file, uint32_t* section,
                       const NAVR_PTN_FILE_SECTION_INFO* info) {
  if (!file)
    return NAVR_PTN_E_HANDLE;
  if (!section || !info)
    return REFUSE(file->log, NAVR_PTN_E_INVALID_PARAM, "Invalid parameters");

  if (const int rc =
          startSection(__func__, *file, CS_SECT_COMPRESSED | CS_SECT_ENCIPHERED, section);
      rc != NAVR_PTN_OK)
    return rc;
  const SectionRecord record = {sizeof record, *info};
  if (const int rc = cs_writeBinFile(file->container, &record, sizeof record, nullptr); rc != CS_OK)
    return NAVR_FAIL(file->log, NAVR_PTN_E_NEW_SECTION,
                     "Can't set section header section #%u, error code = %d", *section, rc);
  return NAVR_PTN_OK;
}

int navr_writePtnSection(NAVR_PTN_FILE* file, const void* data, uint32_t length, uint32_t* count) {
  if (!file)
    return NAVR_PTN_E_HANDLE;
  if (!data || length == 0 || !count)
    return REFUSE(file->log, NAVR_PTN_E_INVALID_PARAM, "Invalid parameters");

  if (const int rc = cs_writeBinFile(file->container, data, length, count); rc != CS_OK)
    return NAVR_FAIL(file->log, NAVR_PTN_E_WRITE, "write data failed, error code = %d", rc);
  return NAVR_PTN_OK;
}
