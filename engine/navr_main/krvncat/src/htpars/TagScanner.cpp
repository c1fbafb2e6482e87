/*
 * Takes over after a "<" and moves the caller's reader behind the comment, skipped element or tag
 * that begins there. The tag's name is read first, as it selects what happens to the rest:
 * skipping to a closing tag, reading META attributes, or a general pass over the attributes.
 * Values travel as ranges of the page's own units and are folded into buffers only where they are
 * kept. Links go to the state along with their kind, while BASE and the original-URL tag change
 * the URLs held there.
 */
#include "TagScanner.h"

#include "htpars_content.h"
#include "htpars_lists.h"

namespace htpars {

namespace {

constexpr size_t kValueSize = 4096;
// Differs from all the CS_HTPARS_META_ values, so it can mean that no kind is known yet.
constexpr int kNoMetaKind = 0;

// Stores the folded forms of as many characters as fit, terminated. References are not decoded.
const char* foldInto(std::span<char> buffer, CharReader value) {
  size_t size = 0;
  while (const UnicodeChar* c = value.next()) {
    // Keeps a byte for the terminator and never stores part of a character: with 2 of 4 bytes
    // used, a character of 2 bytes no longer fits, and the text ends there. The buffer must have
    // at least one byte.
    if (size + c->foldedSize >= buffer.size())
      break;
    size += c->text().copy(&buffer[size], c->foldedSize);
  }
  buffer[size] = '\0';
  return buffer.data();
}

// For an element that holds no text of the page: its closing tag, without the "<".
std::string_view endOfSkippedElement(TagAction action) {
  switch (action) {
    case TagAction::kScript:
      return "/script>";
    case TagAction::kStyle:
      return "/style>";
    case TagAction::kObject:
      return "/object>";
    case TagAction::kApplet:
      return "/applet>";
    default:
      return {};
  }
}

int kindOfSource(TagAction action) {
  if (action == TagAction::kFrame)
    return CS_HTPARS_LINK_FRAME;
  return action == TagAction::kIframe ? CS_HTPARS_LINK_IFRAME : CS_HTPARS_LINK_SRC;
}

// What a META tag has said so far.
struct MetaAttributes {
  // Only the first bytes are set, which is enough to make the four strings empty.
  MetaAttributes() { name[0] = content[0] = language[0] = scratch[0] = '\0'; }

  // The entry points into this object and is valid only as long as it. For the LANG kind the
  // language takes the place of CONTENT, which is then not reported.
  CS_HTPARS_META entry() const {
    return {kind, name, kind == CS_HTPARS_META_LANG ? language : content,
            kind == CS_HTPARS_META_SCHEME ? scratch : nullptr};
  }

  int kind = kNoMetaKind;
  char name[256];
  char content[kValueSize];
  char language[32];
  char scratch[256];  // The SCHEME, or the value of an attribute of one letter.
};

}  // namespace

bool TagScanner::scan() {
  // Must come before the name is read: taken as a tag, a comment would end at the first ">" inside
  // it.
  if (m_reader.accept("!--")) {
    skipComment();
    return false;
  }
  const HtmlTag* tag = readTagName();
  const TagAction action = tag ? tag->action : TagAction::kNone;
  // If no BASE has set the base URL by the end of HEAD, it comes from the page URL. This matters
  // when the caller gave none and a tag in the page supplied it.
  if (m_isClosing && action == TagAction::kHead && !*m_state.baseUrl && *m_state.pageUrl)
    deriveBaseUrl(m_state);

  // A stray closing tag such as "</script>" must not start a skip, which would swallow the page up
  // to the next one.
  const TagAction opened = m_isClosing ? TagAction::kNone : action;
  // The skip starts right behind the name, so the element's own attributes, such as the SRC of a
  // SCRIPT, are not looked at.
  if (const std::string_view closingTag = endOfSkippedElement(opened); !closingTag.empty()) {
    skipElement(closingTag);
    return false;
  }
  if (opened == TagAction::kMeta)
    scanMeta();
  else if (opened == TagAction::kLink)
    m_reader.skipPast('>');
  else
    scanAttributes(action);
  return tag && tag->breaksWord;
}

// Only slashes may come before the name.
const HtmlTag* TagScanner::readTagName() {
  while (m_reader.accept("/"))
    m_isClosing = true;
  // Only tests for a letter; it is put back so that readName gets the whole name. "<!doctype
  // html>" has none here, and its words are then read as attributes without a value.
  if (!m_reader.nextOf(CharClass::kLetter))
    return nullptr;
  m_reader.putBack();
  Name name;
  readName(name);
  return findTag(name);
}

// The name is terminated too.
std::string_view TagScanner::readName(Name& name) {
  CharReader reader = m_reader;
  size_t length = 0;
  while (const UnicodeChar* c = reader.next()) {
    if (c->charClass != CharClass::kLetter && c->charClass != CharClass::kDigit) {
      reader.putBack();
      break;
    }
    // What exceeds the buffer is dropped but still read, so the reader ends up behind the whole
    // name.
    if (length < sizeof name - 1)
      name[length++] = c->ascii();
  }
  m_reader = reader;
  name[length] = '\0';
  return {name, length};
}

// After an attribute's name: the units of its value, if it has one.
std::optional<CharReader> TagScanner::readValue() {
  m_reader.skipSpaces();
  if (!m_reader.accept("="))
    return std::nullopt;
  m_reader.skipSpaces();

  const uint32_t* start = m_reader.position();
  const UnicodeChar* c = m_reader.next();
  if (c && (c->ascii() == '"' || c->ascii() == '\'')) {
    start = m_reader.position();
    if (!m_reader.skipPast(c->ascii()))
      return std::nullopt;
    // Leaves out the closing quote, which skipPast has read.
    return CharReader(start, m_reader.position() - 1);
  }
  for (; c; c = m_reader.next()) {
    // The end mark is put back, because scanAttributes and scanMeta must still see the ">" to stop
    // there. For the same reason "href=>" has an empty value.
    if (c->charClass == CharClass::kSpace || c->ascii() == '>') {
      m_reader.putBack();
      return CharReader(start, m_reader.position());
    }
  }
  return std::nullopt;
}

void TagScanner::readValueInto(std::span<char> buffer) {
  if (const std::optional<CharReader> value = readValue())
    foldInto(buffer, *value);
}

void TagScanner::skipComment() {
  // A failed accept reads nothing, so each dash is tried in turn: in "--->" the first dash fails
  // and the second one closes the comment.
  while (m_reader.skipPast('-') && !m_reader.accept("->") && !m_reader.accept("-!>")) {
  }
}

void TagScanner::skipElement(std::string_view closingTag) {
  while (m_reader.skipPast('<') && !m_reader.accept(closingTag)) {
  }
}

void TagScanner::scanAttributes(TagAction action) {
  for (const UnicodeChar* c; (c = m_reader.next()) && c->ascii() != '>';) {
    if (c->charClass != CharClass::kLetter)
      continue;
    m_reader.putBack();
    Name buffer;
    const std::string_view name = readName(buffer);
    const std::optional<CharReader> value = readValue();
    if (!value)
      continue;
    // ALT text is scanned in either mode; the two link attributes count only when links are
    // listed.
    if (name == "alt")
      _doRecursiveScan(m_state, *value);
    else if (name == "href" && m_links == Links::kList)
      takeHref(action, *value);
    else if (name == "src" && m_links == Links::kList)
      takeLink(kindOfSource(action), *value);
  }
}

void TagScanner::takeHref(TagAction action, CharReader value) {
  if (action == TagAction::kBase) {
    char url[kValueSize];
    setBaseUrl(m_state, foldInto(url, value));
  } else if (action == TagAction::kOriginalUrl) {
    // A page URL from the caller, or from an earlier such tag, is kept.
    if (*m_state.pageUrl == '\0')
      foldInto(m_state.pageUrl, value);
  } else {
    const bool isAnchor = action == TagAction::kAnchor && !m_isClosing;
    takeLink(isAnchor ? CS_HTPARS_LINK_ANCHOR : CS_HTPARS_LINK_HREF, value);
  }
}

void TagScanner::takeLink(int kind, CharReader value) {
  char link[kValueSize];
  _processUrl(m_state, kind, foldInto(link, value));
}

// An unknown attribute is read letter by letter, and the first letter that begins no known one
// costs the tag its entry. So a tag with CHARSET or PROPERTY has none, and models rely on that.
void TagScanner::scanMeta() {
  MetaAttributes meta;
  for (;;) {
    if (m_reader.accept("content")) {
      readValueInto(meta.content);
    } else if (m_reader.accept("http-equiv")) {
      meta.kind = CS_HTPARS_META_HTTP_EQUIV;
      readValueInto(meta.name);
    } else if (m_reader.accept("lang")) {
      // LANG sets the kind only if nothing else has, and a later NAME, HTTP-EQUIV or SCHEME
      // replaces it.
      if (meta.kind == kNoMetaKind)
        meta.kind = CS_HTPARS_META_LANG;
      readValueInto(meta.language);
    } else if (m_reader.accept("name")) {
      // NAME does not displace SCHEME, so the scheme is reported in whichever order the two come.
      if (meta.kind != CS_HTPARS_META_SCHEME)
        meta.kind = CS_HTPARS_META_NAME;
      readValueInto(meta.name);
    } else if (m_reader.accept("scheme")) {
      meta.kind = CS_HTPARS_META_SCHEME;
      readValueInto(meta.scratch);
    } else if (m_reader.accept(">")) {
      if (meta.kind != kNoMetaKind)
        _addMetaToBuf(m_state, meta.entry());
      return;
    } else if (m_reader.nextOf("chlns")) {
      if (CharReader(m_reader).accept("="))
        readValueInto(meta.scratch);
    } else if (!m_reader.nextOf(CharClass::kSpace) && !m_reader.accept("/")) {
      // The end of the page comes here too, so the loop always ends, and without an entry.
      m_reader.skipPast('>');
      return;
    }
  }
}

}  // namespace htpars
