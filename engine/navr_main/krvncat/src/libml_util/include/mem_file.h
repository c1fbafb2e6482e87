// A read-only file over bytes of the caller, who keeps them alive. The functions follow their stdio
// namesakes, and a misuse leaves the position where it was.
#pragma once

#include <cstdint>

struct _tagMEM_FILE {
  const char* data;
  uint32_t size;
  uint32_t position;
};
using MEM_FILE = _tagMEM_FILE;

enum MEM_FILE_RESULT : int { MEM_FILE_OK = 0, MEM_FILE_E_FAILED = -1 };

extern "C" {

MEM_FILE* mfopen(const void* data, uint32_t size);
int mfclose(MEM_FILE* file);

char* mfgets(char* buffer, int size, MEM_FILE* file);

// Reads whole items only.
uint32_t mfread(void* destination, uint32_t itemSize, uint32_t count, MEM_FILE* file);

long mftell(const MEM_FILE* file);

// 1 as soon as the position is at the end, else 0; MEM_FILE_E_FAILED for a bad file.
int mfeof(const MEM_FILE* file);

// Refuses a position outside the bytes.
int mfseek(MEM_FILE* file, long offset, int whence);

}  // extern "C"
