/* libnavreng: classifies URLs and pages. */
#ifndef NAVRENG_H
#define NAVRENG_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* The host's charset converter. `*outputLength` holds the room in `output` on entry and the bytes
 * written on return. Returns 0 on success. */
typedef int (*ENCODING_CONV_FUNC)(const char* sourceCharset, const char* targetCharset,
                                  const char* input, uint32_t inputLength, char* output,
                                  uint32_t* outputLength, void* userData);

#ifdef __cplusplus
}
#endif

#endif /* NAVRENG_H */
