#pragma once
// Lines of a text file as the manual's files write them: CR LF, LF and a lone CR
// each end a line. A last line without a line end counts; a line end at the very
// end of the text does not start another (empty) line.

#include <cstddef>
#include <string_view>
#include <vector>

namespace folio {

// The line starting at `pos`, without its line end; `pos` moves past the line end
// (to the end of the text for a last line without one).
std::string_view NextLine(std::string_view text, std::size_t& pos);

// Every line of the text, in order, viewing into it.
std::vector<std::string_view> SplitLines(std::string_view text);

}  // namespace folio
