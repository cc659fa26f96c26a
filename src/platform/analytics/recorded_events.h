#pragma once
// Reading the event store back: the recorded events oldest first, and the lines that
// `twinplay events` prints, one event per line:
//   2024-05-31T12:07:09.123Z level_complete level_number=3 gameplay_time=41.25
// Texts are quoted with JSON escapes, and so are names outside [A-Za-z0-9_.:-], so a
// recorded text can never pass for another event or parameter. Doubles always show a
// fraction or an exponent (90.0), integers never do.
#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

#include "platform/analytics/analytics_parameter.h"

namespace tp {

struct RecordedEvent {
  long long id = 0;
  std::string recordedAt;
  std::string name;
  AnalyticsParameters parameters;
};

struct RecordedEvents {
  std::vector<RecordedEvent> events;
  std::string error;  // empty when the store was read (or there is none yet)
};

// Every event of the store file at `storePath`, oldest first. A missing file is an
// empty list; the file is opened read-only and never created.
RecordedEvents readRecordedEvents(const std::filesystem::path& storePath);

std::string formatRecordedEvent(const RecordedEvent& event);

// Prints the events of the store in `dataDir`, one per line, newest last. Returns the
// exit code: 0, or 1 (with an error logged) when the store can't be read.
int printRecordedEvents(const std::filesystem::path& dataDir, std::ostream& out);

}  // namespace tp
