#pragma once
// A page's text as the full-text search sees it, in one place for every path
// that searches: the page is tokenized as loaded lines, and each text run (as
// the tokenizer reports it: trimmed, character references decoded) is folded:
// lower-cased with the Windows-1251 tables, line breaks dropped, runs of blanks
// made one. PageMatcher tests runs one by one; ManualText keeps them all; the
// hit context reads them again with their case kept.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/html/html_tokenizer.h"

namespace folio {

// Appends the run folded to out. With keepCase the bytes keep their case but
// every other decision (which bytes are dropped) is the same, so the two
// spellings of a run have the same length and line up byte for byte.
void FoldTextRun(std::string_view run, std::string& out, bool keepCase = false);

// Tokenizes the page as the search loads it: every line end (CR LF, LF or CR)
// becomes one line break, and the parser's OnText sees each text run. joined is
// a buffer kept by the caller for reuse. An empty page is not tokenized.
void TokenizePage(TLegHtmlParser& parser, std::string_view page, std::string& joined);

// The page's folded text: every non-empty folded run followed by '\n' (a byte
// no folded run holds, so a text without line breaks never matches across two
// runs). Holds a tokenizer: one per thread.
class PageTextFolder {
 public:
  PageTextFolder();
  PageTextFolder(const PageTextFolder&) = delete;
  PageTextFolder& operator=(const PageTextFolder&) = delete;

  // Appends the page's folded text to out.
  void Append(std::string_view page, std::string& out, bool keepCase = false);
  // Appends it with the case kept, and the places in out where a line end was
  // dropped (ascending, a place once per byte dropped) to breaks.
  void AppendNotingBreaks(std::string_view page, std::string& out, std::vector<std::size_t>& breaks);

 private:
  TLegHtmlParser parser_;
  std::string joined_;
  std::string* out_ = nullptr;
  bool keepCase_ = false;
  std::vector<std::size_t>* breaks_ = nullptr;
};

// The words around the first place a page holds a text, as the search finds it.
struct HitContext {
  std::string before;  // up to the words asked for, with an "…" mark when cut
  std::string found;   // the found text as the page spells it (case kept, a
                       // blank where it wraps to the next line of the page)
  std::string after;
};

// The context of the first occurrence of text (as typed) on the page, with up
// to `words` words on each side (runs of the page joined by a blank, and a
// blank where a line of the page's source ends inside a run, which the search
// itself ignores); nothing when the page does not hold the text.
std::optional<HitContext> FindHitContext(std::string_view page, std::string_view text, int words = 6);

// "before[found]after" on one line: the form folio-search prints.
std::string MarkedContext(const HitContext& context);

// "before<b>found</b>after" as rich text for a label: markup characters are
// escaped, but a character reference the page's text still holds (a name
// outside the entity table, as "&rsquo;") is left for the label to show as its
// character rather than as the reference's letters.
std::string ContextRichText(const HitContext& context);

}  // namespace folio
