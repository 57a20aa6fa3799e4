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

// Finds the line ends of a text front to back with memchr. The next LF found is
// kept until the lines pass it, and a CR is looked for only before it, so every
// byte is looked at a bounded number of times: a text whose lines end in CR
// alone is not searched to its end for an LF at every line.
class LineEnds {
 public:
  explicit LineEnds(std::string_view text) : text_(text) {}

  // The first CR or LF at or after from (the text's size when none); from is
  // below the text's size and never goes back between calls.
  std::size_t From(std::size_t from);

 private:
  std::string_view text_;
  bool found_ = false;  // lf_ holds a place looked up
  std::size_t lf_ = 0;  // the first LF at or after the last `from`, or the end
};

}  // namespace folio
