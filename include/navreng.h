/* libnavreng classifies a web request, a URL and optionally its page, into categories.
 *
 *   NAVR_initEng                            once for the process
 *     NAVR_createResource                   a resource holds one pattern file, read-only
 *     NAVR_manipulateResource               ... imported from a directory
 *       NAVR_createInstance                 an instance is a pattern, a converter and options
 *         NAVR_createContext                a context is the working memory of one thread
 *           NAVR_addAnalyzeInfo             \
 *           NAVR_analyzeURL                  | for each request
 *           NAVR_getResult                   |
 *           NAVR_resetContext               /
 *         NAVR_destroyContext
 *         NAVR_setInstanceResource          swaps a newer pattern in while requests run
 *       NAVR_destroyInstance
 *     NAVR_destroyResource
 *   NAVR_uninitEng
 *
 * Results. Every function returns NAVR_OK or a negative NAVR_E_ code. While the engine runs, the
 * reason for a failure is logged, and then "NAVRE ERROR: <code>". No exception leaves the library.
 *
 * Arguments. A pointer argument must not be NULL, but for one named `reserved`, which must be.
 * The `size` that goes with a record is its sizeof. The place for a new handle must hold NULL.
 *
 * Ownership. What a create call makes, the matching destroy call frees, in the order shown above.
 * The engine refuses to stop while an instance remains, and an instance to go while a context
 * remains, but nothing counts the users of a resource: the host destroys one only when no instance
 * holds it, and before it stops the engine. Records and texts are copied during the call that is
 * given them. The converter's user data must outlive the instance.
 *
 * Threads. The library starts none. NAVR_initEng and NAVR_uninitEng must not overlap any other
 * call, nor may the destruction of a handle or an import into it overlap another use of that
 * handle. A context serves one thread at a time; swaps of one instance wait for one another. All
 * else may run at once: up to 500 instances may share a resource, and up to 1,000 contexts an
 * instance.
 *
 * Callbacks. The log functions and the converter run on the thread that called the library, on
 * several threads at once, and at times under a lock of the library. The converter runs while a
 * classifier holds a part of the instance's pattern, shared. A log function may run while the
 * library holds any of these:
 *   - the table of instances, while an instance is inserted into it or removed from it;
 *   - an instance's table of contexts, when a context cannot be inserted into it or removed;
 *   - a part of an instance's pattern: shared while a classifier runs on it, or while the option
 *     values of a pattern that is being assigned are checked; exclusively while NAVR_createInstance
 *     or NAVR_setInstanceResource puts a pattern in or takes one out;
 *   - an instance's swap lock, for the whole of NAVR_setInstanceResource;
 *   - the engine's lock for writers of options, while a pattern's values are written, each
 *     announced as it is, so that the last set announced is the one in force.
 * So neither may call the library, throw, or wait for anything that a thread inside the library
 * may hold, such as a lock that the host holds across a call. Say a host holds one while it swaps
 * instance X, and takes it in its log function to keep its log in order: a swap of instance Y that
 * logs under the lock for writers of options then waits for the host's lock, X's swap waits for the
 * lock for writers, and both stop for good. The same host stops too if a request on X logs during
 * X's swap, or if it holds the lock across one create while another logs.
 */
#ifndef NAVRENG_H
#define NAVRENG_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Result codes */

enum {
  NAVR_OK = 1,

  NAVR_E_INVALID_PARAM = -1, /* Also: a directory that the process has no permission to use. */
  NAVR_E_NO_MEMORY = -3,
  NAVR_E_FILE_SYSTEM = -6,
  NAVR_E_NO_DIRECTORY = -8,
  NAVR_E_TOO_SMALL = -11,
  NAVR_E_LOCK = -13,
  NAVR_E_UNLOCK = -14,
  NAVR_E_OUT_OF_RANGE = -17,
  NAVR_E_NOT_FOUND = -22,
  NAVR_E_SIZE_MISMATCH = -23,
  NAVR_E_NOT_EMPTY = -24,
  NAVR_E_TOO_LARGE = -25,

  NAVR_E_NOT_SUPPORTED = -99,
  NAVR_E_ALREADY_EXISTS = -105,
  NAVR_E_NOT_CREATED = -106,
  NAVR_E_CREATE_FAILED = -115,

  NAVR_E_URL_TOO_LONG = -301,

  NAVR_E_PATTERN_LOAD = -407,
  NAVR_E_NO_PATTERN = -414,

  NAVR_E_LOG_DEVICE = -3801,
  NAVR_E_RESOURCE_CREATE = -3802,
  NAVR_E_RESOURCE_DESTROY = -3803,
  NAVR_E_INSTANCE_CREATE = -3804,
  NAVR_E_INSTANCE_INSERT = -3805,
  NAVR_E_INSTANCE_REMOVE = -3806,
  NAVR_E_INSTANCE_DESTROY = -3807,
  NAVR_E_RESOURCE_ASSIGN = -3808,
  NAVR_E_RESOURCE_DUPLICATE = -3809,
  NAVR_E_RESOURCE_EMPTY = -3810,
  NAVR_E_CONTEXT_CREATE = -3811,
  NAVR_E_CONTEXT_REMOVE = -3813,
  NAVR_E_CONTEXT_DESTROY = -3814,
  NAVR_E_META_INFO_RESET = -3815,
  NAVR_E_AGENT_RESET = -3816,
  NAVR_E_BUFFER_RESET = -3817,
  NAVR_E_CONTENT_FULL = -3818,
  NAVR_E_NOTHING_TO_ANALYZE = -3819,
  NAVR_E_ANALYZE_TIMEOUT = -3820,
  NAVR_E_ANALYZE_FAILED = -3821,
  NAVR_E_NO_RESULT = -3822
};

/* The engine and its log */

enum {
  NAVR_LEVEL_PATTERN_ERROR = 0, /* A pattern file cannot be read or written. */
  NAVR_LEVEL_ERROR = 1,
  NAVR_LEVEL_WARNING = 2,
  NAVR_LEVEL_PROGRESS = 3,
  NAVR_LEVEL_DETAIL = 4
};

/* Receives one record. `device` names its origin: "NAVRE" is the engine, "NAVRE_I#0" its first
 * instance, "NAVRE_I#0_C#0" that instance's first context. `text` is NUL-terminated and at most
 * 8,191 bytes long, and may quote a URL as it was given, but with "***" for the password of its
 * user information and "%XX" for its control characters; a part of such a URL (host, file name
 * extension) is quoted as "***". `unused` is 0. The result is ignored. */
typedef int (*NAVR_LOG_WRITE_FUNC)(int level, const char* function, const char* file, int line,
                                   const char* device, int unused, const char* text, int length);

/* Returns non-zero if records of this level are wanted. It is asked before any formatting. */
typedef int (*NAVR_LOG_FILTER_FUNC)(int level);

/* With either function NULL, nothing is ever logged. */
typedef struct NAVR_LOG_CALLBACK_INFO {
  NAVR_LOG_WRITE_FUNC write;
  NAVR_LOG_FILTER_FUNC filter;
  int enabled;
} NAVR_LOG_CALLBACK_INFO;

typedef struct NAVR_VERSION_INFO {
  uint32_t major;
  uint32_t minor;
  uint32_t build;
  char version[128];  /* "major.minor.build" */
  char platform[128]; /* A fixed text that hosts compare; it does not describe this build. */
} NAVR_VERSION_INFO;

/* Starts the process's one engine. NAVR_E_ALREADY_EXISTS if it is running. */
int NAVR_initEng(const NAVR_LOG_CALLBACK_INFO* log, void* reserved);

/* Stops the engine. NAVR_E_NOT_EMPTY while an instance remains. */
int NAVR_uninitEng(void);

/* Gives {1, 0, 1013, "1.0.1013", "Centos5.8 x86"}. NAVR_E_NOT_CREATED before NAVR_initEng. */
int NAVR_getEngineVersion(NAVR_VERSION_INFO* version, uint32_t size);

/* Switches the engine's own records, which include those of every NAVR_ function. An instance has
 * a switch of its own, which starts as the engine's stood when the instance was created. */
int NAVR_enableEngineLog(int enable);

/* Resources */

typedef struct NAVR_RESOURCE_HANDLE NAVR_RESOURCE_HANDLE;

typedef int NAVR_RESOURCE_TYPE;
enum { NAVR_RESOURCE_PATTERN = 1 };

typedef int NAVR_ACTION_ID;
enum {
  /* Loads the newest file nvpfEEVVVVVV.ptn of a directory (by engine version EE, then pattern
   * version VVVVVV) into an empty resource; `info` is a NAVR_PATTERN_IMPORT_INFO.
   * NAVR_E_NO_PATTERN if there is no such file with EE above 00. NAVR_E_PATTERN_LOAD if it is
   * damaged or made for a later engine, if memory runs out, or if the resource is not empty; no
   * older file is tried. A failed import changes nothing. */
  NAVR_ACTION_IMPORT_PATTERN = 200,

  /* Fills a NAVR_VERSION_INFO, all but `platform`, with the pattern's engine version, 0 and its
   * pattern version. NAVR_E_RESOURCE_EMPTY before an import. */
  NAVR_ACTION_GET_PATTERN_VERSION = 201
};

typedef struct NAVR_PATTERN_IMPORT_INFO {
  const char* patternDirectory;
  const char* workingDirectory; /* Must be writable, though nothing is written. */
  const void* languageInfo;     /* Must not be NULL, though it is not read. */
} NAVR_PATTERN_IMPORT_INFO;

int NAVR_createResource(NAVR_RESOURCE_HANDLE** handle, NAVR_RESOURCE_TYPE type);
int NAVR_destroyResource(NAVR_RESOURCE_HANDLE* handle);
int NAVR_manipulateResource(NAVR_RESOURCE_HANDLE* handle, NAVR_ACTION_ID action, void* info,
                            uint32_t* size);

/* Instances */

typedef struct NAVR_INSTANCE_HANDLE NAVR_INSTANCE_HANDLE;

/* The host's charset converter. `*outputLength` holds the room in `output` on entry and the bytes
 * written on return. Returns 0 on success.
 *
 * The targets are "UTF-16" and "UTF-32LE"; write both little-endian with no byte-order mark. ICU
 * knows every source name, whereas iconv lacks two. Substitute for invalid input rather than fail:
 * the engine converts samples that are cut in mid-character and that hold Latin-1 bytes in place
 * of HTML entities. Of 411 real pages in legacy charsets, the language of 407 was recognised with
 * a substituting converter and of 340 with a strict one. */
typedef int (*ENCODING_CONV_FUNC)(const char* sourceCharset, const char* targetCharset,
                                  const char* input, uint32_t inputLength, char* output,
                                  uint32_t* outputLength, void* userData);

typedef struct NAVR_ENCODING_CONV_INFO {
  ENCODING_CONV_FUNC convert;
  void* userData; /* Handed to every call; may be NULL. */
} NAVR_ENCODING_CONV_INFO;

typedef struct NAVR_INSTANCE_PARAM {
  NAVR_RESOURCE_HANDLE* const* resources; /* One of each type, so just one imported pattern. */
  uint32_t resourceCount;
  void* instanceLog; /* Must be NULL: NAVR_E_NOT_SUPPORTED. */
  const NAVR_ENCODING_CONV_INFO* converter;
  void* pvReserved; /* Must be NULL. */
} NAVR_INSTANCE_PARAM;

/* Every option's value is a uint32_t. An instance follows the engine-wide value until the host
 * sets its own. A pattern file may carry option values, and a call that assigns it to any instance
 * makes them the engine-wide ones when it succeeds, and only then. They are written as one set,
 * and the sets of two calls at once do not mix: one is written whole after the other. An option
 * that the pattern does not carry keeps its value, and of two values for one option the later
 * counts. Reading an option takes no lock, so a reader may see a set half written. */
typedef uint32_t NAVR_OPTION_ID;
enum {
  /* 1 to 3, at first 2. Both classifiers run in every mode. */
  NAVR_OPTION_SCAN_MODE = 0,

  /* The bytes of a page that contexts created from now on keep: 512 to 50 MiB, at first 1 MiB.
   * Outside that range, NAVR_E_TOO_SMALL or NAVR_E_TOO_LARGE. */
  NAVR_OPTION_CONTENT_BUFFER_SIZE = 1,

  /* Milliseconds, 1 to 20,000, at first 2,000. It is tested after a classifier has given no
   * answer; a running classifier is never interrupted. */
  NAVR_OPTION_ANALYZE_TIMEOUT = 2
};

/* Takes one resource, since there is one type: a call with more than one fails. A NULL among them
 * gives NAVR_E_INVALID_PARAM before any is looked at. Otherwise they are taken in their order, and
 * the first that fails gives the result: NAVR_E_NO_PATTERN if it holds no pattern,
 * NAVR_E_RESOURCE_ASSIGN if its pattern carries an option value that is out of range, and
 * NAVR_E_RESOURCE_DUPLICATE if it is neither but comes after the first. So two sound patterns give
 * NAVR_E_RESOURCE_DUPLICATE, and a sound one beside one that is empty or out of range gives the
 * other's code, in either order. NAVR_E_INSTANCE_INSERT if 500 instances exist. On success the one
 * pattern's option values take effect; a call that fails, at any step, sets no value of any pattern
 * that it was given. */
int NAVR_createInstance(NAVR_INSTANCE_HANDLE** handle, const NAVR_INSTANCE_PARAM* param,
                        uint32_t size);

/* NAVR_E_INSTANCE_DESTROY while a context remains. */
int NAVR_destroyInstance(NAVR_INSTANCE_HANDLE* handle);

/* Gives the instance another pattern. It waits for the classifiers that are running, so that on
 * success the instance is done with `*previous`. An analysis that starts during the swap may skip
 * a classifier. On failure the instance is on the pattern that it had, and on no other.
 *
 * NAVR_E_RESOURCE_DUPLICATE if that is `resource`. NAVR_E_NO_PATTERN and NAVR_E_RESOURCE_ASSIGN as
 * for NAVR_createInstance; the latter undoes the swap by assigning the old pattern anew, and the
 * refused one may have answered requests in between. A failed swap sets no option value: neither
 * the refused pattern's nor, once more, the old one's, so that values that another instance's
 * pattern gave since stay. */
int NAVR_setInstanceResource(NAVR_INSTANCE_HANDLE* handle, NAVR_RESOURCE_HANDLE* resource,
                             NAVR_RESOURCE_HANDLE** previous);

int NAVR_setInstanceOption(NAVR_INSTANCE_HANDLE* handle, NAVR_OPTION_ID id, const void* value,
                           uint32_t size);
int NAVR_getInstanceOption(NAVR_INSTANCE_HANDLE* handle, NAVR_OPTION_ID id, void* value,
                           uint32_t* size);

/* Switches the records of the instance and of all its contexts. */
int NAVR_enableInstanceLog(NAVR_INSTANCE_HANDLE* handle, int enable);

/* Contexts and requests */

typedef struct NAVR_CONTEXT_HANDLE NAVR_CONTEXT_HANDLE;

typedef int ANALYZE_INFO_ID;
enum {
  /* Once for a request, else NAVR_E_ALREADY_EXISTS. A URL above 2,318 bytes gives
   * NAVR_E_URL_TOO_LONG, with that limit in `*length`. */
  ANALYZE_INFO_ID_URL_INFO = 1,

  /* The page's HTML in any charset, in as many pieces as suit. The piece that fills the buffer is
   * cut to fit and later ones give NAVR_E_CONTENT_FULL; what was taken can still be analysed. */
  ANALYZE_INFO_ID_PAGE_CONTENT_INFO = 2
};

typedef int NAVR_RESULT_ID;
enum { NAVR_RESULT_ANALYZE = 0 /* The record is a NAVR_RESULT_INFO. */ };

enum {
  NAVR_MAX_CATEGORIES = 4,
  NAVR_CATEGORY_UNRATED = 90,
  NAVR_CATEGORY_NONE = 255,
  NAVR_SCORE_UNRATED = 71,
  NAVR_RESULT_CODE_ALL_SKIPPED = 1
};

/* A request that cannot be classified has one category, NAVR_CATEGORY_UNRATED, with the score
 * NAVR_SCORE_UNRATED and the confidence level 0. */
typedef struct NAVR_RESULT_INFO {
  /* NAVR_RESULT_CODE_ALL_SKIPPED is set when neither classifier took the request on. Only a rated
   * result clears it: it survives NAVR_resetContext and later unrated results. */
  uint32_t resultCode;
  uint32_t categoryCount;                  /* 1 to NAVR_MAX_CATEGORIES */
  uint8_t categories[NAVR_MAX_CATEGORIES]; /* Rows of aCategoryTable, then NAVR_CATEGORY_NONE. */
  uint32_t score;           /* 81 no threat, 71 unrated, 65 suspicious, 49 dangerous */
  uint32_t confidenceLevel; /* 1 low to 3 high; 0 if unrated. */
} NAVR_RESULT_INFO;

/* NAVR_E_CONTEXT_CREATE if the instance has 1,000 contexts. */
int NAVR_createContext(NAVR_INSTANCE_HANDLE* owner, NAVR_CONTEXT_HANDLE** handle);
int NAVR_destroyContext(NAVR_CONTEXT_HANDLE* handle);

/* `*length` holds the bytes offered on entry and the bytes taken on success. Offering none is a
 * success that changes nothing. */
int NAVR_addAnalyzeInfo(NAVR_CONTEXT_HANDLE* handle, ANALYZE_INFO_ID id, const void* data,
                        uint32_t* length);

/* Classifies the page, if there is one, and failing that the URL's host name. A request that
 * cannot be classified, such as a malformed URL, is a success with the unrated result.
 * NAVR_E_NOTHING_TO_ANALYZE with neither URL nor page; NAVR_E_ANALYZE_TIMEOUT when time is up. */
int NAVR_analyzeURL(NAVR_CONTEXT_HANDLE* handle, void* reserved);

/* Before an analysis, and after a reset, the result is the unrated one. */
int NAVR_getResult(NAVR_CONTEXT_HANDLE* handle, NAVR_RESULT_ID id, void* record, uint32_t* size);

/* Readies the context for the next request. */
int NAVR_resetContext(NAVR_CONTEXT_HANDLE* handle);

/* Categories */

enum { NAVR_CATEGORY_COUNT = 100 };

typedef struct NAVR_CATEGORY_ENTRY {
  const char* group;       /* "Lifestyle" */
  const char* description; /* "Sports" */
} NAVR_CATEGORY_ENTRY;

/* Indexed by category code. */
extern const NAVR_CATEGORY_ENTRY aCategoryTable[NAVR_CATEGORY_COUNT];

#ifdef __cplusplus
}
#endif

#endif /* NAVRENG_H */
