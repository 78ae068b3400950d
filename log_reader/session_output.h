// The reader's output: the session as a table or as JSON lines, and its summary. Texts from the
// log (link events, marks, satellite names) may hold anything: control characters are shown as
// "\xNN" in the table, so that a log cannot drive the terminal, and JSON gets valid UTF-8.
#pragma once

#include <string>

#include "log_reader/log_session.h"
#include "log_reader/session_summary.h"

namespace orv {

// "    0.350962  >  CONNECT               FIELDS", without a line break.
std::string TableRow(const SessionRow& row);
// {"line":3,"time":0.350962,"dir":">","frame":"CONNECT","code":1,"fields":""}
std::string JsonRow(const SessionRow& row);

// The summary as text lines, each ending in a line break.
std::string SummaryText(const SessionSummary& summary);
// The summary as one JSON object, without a line break.
std::string SummaryJson(const SessionSummary& summary);

// `text` with its control characters as "\xNN".
std::string Printable(const std::string& text);
// `text` as a JSON string with its quotes; bytes that are not UTF-8 become U+FFFD.
std::string JsonString(const std::string& text);

}  // namespace orv
