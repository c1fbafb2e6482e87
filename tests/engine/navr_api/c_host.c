/* c_host PATTERN_DIR URL: a host in C that knows only navreng.h and the shared library. */

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "navreng.h"

static void check(int result) {
  if (result != NAVR_OK) {
    printf("error %d\n", result);
    exit(EXIT_FAILURE);
  }
}

static int convertNothing(const char* sourceCharset, const char* targetCharset, const char* input,
                          uint32_t inputLength, char* output, uint32_t* outputLength,
                          void* userData) {
  (void)sourceCharset, (void)targetCharset, (void)input, (void)inputLength;
  (void)output, (void)outputLength, (void)userData;
  return -1;
}

static void classify(NAVR_INSTANCE_HANDLE* instance, const char* url) {
  NAVR_CONTEXT_HANDLE* context = NULL;
  NAVR_RESULT_INFO result;
  uint32_t length = strlen(url);
  uint32_t size = sizeof result;

  check(NAVR_createContext(instance, &context));
  check(NAVR_addAnalyzeInfo(context, ANALYZE_INFO_ID_URL_INFO, url, &length));
  check(NAVR_analyzeURL(context, NULL));
  check(NAVR_getResult(context, NAVR_RESULT_ANALYZE, &result, &size));
  printf("%s %u\n", aCategoryTable[result.categories[0]].description, result.score);
  check(NAVR_resetContext(context));
  check(NAVR_destroyContext(context));
}

int main(int argc, char** argv) {
  const NAVR_LOG_CALLBACK_INFO log = {NULL, NULL, 1};
  const NAVR_ENCODING_CONV_INFO converter = {convertNothing, NULL};
  NAVR_RESOURCE_HANDLE* resource = NULL;
  NAVR_INSTANCE_HANDLE* instance = NULL;
  const NAVR_INSTANCE_PARAM param = {&resource, 1, NULL, &converter, NULL};
  NAVR_PATTERN_IMPORT_INFO import = {NULL, NULL, ""};
  uint32_t size = sizeof import;
  if (argc != 3)
    return EXIT_FAILURE;
  import.patternDirectory = import.workingDirectory = argv[1];

  check(NAVR_initEng(&log, NULL));
  check(NAVR_createResource(&resource, NAVR_RESOURCE_PATTERN));
  check(NAVR_manipulateResource(resource, NAVR_ACTION_IMPORT_PATTERN, &import, &size));
  check(NAVR_createInstance(&instance, &param, sizeof param));
  classify(instance, argv[2]);
  check(NAVR_destroyInstance(instance));
  check(NAVR_destroyResource(resource));
  check(NAVR_uninitEng());
  return EXIT_SUCCESS;
}
