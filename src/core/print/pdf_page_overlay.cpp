/*
 * Keeps chosen pages of a PDF and draws extra content over each, by appending an incremental
 * update after the unchanged original bytes. PdfObjects follows "startxref" and the /Prev chain of
 * classic cross-reference tables to map object numbers to offsets, then reads objects on demand. A
 * small tokenizer (SkipSpace, ValueEnd, DictEntries, ArrayItems) only measures values, returning
 * views into the original bytes. PageTree walks the page tree depth first, collecting leaf pages
 * in order with what they inherit. KeepPagesWithOverlays writes new objects numbered past every
 * existing one, a new cross-reference section and a trailer linking back.
 */
#include "core/print/pdf_page_overlay.h"

#include <charconv>
#include <cstddef>
#include <cstdio>
#include <map>
#include <set>
#include <utility>

namespace folio {
namespace {

// Limits that keep a malformed file from running long or deep.
constexpr int kMaxNesting = 64;
constexpr int kMaxXrefSections = 32;
constexpr std::size_t kMaxPages = 100000;

bool IsWhite(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\f' || c == '\0'; }
bool IsDelimiter(char c) {
  return c == '(' || c == ')' || c == '<' || c == '>' || c == '[' || c == ']' || c == '{' || c == '}' ||
         c == '/' || c == '%';
}
bool IsRegular(char c) { return !IsWhite(c) && !IsDelimiter(c); }

// The position of the next token: white space and comments skipped.
std::size_t SkipSpace(std::string_view s, std::size_t pos) {
  // A comment runs from "%" to the end of its line; the line break itself is then skipped as white
  // space.
  while (pos < s.size()) {
    if (IsWhite(s[pos])) {
      ++pos;
    } else if (s[pos] == '%') {
      while (pos < s.size() && s[pos] != '\n' && s[pos] != '\r') ++pos;
    } else {
      break;
    }
  }
  return pos;
}

// The end of a run of regular characters (a number, keyword or name body).
std::size_t RegularEnd(std::string_view s, std::size_t pos) {
  while (pos < s.size() && IsRegular(s[pos])) ++pos;
  return pos;
}

// The whole token must be a decimal integer: "-3" gives -3, while "1.5" or "12abc" give nothing
// because the parse stops before the token's end; out-of-range values fail too.
std::optional<long long> ToInteger(std::string_view token) {
  long long value = 0;
  if (token.empty()) return std::nullopt;
  const auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), value);
  if (error != std::errc() || end != token.data() + token.size()) return std::nullopt;
  return value;
}

// The integer token at `pos` (after space) and the position after it.
std::optional<std::pair<long long, std::size_t>> IntegerAt(std::string_view s, std::size_t pos) {
  pos = SkipSpace(s, pos);
  const std::size_t end = RegularEnd(s, pos);
  const std::optional<long long> value = ToInteger(s.substr(pos, end - pos));
  if (!value) return std::nullopt;
  return std::make_pair(*value, end);
}

// The keyword must not run on into more regular characters, so "trailer<<" matches "trailer" but
// "xrefs" does not match "xref".
bool KeywordAt(std::string_view s, std::size_t pos, std::string_view keyword) {
  return s.substr(pos, keyword.size()) == keyword &&
         (pos + keyword.size() == s.size() || !IsRegular(s[pos + keyword.size()]));
}

// The end of the value starting at `pos` (after space), or nullopt when there is
// no well-formed value there. An indirect reference "N G R" is one value.
std::optional<std::size_t> ValueEnd(std::string_view s, std::size_t pos, int depth) {
  // The depth bound stops deeply nested arrays and dictionaries from recursing without limit.
  if (depth > kMaxNesting) return std::nullopt;
  pos = SkipSpace(s, pos);
  if (pos >= s.size()) return std::nullopt;
  const char c = s[pos];
  // A dictionary: name keys each followed by one value, up to ">>".
  if (c == '<' && pos + 1 < s.size() && s[pos + 1] == '<') {
    pos += 2;
    while (true) {
      pos = SkipSpace(s, pos);
      if (pos + 1 < s.size() && s[pos] == '>' && s[pos + 1] == '>') return pos + 2;
      if (pos >= s.size() || s[pos] != '/') return std::nullopt;
      const std::optional<std::size_t> keyEnd = ValueEnd(s, pos, depth + 1);
      if (!keyEnd) return std::nullopt;
      const std::optional<std::size_t> valueEnd = ValueEnd(s, *keyEnd, depth + 1);
      if (!valueEnd) return std::nullopt;
      pos = *valueEnd;
    }
  }
  if (c == '<') {
    const std::size_t close = s.find('>', pos);
    if (close == std::string_view::npos) return std::nullopt;
    return close + 1;
  }
  if (c == '(') {
    // Starting at the opening "(" the count reaches 1 first; a backslash skips the next character,
    // so escaped parentheses are not counted. In "(a(b)c)" the count goes 1, 2, 1, 0 and the value
    // ends after the last ")".
    int open = 0;
    for (std::size_t i = pos; i < s.size(); ++i) {
      if (s[i] == '\\') {
        ++i;
      } else if (s[i] == '(') {
        ++open;
      } else if (s[i] == ')' && --open == 0) {
        return i + 1;
      }
    }
    return std::nullopt;
  }
  if (c == '[') {
    ++pos;
    while (true) {
      pos = SkipSpace(s, pos);
      if (pos < s.size() && s[pos] == ']') return pos + 1;
      const std::optional<std::size_t> end = ValueEnd(s, pos, depth + 1);
      if (!end) return std::nullopt;
      pos = *end;
    }
  }
  if (c == '/') return RegularEnd(s, pos + 1);
  // Any other delimiter, such as ")" or "{", starts no value.
  if (!IsRegular(c)) return std::nullopt;
  const std::size_t end = RegularEnd(s, pos);
  // "N G R": an object number, a generation and R make one value.
  if (ToInteger(s.substr(pos, end - pos))) {
    if (const auto generation = IntegerAt(s, end)) {
      const std::size_t r = SkipSpace(s, generation->second);
      if (KeywordAt(s, r, "R")) return r + 1;
    }
  }
  return end;
}

std::string_view Trimmed(std::string_view raw) {
  const std::size_t start = SkipSpace(raw, 0);
  std::size_t end = raw.size();
  while (end > start && IsWhite(raw[end - 1])) --end;
  return raw.substr(start, end - start);
}

using Entries = std::vector<std::pair<std::string_view, std::string_view>>;  // key without "/", value

// Splits a dictionary into key and raw value views without resolving references; duplicate keys
// stay in order and Lookup takes the first. Text after the closing ">>" is ignored.
std::optional<Entries> DictEntries(std::string_view raw) {
  raw = Trimmed(raw);
  if (raw.size() < 4 || raw.substr(0, 2) != "<<") return std::nullopt;
  Entries entries;
  std::size_t pos = 2;
  while (true) {
    pos = SkipSpace(raw, pos);
    if (raw.substr(pos, 2) == ">>") return entries;
    if (pos >= raw.size() || raw[pos] != '/') return std::nullopt;
    const std::size_t keyEnd = RegularEnd(raw, pos + 1);
    const std::size_t valueStart = SkipSpace(raw, keyEnd);
    const std::optional<std::size_t> valueEnd = ValueEnd(raw, valueStart, 1);
    if (!valueEnd) return std::nullopt;
    entries.emplace_back(raw.substr(pos + 1, keyEnd - pos - 1),
                         raw.substr(valueStart, *valueEnd - valueStart));
    pos = *valueEnd;
  }
}

// Items are raw views, with a reference "N G R" as one item; an unclosed or malformed array gives
// nothing.
std::optional<std::vector<std::string_view>> ArrayItems(std::string_view raw) {
  raw = Trimmed(raw);
  if (raw.empty() || raw[0] != '[') return std::nullopt;
  std::vector<std::string_view> items;
  std::size_t pos = 1;
  while (true) {
    pos = SkipSpace(raw, pos);
    if (pos < raw.size() && raw[pos] == ']') return items;
    const std::optional<std::size_t> end = ValueEnd(raw, pos, 1);
    if (!end) return std::nullopt;
    items.push_back(raw.substr(pos, *end - pos));
    pos = *end;
  }
}

std::optional<std::string_view> Lookup(const Entries& entries, std::string_view key) {
  for (const auto& [name, value] : entries) {
    if (name == key) return value;
  }
  return std::nullopt;
}

// The object number of an indirect reference "N G R".
std::optional<int> ReferencedObject(std::string_view raw) {
  // Takes the leading integer of a trimmed value that ends in "R": "12 0 R" gives 12. Numbers
  // above 100000000 are refused, the same cap the cross-reference reader applies.
  raw = Trimmed(raw);
  if (raw.empty() || raw.back() != 'R') return std::nullopt;
  const auto number = IntegerAt(raw, 0);
  if (!number || number->first < 0 || number->first > 100000000) return std::nullopt;
  return static_cast<int>(number->first);
}

// An in-use cross-reference entry: the byte offset of "N G obj" and the generation it must carry.
struct XrefEntry {
  std::size_t offset = 0;
  long long generation = 0;
};

// The objects of a PDF with classic cross-reference tables, read lazily.
class PdfObjects {
 public:
  // Holds only a view: the caller's bytes must outlive this object and every view it returns.
  explicit PdfObjects(std::string_view bytes) : bytes_(bytes) {}

  bool Read() {
    // The last "startxref" points at the newest section; 9 skips the keyword.
    const std::size_t mark = bytes_.rfind("startxref");
    if (mark == std::string_view::npos) return false;
    const auto start = IntegerAt(bytes_, mark + 9);
    if (!start || start->first < 0) return false;
    lastXref_ = static_cast<std::size_t>(start->first);
    std::size_t offset = lastXref_;
    std::set<std::size_t> seen;
    for (int section = 0; section < kMaxXrefSections; ++section) {
      // A repeated offset or an unreadable section ends the walk; it still succeeds once a newer
      // section was read, but a first section that cannot be read, such as a cross-reference
      // stream, fails.
      if (!seen.insert(offset).second || !ReadSection(offset)) return section > 0 && !trailer_.empty();
      const std::optional<Entries> entries = DictEntries(sectionTrailer_);
      if (!entries) return false;
      // Only the newest trailer is kept; older ones are read just for their /Prev.
      if (trailer_.empty()) trailer_ = sectionTrailer_;
      const std::optional<std::string_view> previous = Lookup(*entries, "Prev");
      if (!previous) return true;
      const std::optional<long long> at = ToInteger(Trimmed(*previous));
      if (!at || *at < 0) return false;
      offset = static_cast<std::size_t>(*at);
    }
    return false;
  }

  std::string_view Trailer() const { return trailer_; }
  std::size_t LastXref() const { return lastXref_; }
  // The map is ordered by number, so its last key is the highest; 0 with no entries.
  int HighestObject() const { return xref_.empty() ? 0 : xref_.rbegin()->first; }

  // The value of object `number`.
  std::optional<std::string_view> Object(int number) const {
    // The bytes at the offset must start with "N G obj" for this number and generation, so a stale
    // offset gives nothing. For a stream only its dictionary is returned.
    const auto found = xref_.find(number);
    if (found == xref_.end() || found->second.offset >= bytes_.size()) return std::nullopt;
    const auto objectNumber = IntegerAt(bytes_, found->second.offset);
    if (!objectNumber || objectNumber->first != number) return std::nullopt;
    const auto generation = IntegerAt(bytes_, objectNumber->second);
    if (!generation || generation->first != found->second.generation) return std::nullopt;
    const std::size_t keyword = SkipSpace(bytes_, generation->second);
    if (!KeywordAt(bytes_, keyword, "obj")) return std::nullopt;
    const std::size_t start = SkipSpace(bytes_, keyword + 3);
    const std::optional<std::size_t> end = ValueEnd(bytes_, start, 0);
    if (!end) return std::nullopt;
    return bytes_.substr(start, *end - start);
  }

  // `raw`, or the object it refers to.
  std::optional<std::string_view> Resolve(std::string_view raw) const {
    // Follows a chain of references for at most 8 hops, which also ends a cycle; a direct value
    // comes back trimmed, and a reference to a missing object gives nothing.
    for (int hop = 0; hop < 8; ++hop) {
      const std::optional<int> referenced = ReferencedObject(raw);
      if (!referenced) return Trimmed(raw);
      const std::optional<std::string_view> object = Object(*referenced);
      if (!object) return std::nullopt;
      raw = *object;
    }
    return std::nullopt;
  }

 private:
  // Reads the table at `offset` (entries not yet known are added: newer
  // sections come first) and its trailer.
  bool ReadSection(std::size_t offset) {
    if (offset >= bytes_.size()) return false;
    std::size_t pos = SkipSpace(bytes_, offset);
    if (!KeywordAt(bytes_, pos, "xref")) return false;  // a cross-reference stream
    pos += 4;
    while (true) {
      pos = SkipSpace(bytes_, pos);
      if (KeywordAt(bytes_, pos, "trailer")) break;
      const auto first = IntegerAt(bytes_, pos);
      if (!first) return false;
      const auto count = IntegerAt(bytes_, first->second);
      // The count is bounded by the file size (one entry per 18 bytes) and the first number by the
      // same cap as ReferencedObject, so a damaged subsection header fails early.
      if (!count || first->first < 0 || count->first < 0 ||
          static_cast<std::size_t>(count->first) > bytes_.size() / 18 || first->first > 100000000)
        return false;
      pos = count->second;
      for (long long i = 0; i < count->first; ++i) {
        const auto at = IntegerAt(bytes_, pos);
        if (!at) return false;
        const auto generation = IntegerAt(bytes_, at->second);
        if (!generation) return false;
        const std::size_t kind = SkipSpace(bytes_, generation->second);
        if (kind >= bytes_.size() || (bytes_[kind] != 'n' && bytes_[kind] != 'f')) return false;
        pos = kind + 1;
        // A subsection "10 3" covers objects 10, 11 and 12.
        const int number = static_cast<int>(first->first + i);
        // Only in-use ('n') entries with a non-negative offset are stored; free ('f') entries are
        // read and skipped.
        if (bytes_[kind] == 'n' && at->first >= 0 && !xref_.count(number))
          xref_[number] = XrefEntry{static_cast<std::size_t>(at->first), generation->first};
      }
    }
    const std::size_t start = SkipSpace(bytes_, pos + 7);
    const std::optional<std::size_t> end = ValueEnd(bytes_, start, 0);
    if (!end) return false;
    sectionTrailer_ = bytes_.substr(start, *end - start);
    return true;
  }

  std::string_view bytes_;
  std::map<int, XrefEntry> xref_;
  std::string_view trailer_;
  std::string_view sectionTrailer_;
  // The offset "startxref" gave, written as /Prev of the appended trailer.
  std::size_t lastXref_ = 0;
};

// Page attributes a page inherits from the nodes above it.
struct Inherited {
  // Raw values as written, possibly references; an empty view means not set.
  std::string_view resources, mediaBox, cropBox, rotate;
};

// A leaf page's raw dictionary and what it inherits from its ancestors.
struct PageFound {
  std::string_view dict;
  Inherited inherited;
};

class PageTree {
 public:
  explicit PageTree(const PdfObjects& objects) : objects_(objects) {}

  // Depth first in /Kids order, so pages_ ends up in page order. A node must be an indirect
  // reference, and visited_ makes any object met twice fail the whole walk. A node without /Kids
  // or with /Type /Page is a page; otherwise its attributes replace the inherited ones for its
  // subtree only.
  bool Walk(std::string_view nodeRaw, Inherited inherited, int depth) {
    if (depth > kMaxNesting || pages_.size() > kMaxPages) return false;
    const std::optional<int> number = ReferencedObject(nodeRaw);
    if (!number || !visited_.insert(*number).second) return false;
    const std::optional<std::string_view> node = objects_.Object(*number);
    if (!node) return false;
    const std::optional<Entries> entries = DictEntries(*node);
    if (!entries) return false;
    const std::optional<std::string_view> kids = Lookup(*entries, "Kids");
    const std::optional<std::string_view> type = Lookup(*entries, "Type");
    if (!kids || (type && Trimmed(*type) == "/Page")) {
      pages_.push_back(PageFound{*node, inherited});
      return true;
    }
    for (const auto& [key, value] : *entries) {
      if (key == "Resources") inherited.resources = value;
      if (key == "MediaBox") inherited.mediaBox = value;
      if (key == "CropBox") inherited.cropBox = value;
      if (key == "Rotate") inherited.rotate = value;
    }
    // /Kids may itself be a reference to the array.
    const std::optional<std::string_view> kidList = objects_.Resolve(*kids);
    if (!kidList) return false;
    const std::optional<std::vector<std::string_view>> items = ArrayItems(*kidList);
    if (!items) return false;
    for (const std::string_view kid : *items) {
      if (!Walk(kid, inherited, depth + 1)) return false;
    }
    return true;
  }

  const std::vector<PageFound>& Pages() const { return pages_; }

 private:
  const PdfObjects& objects_;
  std::set<int> visited_;
  std::vector<PageFound> pages_;
};

struct ReadPdf {
  Entries trailer;
  Entries catalog;
  std::vector<PageFound> pages;
};

// Follows trailer, /Root catalog and /Pages tree; a file whose trailer has /Encrypt is refused.
std::optional<ReadPdf> Read(const PdfObjects& objects) {
  ReadPdf read;
  std::optional<Entries> trailer = DictEntries(objects.Trailer());
  if (!trailer || Lookup(*trailer, "Encrypt")) return std::nullopt;
  const std::optional<std::string_view> root = Lookup(*trailer, "Root");
  if (!root) return std::nullopt;
  const std::optional<std::string_view> catalogRaw = objects.Resolve(*root);
  if (!catalogRaw) return std::nullopt;
  std::optional<Entries> catalog = DictEntries(*catalogRaw);
  if (!catalog) return std::nullopt;
  const std::optional<std::string_view> pages = Lookup(*catalog, "Pages");
  if (!pages) return std::nullopt;
  PageTree tree(objects);
  if (!tree.Walk(*pages, Inherited{}, 0)) return std::nullopt;
  read.trailer = std::move(*trailer);
  read.catalog = std::move(*catalog);
  read.pages = tree.Pages();
  return read;
}

std::string Reference(int number) { return std::to_string(number) + " 0 R"; }

std::string StreamObject(std::string_view data) {
  return "<</Length " + std::to_string(data.size()) + ">>\nstream\n" + std::string(data) + "\nendstream";
}

// The page's resources with the overlay font added to its fonts.
std::optional<std::string> ResourcesWithOverlayFont(const PdfObjects& objects, std::string_view raw,
                                                    int fontObject) {
  const std::string font = "/" + std::string(kOverlayFontResource) + " " + Reference(fontObject);
  // Without resources, on the page or inherited, the page gets a dictionary with just the overlay
  // font.
  if (Trimmed(raw).empty()) return "<</Font <<" + font + ">>>>";
  const std::optional<std::string_view> resolved = objects.Resolve(raw);
  if (!resolved) return std::nullopt;
  const std::optional<Entries> entries = DictEntries(*resolved);
  if (!entries) return std::nullopt;
  std::string out = "<<";
  bool fontsSeen = false;
  // Other entries are copied raw; a /Font entry is resolved (it may be a reference) and rewritten
  // inline.
  for (const auto& [key, value] : *entries) {
    if (key != "Font") {
      out += "/" + std::string(key) + " " + std::string(value) + " ";
      continue;
    }
    fontsSeen = true;
    const std::optional<std::string_view> fonts = objects.Resolve(value);
    if (!fonts) return std::nullopt;
    const std::optional<Entries> fontEntries = DictEntries(*fonts);
    if (!fontEntries) return std::nullopt;
    out += "/Font <<";
    for (const auto& [fontKey, fontValue] : *fontEntries) {
      // A font already under the overlay font's name is dropped so ours replaces it instead of
      // duplicating the key.
      if (fontKey != kOverlayFontResource)
        out += "/" + std::string(fontKey) + " " + std::string(fontValue) + " ";
    }
    out += font + ">> ";
  }
  if (!fontsSeen) out += "/Font <<" + font + ">> ";
  return out + ">>";
}

// The content streams of a page, as references to put in a /Contents array.
std::optional<std::string> ContentReferences(const PdfObjects& objects, const Entries& page) {
  // No /Contents: the new page draws only the save-state and overlay streams.
  const std::optional<std::string_view> contents = Lookup(page, "Contents");
  if (!contents) return std::string();
  // A reference to a stream is kept as it is; a reference to an array, or a direct array, is
  // expanded. "8 0 R" naming a stream gives "8 0 R ", and "[8 0 R 9 0 R]" gives "8 0 R 9 0 R ".
  if (ReferencedObject(*contents)) {
    const std::optional<std::string_view> target = objects.Resolve(*contents);
    if (!target) return std::nullopt;
    if (target->empty() || target->front() != '[') return std::string(Trimmed(*contents)) + " ";
  }
  const std::optional<std::string_view> array = objects.Resolve(*contents);
  if (!array) return std::nullopt;
  const std::optional<std::vector<std::string_view>> items = ArrayItems(*array);
  if (!items) return std::nullopt;
  std::string out;
  for (const std::string_view item : *items) {
    if (!ReferencedObject(item)) return std::nullopt;
    out += std::string(item) + " ";
  }
  return out;
}

}  // namespace

std::optional<int> PdfPageCount(std::string_view pdf) {
  PdfObjects objects(pdf);
  if (!objects.Read()) return std::nullopt;
  const std::optional<ReadPdf> read = Read(objects);
  if (!read) return std::nullopt;
  return static_cast<int>(read->pages.size());
}

std::optional<std::string> KeepPagesWithOverlays(std::string_view pdf,
                                                 const std::vector<PdfPageOverlay>& pages) {
  if (pages.empty()) return std::nullopt;
  PdfObjects objects(pdf);
  if (!objects.Read()) return std::nullopt;
  const std::optional<ReadPdf> read = Read(objects);
  if (!read) return std::nullopt;

  // New numbers start past both the highest cross-referenced object and the trailer's /Size, so
  // none collides: highest 40 and /Size 45 give 45.
  long long size = objects.HighestObject() + 1;
  if (const std::optional<std::string_view> declared = Lookup(read->trailer, "Size")) {
    if (const std::optional<long long> value = ToInteger(Trimmed(*declared)); value && *value > size)
      size = *value;
  }
  if (size > 100000000) return std::nullopt;
  const int first = static_cast<int>(size);
  // Objects in order from `first`: the saved-state stream, the font, the page
  // tree, the catalog, then a page and its overlay stream per page.
  const int saveState = first;
  const int font = first + 1;
  const int tree = first + 2;
  const int catalog = first + 3;
  // Entry i becomes object first + i; the page tree and catalog slots stay empty until every page
  // is known.
  std::vector<std::string> bodies = {
      StreamObject("q"), "<</Type/Font/Subtype/Type1/BaseFont/Helvetica/Encoding/WinAnsiEncoding>>", "", ""};

  std::string kids;
  for (const PdfPageOverlay& overlay : pages) {
    // sourcePage is a zero-based index into the pages found; one out of range fails the call. A
    // source page may be used more than once.
    if (overlay.sourcePage < 0 || static_cast<std::size_t>(overlay.sourcePage) >= read->pages.size())
      return std::nullopt;
    const PageFound& found = read->pages[static_cast<std::size_t>(overlay.sourcePage)];
    const std::optional<Entries> entries = DictEntries(found.dict);
    if (!entries) return std::nullopt;
    // With first 45, the first kept page is object 49 and its overlay 50, the next 51 and 52.
    const int pageObject = first + static_cast<int>(bodies.size());
    const int overlayObject = pageObject + 1;
    Inherited own = found.inherited;
    std::string page = "<<";
    // Own attributes override inherited ones and are written back explicitly below, as the new
    // parent carries none; /Parent and /Contents are replaced.
    for (const auto& [key, value] : *entries) {
      if (key == "Resources")
        own.resources = value;
      else if (key == "MediaBox")
        own.mediaBox = value;
      else if (key == "CropBox")
        own.cropBox = value;
      else if (key == "Rotate")
        own.rotate = value;
      else if (key != "Parent" && key != "Contents")
        page += "/" + std::string(key) + " " + std::string(value) + " ";
    }
    const std::optional<std::string> resources = ResourcesWithOverlayFont(objects, own.resources, font);
    const std::optional<std::string> contents = ContentReferences(objects, *entries);
    if (!resources || !contents) return std::nullopt;
    if (!own.mediaBox.empty()) page += "/MediaBox " + std::string(own.mediaBox) + " ";
    if (!own.cropBox.empty()) page += "/CropBox " + std::string(own.cropBox) + " ";
    if (!own.rotate.empty()) page += "/Rotate " + std::string(own.rotate) + " ";
    // The "q" stream saves the graphics state before the page's own content and the overlay stream
    // starts with "Q", so the overlay draws from the state saved there.
    page += "/Parent " + Reference(tree) + " /Resources " + *resources + " /Contents [" +
            Reference(saveState) + " " + *contents + Reference(overlayObject) + "]>>";
    bodies.push_back(std::move(page));
    bodies.push_back(StreamObject("Q\n" + overlay.content));
    kids += Reference(pageObject) + " ";
  }
  bodies[2] = "<</Type/Pages/Count " + std::to_string(pages.size()) + "/Kids [" + kids + "]>>";
  std::string newCatalog = "<<";
  // Every other catalog entry is copied and keeps referring to the original objects, which stay in
  // the file.
  for (const auto& [key, value] : read->catalog) {
    if (key != "Pages") newCatalog += "/" + std::string(key) + " " + std::string(value) + " ";
  }
  bodies[3] = newCatalog + "/Pages " + Reference(tree) + ">>";

  std::string out(pdf);
  if (!out.empty() && out.back() != '\n' && out.back() != '\r') out += '\n';
  std::vector<std::size_t> offsets;
  for (std::size_t i = 0; i < bodies.size(); ++i) {
    offsets.push_back(out.size());
    out += std::to_string(first + static_cast<int>(i)) + " 0 obj\n" + bodies[i] + "\nendobj\n";
  }
  const std::size_t xref = out.size();
  out += "xref\n" + std::to_string(first) + " " + std::to_string(bodies.size()) + "\n";
  for (const std::size_t offset : offsets) {
    char entry[32];
    // Each entry is the fixed 20 bytes: a 10-digit offset, generation 00000, "n" and CR LF.
    std::snprintf(entry, sizeof entry, "%010zu 00000 n\r\n", offset);
    out += entry;
  }
  // /Prev chains to the original cross-reference, so objects not rewritten are still found; /Info
  // and /ID are carried over.
  out += "trailer\n<</Size " + std::to_string(first + static_cast<int>(bodies.size())) + " /Root " +
         Reference(catalog) + " /Prev " + std::to_string(objects.LastXref());
  for (const std::string_view key : {"Info", "ID"}) {
    if (const std::optional<std::string_view> value = Lookup(read->trailer, key))
      out += " /" + std::string(key) + " " + std::string(*value);
  }
  // startxref points at the new section, making it the one readers start from.
  out += ">>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
  return out;
}

}  // namespace folio
