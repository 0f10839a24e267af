#pragma once
// The texts of the report: one line per document, then the summary, whose
// last characters (the highest versions before and after, "26 to 21") are
// what the front end shows.

#include <string>

#include "tool/format/VersionTally.h"

std::string documentLine(const std::string& path, const VersionTally& versions);
// What lowering would do to the document, for --check.
std::string checkLine(const std::string& path, const VersionTally& versions);
std::string errorLine(const std::string& path, const std::string& reason);
std::string summaryLine(int handled, int failed, const VersionTally& versions);
