#include "PLOVIPList.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "IPNode.h"
#include "QvLog.h"
#include "QvSocketHelper.h"
#include "ascii.h"
#include "c_text.h"
#include "owners.h"
#include "socket_text.h"

using primitives::copyText;
using primitives::hasText;
using primitives::orEmpty;

namespace {

// A longer line of a file is read, and counted, as several.
constexpr int kLineSize = 512;
constexpr int kItemSize = 1024;
constexpr int kEntrySize = 2048;

std::string withoutComment(const char* line) {
  char buf[kEntrySize];
  const std::string_view text = QvSocketHelper::trim(line, buf, sizeof buf);
  return std::string(ascii::trim(text.substr(0, text.find_first_of(";#")), sockwerk::kBlanks));
}

}  // namespace

class PLOVIPListImpl {
 public:
  // False, with errno set, when the file cannot be read to its end.
  bool addFile(const char* path) {
    const primitives::FileOwner file(std::fopen(path, "re"));
    if (!file)
      return false;

    char line[kLineSize];
    for (int lineNumber = 1; std::fgets(line, sizeof line, file.get()); ++lineNumber) {
      const char* text = ascii::trimLeft(line, sockwerk::kBlanks).data();
      if (*text != '#')
        AddLine(text, path, lineNumber);
    }
    return !std::ferror(file.get());
  }

  void AddLine(const char* text, const char* path, int lineNumber) {
    if (!hasText(text))
      return;

    QV_LOG_DBG("line: %s", text);
    IPNode node;
    node.lineNumber = lineNumber;
    node.text = withoutComment(text);
    QV_LOG_DBG("line without comments: %s", node.text.c_str());
    if (node.text.empty())
      return;
    if (!node.parse()) {
      QV_LOG_INF("Invalid address at line [%d] in [%s]", lineNumber, path);
      return;
    }

    char description[kEntrySize];
    QV_LOG_DBG("Node %s", FormatNodeString(node, description, sizeof description));
    nodes.push_back(std::move(node));
  }

  const IPNode* find(const QvSocketAddress& address) const {
    const auto found = std::find_if(nodes.begin(), nodes.end(),
                                    [&](const IPNode& node) { return IPCompare(address, node); });
    return found == nodes.end() ? nullptr : &*found;
  }

  std::vector<IPNode> nodes;
};

PLOVIPList::PLOVIPList() : m_impl(std::make_unique<PLOVIPListImpl>()) {}

PLOVIPList::PLOVIPList(const char* path) : PLOVIPList() {
  Read(path);
}

PLOVIPList::PLOVIPList(const PLOVIPList& other)
    : m_impl(std::make_unique<PLOVIPListImpl>(*other.m_impl)) {}

PLOVIPList& PLOVIPList::operator=(const PLOVIPList& other) {
  if (this != &other)
    *m_impl = *other.m_impl;
  return *this;
}

PLOVIPList::~PLOVIPList() = default;

int PLOVIPList::Read(const char* path) {
  if (!hasText(path)) {
    QV_LOG_INF("ERROR: No filename specified in call to read IP list");
    return -1;
  }

  QV_LOG_DBG("PLOVIPListImpl::Read %s", path);
  PLOVIPListImpl fresh;
  if (!fresh.addFile(path)) {
    const int error = errno;
    QV_LOG_INF("ERROR: Failed to open IP list file [%s] with [%d:%s]", path, error,
               std::strerror(error));
    return -1;
  }
  *m_impl = std::move(fresh);
  return 0;
}

void PLOVIPList::AddLine(const char* text) {
  m_impl->AddLine(text, "", 0);
}

void PLOVIPList::AddMultiItems(char* text) {
  const char* lastSemicolon = std::strrchr(orEmpty(text), ';');
  while (text) {
    const char* separator = lastSemicolon && text <= lastSemicolon ? ";" : ",";
    const char* item = strsep(&text, separator);
    char buf[kItemSize];
    AddLine(QvSocketHelper::trim(item, buf, sizeof buf));
  }
}

void PLOVIPList::Clear() {
  m_impl->nodes.clear();
}

int PLOVIPList::GetNodeCount() const {
  return static_cast<int>(m_impl->nodes.size());
}

int PLOVIPList::Lookup(const QvSocketAddress& address) const {
  return Lookup(address, nullptr, 0);
}

int PLOVIPList::Lookup(const QvSocketAddress& address, char* out, int outSize) const {
  if (m_impl->nodes.empty())
    return 0;

  const IPNode* node = m_impl->find(address);
  if (out)
    copyText(node ? node->text.c_str() : "", out, outSize);
  return node ? 1 : 0;
}

int PLOVIPList::Lookup(const char* address, char* out, int outSize) const {
  const QvSocketAddress parsed(address, 0, true);
  return parsed.isInited() ? Lookup(parsed, out, outSize) : 0;
}
