/*
 * Builds a path record from native, UTF-8 or wide text. Wide text is converted to UTF-8 and the
 * other two are copied as they are. Native text with bytes beyond ASCII gets a second, display
 * form by way of wide characters in the environment's locale. The getters only choose between the
 * stored forms.
 */
#include "cs_path.h"

#include <locale.h>

#include <algorithm>
#include <cstdlib>
#include <cwchar>
#include <string_view>

#include "c_locale.h"
#include "cs_utf8.h"
#include "path_text.h"
#include "pool_object.h"

struct _tagCS_PATH : cs::PoolObject {
  cs::PoolArray<char> osPath;
  cs::PoolArray<char> displayPath;  // NULL when it would be the same text.
};

namespace {

int assign(cs::PoolArray<char>& form, CS_POOL* pool,
           std::initializer_list<std::string_view> pieces) {
  // One byte for the terminator: "[", "ab" and "]" need 5.
  uint32_t size = 1;
  for (const std::string_view piece : pieces)
    size += piece.size();
  form = cs::allocateArray<char>(pool, size);
  return form && cs::copyOut(pieces, form.get(), &size) ? CS_OK : CS_E_NO_MEMORY;
}

int assignWide(cs::PoolArray<char>& form, CS_POOL* pool, const wchar_t* text) {
  const auto count = static_cast<uint32_t>(std::wcslen(text));
  uint32_t length = 0;
  // The first pass only counts; the second, over the same text, then has exactly the room it
  // needs.
  if (!cs_convWCharToUtf8(text, count, nullptr, 0, &length))
    return CS_E_NOT_CONVERTIBLE;
  form = cs::allocateArray<char>(pool, uint64_t{length} + 1);
  if (!form)
    return CS_E_NO_MEMORY;
  cs_convWCharToUtf8(text, count, form.get(), length + 1, nullptr);
  return CS_OK;
}

// Converts in the environment's locale, which only this thread enters, and only for this call.
bool widen(const char* text, wchar_t* wide, size_t capacity) {
  const char* const name = std::getenv("LC_CTYPE");
  const primitives::Owner<std::remove_pointer_t<locale_t>, freelocale> locale(
      newlocale(LC_CTYPE_MASK, name ? name : "", nullptr));

  // The thread's earlier locale must be back before `locale` is freed on return.
  const locale_t previous = uselocale(locale ? locale.get() : primitives::cLocale());
  mbstate_t state = {};
  const size_t count = std::mbsrtowcs(wide, &text, capacity, &state);
  uselocale(previous);
  // An invalid sequence gives the largest size_t, and a count equal to `capacity` means no
  // terminator was written, so one comparison refuses both.
  return count < capacity;
}

int assignNativeDisplayPath(CS_PATH& path) {
  const std::string_view text = path.osPath.get();
  // ASCII reads the same in UTF-8, so `displayPath` stays empty and cs_getPath falls back to
  // `osPath`.
  if (std::ranges::all_of(text, [](uint8_t byte) { return byte < 0x80; }))
    return CS_OK;

  // Scratch space comes from the heap, since a pool would keep it until cleared. A wide character
  // takes at least one byte of the text, so this is room enough.
  const auto wide = cs::allocateArray<wchar_t>(nullptr, text.size() + 1);
  if (!wide)
    return CS_E_NO_MEMORY;
  if (widen(path.osPath.get(), wide.get(), text.size() + 1)) {
    // Wide text that UTF-8 conversion refuses falls through to the brackets; success and lack of
    // memory are final.
    if (const int rc = assignWide(path.displayPath, path.pool, wide.get());
        rc != CS_E_NOT_CONVERTIBLE)
      return rc;
  }
  return assign(path.displayPath, path.pool, {"[", text, "]"});
}

}  // namespace

int cs_createPathEx(CS_POOL* pool, const void* text, int textType, CS_PATH** path) {
  if (!path)
    return CS_E_FAILED;
  *path = nullptr;
  if (!text || textType < CS_PATH_NATIVE || textType > CS_PATH_WIDE)
    return CS_E_FAILED;

  auto created = cs::create<CS_PATH>(pool);
  if (!created)
    return CS_E_NO_MEMORY;
  int rc = textType == CS_PATH_WIDE
               ? assignWide(created->osPath, pool, static_cast<const wchar_t*>(text))
               : assign(created->osPath, pool, {static_cast<const char*>(text)});
  if (rc == CS_OK && textType == CS_PATH_NATIVE)
    rc = assignNativeDisplayPath(*created);
  if (rc == CS_OK)
    *path = created.release();
  return rc;
}

int cs_destroyPath(CS_PATH** path) {
  return cs::destroy(path);
}

const char* cs_getOSPath(const CS_PATH* path) {
  return path ? path->osPath.get() : nullptr;
}

const char* cs_getPath(const CS_PATH* path) {
  return path && path->displayPath ? path->displayPath.get() : cs_getOSPath(path);
}
