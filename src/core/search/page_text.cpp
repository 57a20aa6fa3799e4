#include "core/search/page_text.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include "core/base/cp1251.h"
#include "core/base/text_lines.h"
#include "core/html/html_entities.h"

namespace folio {
namespace {

// The code page's lower case of every byte, at hand.
const std::array<char, 256>& LowerTable() {
  static const std::array<char, 256> table = [] {
    std::array<char, 256> lower{};
    for (int b = 0; b < 256; ++b) lower[static_cast<std::size_t>(b)] = LowerCp1251(static_cast<char>(b));
    return lower;
  }();
  return table;
}

// Whether the page reads as the tokenizer joins loaded lines already: every
// line end CR LF, and the last line ended by one.
bool IsJoinedAsLines(std::string_view page) {
  if (!page.ends_with("\r\n")) return false;
  LineEnds ends(page);
  for (std::size_t i = 0; i < page.size();) {
    const std::size_t end = ends.From(i);
    if (end == page.size()) return true;
    if (page[end] != '\r' || end + 1 == page.size() || page[end + 1] != '\n') return false;
    i = end + 2;
  }
  return true;
}

// Every line end becomes CR LF, the last line's too (a last line without one
// gets one): the text a tokenizer parses for a page loaded as lines.
void JoinAsLines(std::string_view page, std::string& out) {
  out.clear();
  out.reserve(page.size() + page.size() / 32 + 2);
  LineEnds ends(page);
  std::size_t i = 0;
  while (i < page.size()) {
    const std::size_t end = ends.From(i);
    out.append(page.substr(i, end - i));
    out += "\r\n";
    if (end == page.size()) return;
    i = end + 1;
    if (page[end] == '\r' && i < page.size() && page[i] == '\n') ++i;
  }
}

bool IsBlankOrBreak(char c) { return c == ' ' || c == '\n'; }

constexpr std::string_view kCut = "\x85";  // "…"

}  // namespace

namespace {

// What folding does with a byte: drops it (a line end), or keeps it, a blank
// only after a byte that is not one.
enum : unsigned char { kOther = 0, kLineEnd = 1, kSpace = 2 };

constexpr std::array<unsigned char, 256> kFoldKind = [] {
  std::array<unsigned char, 256> kinds{};
  kinds['\r'] = kinds['\n'] = kLineEnd;
  kinds[' '] = kSpace;
  return kinds;
}();

// Writes every byte and moves on past the kept ones only, without a branch a
// byte: most bytes are kept, and the ones dropped are scattered. With
// kNoteBreaks each dropped line end's place (counted from `base`) goes to
// `breaks`, for the hit context, which shows a blank there.
template <bool kKeepCase, bool kNoteBreaks = false>
char* FoldInto(std::string_view run, char* out, const char* base = nullptr,
               std::vector<std::size_t>* breaks = nullptr) {
  const std::array<char, 256>& lower = LowerTable();
  // Only the space lower-cases to a space, so a blank follows a blank only
  // when both are spaces.
  bool afterSpace = false;  // the last byte kept is a space
  for (const char c : run) {
    const auto byte = static_cast<unsigned char>(c);
    const unsigned char kind = kFoldKind[byte];
    const bool lineEnd = kind == kLineEnd;
    const bool space = kind == kSpace;
    if constexpr (kNoteBreaks) {
      if (lineEnd) breaks->push_back(static_cast<std::size_t>(out - base));
    }
    *out = kKeepCase ? c : lower[byte];
    out += !(lineEnd || (space && afterSpace));
    afterSpace = lineEnd ? afterSpace : space;
  }
  return out;
}

}  // namespace

void FoldTextRun(std::string_view run, std::string& out, bool keepCase) {
  // Written through a pointer into room made at once: the folded run is never
  // longer than the run.
  const std::size_t start = out.size();
  out.resize(start + run.size());
  char* const first = out.data() + start;
  char* const end = keepCase ? FoldInto<true>(run, first) : FoldInto<false>(run, first);
  out.resize(start + static_cast<std::size_t>(end - first));
}

namespace {

// FoldTextRun with the case kept, noting the dropped line ends' places in out.
void FoldTextRunNotingBreaks(std::string_view run, std::string& out, std::vector<std::size_t>& breaks) {
  const std::size_t start = out.size();
  out.resize(start + run.size());
  char* const end = FoldInto<true, true>(run, out.data() + start, out.data(), &breaks);
  out.resize(static_cast<std::size_t>(end - out.data()));
}

}  // namespace

void TokenizePage(TLegHtmlParser& parser, std::string_view page, std::string& joined) {
  if (page.empty()) return;
  // Most pages are written with CR LF throughout and are parsed where they lie.
  if (IsJoinedAsLines(page)) {
    parser.ParseJoined(page);
    return;
  }
  JoinAsLines(page, joined);
  parser.ParseJoined(joined);
}

PageTextFolder::PageTextFolder() {
  parser_.OnText = [this](TLegHtmlParser&, std::string_view run) {
    const std::size_t before = out_->size();
    if (breaks_ != nullptr)
      FoldTextRunNotingBreaks(run, *out_, *breaks_);
    else
      FoldTextRun(run, *out_, keepCase_);
    if (out_->size() != before) *out_ += '\n';
  };
}

void PageTextFolder::Append(std::string_view page, std::string& out, bool keepCase) {
  out_ = &out;
  keepCase_ = keepCase;
  TokenizePage(parser_, page, joined_);
  out_ = nullptr;
}

void PageTextFolder::AppendNotingBreaks(std::string_view page, std::string& out, std::vector<std::size_t>& breaks) {
  breaks_ = &breaks;
  Append(page, out, true);
  breaks_ = nullptr;
}

namespace {

// The page's text as the context shows it: the case kept, and a blank where a
// line end was dropped between two bytes that are neither blanks nor run ends
// (a sentence wrapped in the page's source reads with a blank, as the page
// shows it). BlanksUpTo tells how many blanks went in before a place of
// `spelled`, for moving that place into the shown text.
struct ShownText {
  std::string text;
  std::vector<std::size_t> blankAt;  // places in `spelled` a blank went in before

  std::size_t BlanksUpTo(std::size_t i, bool inclusive) const {
    const auto end = inclusive ? std::upper_bound(blankAt.begin(), blankAt.end(), i)
                               : std::lower_bound(blankAt.begin(), blankAt.end(), i);
    return static_cast<std::size_t>(end - blankAt.begin());
  }
};

ShownText ShowBreaks(const std::string& spelled, const std::vector<std::size_t>& breaks) {
  ShownText shown;
  shown.text.reserve(spelled.size() + breaks.size());
  std::size_t copied = 0;
  for (const std::size_t at : breaks) {  // ascending; CR LF notes a place twice
    if (at == 0 || at >= spelled.size() || IsBlankOrBreak(spelled[at - 1]) || IsBlankOrBreak(spelled[at]))
      continue;
    if (!shown.blankAt.empty() && shown.blankAt.back() == at) continue;
    shown.text.append(spelled, copied, at - copied);
    shown.text += ' ';
    shown.blankAt.push_back(at);
    copied = at;
  }
  shown.text.append(spelled, copied, std::string::npos);
  return shown;
}

}  // namespace

std::optional<HitContext> FindHitContext(std::string_view page, std::string_view text, int words) {
  const std::string needle = LowerCp1251(text);
  if (needle.empty() || needle.find('\n') != std::string::npos) return std::nullopt;
  PageTextFolder folder;
  std::string lowered;
  folder.Append(page, lowered);
  const std::size_t at = lowered.find(needle);
  if (at == std::string::npos) return std::nullopt;
  std::string spelled;
  std::vector<std::size_t> breaks;
  folder.AppendNotingBreaks(page, spelled, breaks);  // lines up with `lowered` byte for byte
  const ShownText shownText = ShowBreaks(spelled, breaks);
  const std::string& shown = shownText.text;
  // The found text in the shown text: a blank put in where it starts goes
  // before it, one where it ends after it.
  const std::size_t foundAt = at + shownText.BlanksUpTo(at, true);
  const std::size_t foundEnd = at + needle.size() + shownText.BlanksUpTo(at + needle.size(), false);

  // Walks `words` words out from the found text; blanks and run ends part them.
  std::size_t from = foundAt;
  for (int w = 0; w < words && from > 0; ++w) {
    while (from > 0 && IsBlankOrBreak(shown[from - 1])) --from;
    while (from > 0 && !IsBlankOrBreak(shown[from - 1])) --from;
  }
  std::size_t to = foundEnd;
  for (int w = 0; w < words && to < shown.size(); ++w) {
    while (to < shown.size() && IsBlankOrBreak(shown[to])) ++to;
    while (to < shown.size() && !IsBlankOrBreak(shown[to])) ++to;
  }
  // Only run ends after the last word: nothing is cut there.
  if (shown.find_first_not_of(" \n", to) == std::string::npos) to = shown.size();
  HitContext context;
  context.before = shown.substr(from, foundAt - from);
  context.found = shown.substr(foundAt, foundEnd - foundAt);
  context.after = shown.substr(foundEnd, to - foundEnd);
  for (std::string* part : {&context.before, &context.after}) {
    for (char& c : *part) {
      if (c == '\n') c = ' ';
    }
  }
  // A run's end before the text or after it reads as a blank; one at the very
  // end of the page is no text at all.
  while (!context.after.empty() && context.after.back() == ' ' && to == shown.size())
    context.after.pop_back();
  if (from > 0) context.before = std::string(kCut) + context.before;
  if (to < shown.size()) context.after += kCut;
  return context;
}

std::string MarkedContext(const HitContext& context) {
  return context.before + "[" + context.found + "]" + context.after;
}

std::string ContextRichText(const HitContext& context) {
  std::string out;
  AppendHtmlEscaped(context.before, out, true);
  out += "<b>";
  AppendHtmlEscaped(context.found, out, true);
  out += "</b>";
  AppendHtmlEscaped(context.after, out, true);
  return out;
}

}  // namespace folio
