#pragma once
// The search index "file.ind": one page per line, the page's file name, "#:#"
// and the page's title (the rest of the line, unchanged). A line without "#:#"
// is a file name with an empty title; an empty line names no page.
//
// The file comes from a manual, so it is outside input: any bytes parse.

#include <string>
#include <string_view>
#include <vector>

namespace folio {

inline constexpr std::string_view kSearchIndexName = "file.ind";
inline constexpr std::string_view kSearchIndexSeparator = "#:#";

struct SearchIndexLine {
  std::string file;
  std::string title;
};

// Splits the file into lines as a line list loads a file: a line ends at CR LF,
// a lone LF or a lone CR; a last line without a line end counts, and a line end
// at the very end adds no empty line.
std::vector<std::string> SplitIndexLines(std::string_view bytes);

// Splits one line at its first "#:#" into file name and title.
SearchIndexLine ParseIndexLine(std::string_view line);

// The file name of a line (before its first "#:#"; the whole line without one),
// viewing into it.
std::string_view IndexLineFile(std::string_view line);

// The title of a line (after its first "#:#"; empty without one), viewing into it.
std::string_view IndexLineTitle(std::string_view line);

}  // namespace folio
