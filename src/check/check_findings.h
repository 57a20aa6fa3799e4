#pragma once
// Findings of the manual checker (folio-check): what is wrong in a manual folder,
// where it stands and how it is printed.
//
// A finding is printed as one UTF-8 line, "FILE:LINE: error: TEXT" (or
// "warning:"), FILE relative to the manual's folder with '/' between folders
// and LINE 0 where no line applies, so editors and build tools jump to it.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace folio {

enum class FindingSeverity { Error, Warning };

struct Finding {
  std::string file;  // Windows-1251, relative to the manual's folder ('\' or '/')
  std::size_t line = 0;
  FindingSeverity severity = FindingSeverity::Error;
  std::string text;  // Windows-1251; line breaks are shown as blanks

  bool operator==(const Finding&) const = default;
};

// The finding's line as printed (UTF-8, without a line end).
std::string FormatFinding(const Finding& finding);

// Orders findings by file, then line (keeping the order of equal places) and
// drops repeats of the same finding at the same place.
void SortFindings(std::vector<Finding>& findings);

std::size_t CountFindings(const std::vector<Finding>& findings, FindingSeverity severity);

// "N errors, M warnings" (with "1 error", "1 warning").
std::string FindingsSummary(const std::vector<Finding>& findings);

}  // namespace folio
