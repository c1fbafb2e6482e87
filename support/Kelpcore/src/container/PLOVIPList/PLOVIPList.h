#pragma once

#include <memory>

#include "QvSocketAddress.h"

class PLOVIPListImpl;

// A list of hosts, address ranges and networks; docs/formats.md has the grammar. Names are resolved
// once, as they are added. A faulty entry is logged and skipped. One thread fills a list, and any
// number may then look addresses up in it.
class PLOVIPList {
 public:
  PLOVIPList();
  explicit PLOVIPList(const char* path);
  PLOVIPList(const PLOVIPList& other);
  PLOVIPList& operator=(const PLOVIPList& other);
  ~PLOVIPList();

  // Replaces the entries by those of a file and returns 0, or keeps them and returns -1.
  int Read(const char* path);

  void AddLine(const char* text);

  // Adds items separated by ';' and, after the last of those, by ','. The separators in `text` are
  // overwritten.
  void AddMultiItems(char* text);

  void Clear();
  int GetNodeCount() const;

  // 1 when an entry matches, else 0. `out` receives the text of the first that does, or "". It is
  // left alone when the list is empty or the address is no IP literal.
  int Lookup(const QvSocketAddress& address) const;
  int Lookup(const QvSocketAddress& address, char* out, int outSize) const;
  int Lookup(const char* address, char* out, int outSize) const;

 private:
  std::unique_ptr<PLOVIPListImpl> m_impl;
};
