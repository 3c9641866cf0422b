#pragma once

#include <filesystem>
#include <ostream>

namespace KorbaltFoundation {

// `looline --data-dir DIR --dump-analytics`: prints every recorded analytics
// line of DIR/analytics.jsonl, one JSON object per line. A line that is not
// a JSON object (a crash mid-write) is reported with its number and skipped.
// No file means nothing was recorded: prints nothing and succeeds. Returns
// the process exit status: 0, or 1 when the file exists but cannot be read.
int DumpAnalytics(const std::filesystem::path& dataDir, std::ostream& out);

}  // namespace KorbaltFoundation
