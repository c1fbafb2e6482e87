// File-system calls that report their failures to the CS_ log.
#pragma once

#include <cstdint>
#include <cstdio>
#include <ctime>

#include "cs_log.h"

extern "C" {

int CS_FIO_openFP(const char* path, const char* mode, FILE** file);
int CS_FIO_closeFP(FILE* file);

// Gives the size, or CS_TEXT_E_FAILED. The stream is left at its end unless `keepPosition` is 1.
int64_t CS_FIO_getSizeByFP(FILE* file, int keepPosition);

// The caller frees `*data`, which is not terminated, and is null for an empty file.
int CS_FIO_readFileToMem(const char* path, char** data, uint32_t* size);

// Appends when the low byte of `append` is not 0, else replaces the file.
int CS_FIO_mem2File(const void* data, uint32_t length, const char* path, int append);

// Both give 1 for a file of any kind, else 0.
int CS_FIO_isFileExist(const char* path);
int CS_FIO_isDirExist(const char* path);

int CS_FIO_touch(const char* path);
int CS_FIO_makeDir(const char* path, uint32_t mode);

// Any of the three times may be null.
int CS_FIO_getTimeByName(const char* path, time_t* changed, time_t* modified, time_t* accessed);

// What follows the last slash.
const char* CS_FIO_getFileFromPath(const char* path);

int CS_FIO_appendSlash(char* path, int size);

// The absolute path of something that exists; that of a directory ends in a slash. Neither
// function changes the working directory.
int CS_FIO_genFullPathDir(const char* path, char* fullPath, int size);
int CS_FIO_genFullPathFile(const char* path, char* fullPath, int size);

}  // extern "C"
