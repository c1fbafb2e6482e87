#pragma once

// The types of log record. Bit `type` of the level mask enables each.
enum enumLogMsgType : int { kLogErr, kLogInf, kLogTrans, kLogDbg, kLogMore };

// "ERR", "INF", "TRANS", "DBG" or "MOR"; empty for any other value.
const char* get_log_level_str(enumLogMsgType type);
