/*
 * Writes one line of text per request, which holds the engine's verdict followed by the scores
 * that the matching classifier gives when asked directly. AnswerWriter owns one engine context
 * and, for both classifiers, a pattern and a context. Its two public methods each write the
 * engine's part first, then call their classifier and end the line with writeItems. writeAnswers
 * feeds it the pages, the URLs and then generated hostile pages, and counts only over the first
 * two.
 */
#include "answers.h"

#include <limits>
#include <span>

#include "ascii.h"
#include "domcat.h"
#include "hostile_pages.h"
#include "icu_converter.h"
#include "krvncat.h"

namespace bench {
namespace {

using example::check;
using primitives::HandleOwner;

// Plays the file for a classifier's loader. The reader is a view that shrinks from the front by
// what was copied: with 10 bytes left and 4 asked for each time, the calls return 4, 4, 2 and then
// 0.
int readFromText(void* buffer, int length, void* reader) {
  auto& rest = *static_cast<std::string_view*>(reader);
  const size_t count = rest.copy(static_cast<char*>(buffer), length);
  rest.remove_prefix(count);
  return static_cast<int>(count);
}

// The view is taken by value because reading uses it up. The text behind it need only last for
// this call, so a temporary string from readSection will do.
template <class Handle>
Handle* load(int (*loader)(Handle**, CS_FILESET_READ_FUNC, void*), std::string_view section) {
  Handle* pattern = nullptr;
  check(loader(&pattern, readFromText, &section), NAVR_OK, "load a classifier's pattern");
  return pattern;
}

// Parameters and arguments are separate packs, so that a nullptr can convert to the pointer type
// that the creator declares. A single pack would be deduced in two ways and not compile.
template <class Handle, class... Parameters, class... Arguments>
Handle* create(int (*creator)(Handle**, Parameters...), Arguments... arguments) {
  Handle* context = nullptr;
  check(creator(&context, arguments...), NAVR_OK, "create a classifier's context");
  return context;
}

// The NAVR_ functions give no scores, so each request also goes straight to its classifier.
class AnswerWriter {
 public:
  AnswerWriter(const Workload& workload, const Instance& instance, std::ostream& out)
      : m_out(out),
        m_context(createContext(instance)),
        m_pagePattern(load(krvncat_loadPtn, workload.readSection("krvncat"))),
        m_pageContext(create(krvncat_createContext, example::convertWithIcu, nullptr)),
        m_hostPattern(load(domcat_loadPtn, workload.readSection("domcat"))),
        m_hostContext(create(domcat_createContext)) {
    // With this many digits a double reads back as the same value, so equal text means equal
    // scores.
    m_out.precision(std::numeric_limits<double>::max_digits10);
  }

  KRVNCAT_RESULT writePage(const Request& request) {
    const KRVNCAT_PAGE_INFO page = {request.url.c_str(), 0, request.page.data(),
                                    static_cast<uint32_t>(request.page.size())};
    KRVNCAT_RESULT found = {};
    // Streaming a null character pointer is undefined, so both start as text in case the
    // classifier leaves them alone.
    found.language = found.encoding = "";
    writeResult(request);
    // The code is written and not checked, which makes a failure part of the recorded answer. The
    // operands of << are evaluated from left to right, so found is filled before its language is
    // read.
    m_out << '\t' << krvncat_classifyPage(m_pageContext.get(), m_pagePattern.get(), &page, &found)
          << ' ' << found.language << ' ' << found.encoding;
    writeItems(std::span(found.items, found.count));
    return found;
  }

  DOMCAT_RESULT writeUrl(const Request& request) {
    std::string_view rest = request.url;
    rest.remove_prefix(rest.find("//") + 2);
    const std::string_view name = ascii::takeUntil(rest, '/');
    const SIZED_STR host = {name.data(), static_cast<uint32_t>(name.size())};
    DOMCAT_RESULT found = {};
    writeResult(request);
    m_out << '\t' << domcat_classifyDomain(m_hostContext.get(), m_hostPattern.get(), &host, &found);
    writeItems(std::span(found.items, found.count));
    return found;
  }

 private:
  void writeResult(const Request& request) {
    const NAVR_RESULT_INFO result = classify(m_context, request);
    m_out << request.url << ' ' << request.language << '\t';
    for (const int category : std::span(result.categories, result.categoryCount))
      m_out << category << ' ';
    m_out << result.score << ' ' << result.confidenceLevel;
  }

  template <class Item>
  void writeItems(std::span<Item> items) {
    // The unary plus promotes the category to int, so that one kept in a character type prints as
    // a number.
    for (const Item& item : items)
      m_out << '\t' << +item.category << ' ' << item.score << ' ' << item.confidence;
    m_out << '\n';
  }

  std::ostream& m_out;
  Context m_context;
  // Members are destroyed in reverse order, so each classifier's context goes before the pattern
  // declared ahead of it.
  HandleOwner<KRVNCAT_PATTERN, krvncat_releasePtn> m_pagePattern;
  HandleOwner<KRVNCAT_CONTEXT, krvncat_destroyContext> m_pageContext;
  HandleOwner<DOMCAT_PATTERN, domcat_releasePtn> m_hostPattern;
  HandleOwner<DOMCAT_CONTEXT, domcat_destroyContext> m_hostContext;
};

}  // namespace

AnswerCounts writeAnswers(const Workload& workload, const Instance& instance, size_t hostileSize,
                          std::ostream& out) {
  AnswerWriter writer(workload, instance, out);
  AnswerCounts counts;
  for (const Request& request : workload.pages) {
    const KRVNCAT_RESULT found = writer.writePage(request);
    // The classifier's name for the language has to equal the name of the page's directory
    // exactly.
    counts.pagesInOwnLanguage += request.language == found.language;
    counts.pagesRated += found.count > 0;
  }
  for (const Request& request : workload.urls)
    counts.urlsRated += writer.writeUrl(request).count > 0;
  // The opening's name stands where other lines have the language, which tells apart the lines
  // that share a kind and thus a URL.
  for (const test::PageOpening& opening : test::kPageOpenings) {
    for (const test::HostilePage& kind : test::kHostilePages) {
      writer.writePage({std::string("http://hostile.example/") + kind.name,
                        test::hostilePage(opening, kind, hostileSize), opening.name});
    }
  }
  return counts;
}

}  // namespace bench
