/*
 * Turns findings into their printed one-line UTF-8 form, puts them in order with repeats dropped,
 * and counts them by severity for the closing summary. SortFindings is meant to run before
 * printing, so that equal findings at one place lie next to each other.
 */
#include "check/check_findings.h"

#include <algorithm>
#include <tuple>

#include "core/base/cp1251.h"

namespace folio {
namespace {

std::string ShownFile(std::string_view file) {
  std::string shown(file);
  // A stored name may use either separator, but the printed one uses only '/': "pages\a.htm"
  // becomes "pages/a.htm".
  std::replace(shown.begin(), shown.end(), '\\', '/');
  return Cp1251ToUtf8(shown);
}

// Line breaks of a message become single blanks, so a finding stays one line.
std::string OneLine(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  bool lastBlank = false;
  for (const char c : text) {
    if (c == '\r' || c == '\n') {
      // A run of line breaks gives one blank, and it gives none at the start or right after a
      // blank: "a \r\nb" and "a\r\n\r\nb" both become "a b".
      if (!lastBlank && !out.empty()) out += ' ';
      lastBlank = true;
      continue;
    }
    out += c;
    lastBlank = c == ' ';
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return Cp1251ToUtf8(out);
}

std::string Counted(std::size_t count, std::string_view noun) {
  // 1 gives "1 error"; 0 and 2 give "0 errors" and "2 errors".
  return std::to_string(count) + " " + std::string(noun) + (count == 1 ? "" : "s");
}

}  // namespace

std::string FormatFinding(const Finding& finding) {
  return ShownFile(finding.file) + ":" + std::to_string(finding.line) + ": " +
         (finding.severity == FindingSeverity::Error ? "error" : "warning") + ": " + OneLine(finding.text);
}

void SortFindings(std::vector<Finding>& findings) {
  std::stable_sort(findings.begin(), findings.end(), [](const Finding& a, const Finding& b) {
    return std::tie(a.file, a.line) < std::tie(b.file, b.line);
  });
  // After sorting, a repeat stands in the group of its place.
  std::vector<Finding> kept;
  kept.reserve(findings.size());
  // group is the index in kept where the current file-and-line place starts. A finding is compared
  // only with those kept since then, so equal texts at two different places both stay.
  std::size_t group = 0;
  for (Finding& finding : findings) {
    if (!kept.empty() && (kept.back().file != finding.file || kept.back().line != finding.line))
      group = kept.size();
    const auto from = kept.begin() + static_cast<std::ptrdiff_t>(group);
    if (std::find(from, kept.end(), finding) == kept.end()) kept.push_back(std::move(finding));
  }
  findings = std::move(kept);
}

std::size_t CountFindings(const std::vector<Finding>& findings, FindingSeverity severity) {
  return static_cast<std::size_t>(std::count_if(
      findings.begin(), findings.end(), [severity](const Finding& f) { return f.severity == severity; }));
}

std::string FindingsSummary(const std::vector<Finding>& findings) {
  return Counted(CountFindings(findings, FindingSeverity::Error), "error") + ", " +
         Counted(CountFindings(findings, FindingSeverity::Warning), "warning");
}

}  // namespace folio
