// What the configuration of QvLog decides and its writing follows.
#pragma once

#include <atomic>
#include <climits>

#include "CSimpleDebugLog.h"
#include "enumLogMsgType.h"

class PLOVIPList;

namespace plovlog {

inline constexpr int kNotConfigured = INT_MAX;

// The level mask.
inline std::atomic<int> g_log_tag = kNotConfigured;

// Null, or a list with entries.
inline std::atomic<const PLOVIPList*> g_filter_ip_list = nullptr;

// Never destroyed, so that static objects and detached threads can log at any time.
inline CSimpleDebugLog& glog() {
  static auto* device = new CSimpleDebugLog;
  return *device;
}

constexpr int maskOf(enumLogMsgType type) {
  return type >= 0 && type < 31 ? 1 << type : 0;
}

}  // namespace plovlog
