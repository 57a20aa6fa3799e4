#include "core/html/html_tokenizer.h"

#include <array>
#include <utility>

#include "core/base/byte_search.h"
#include "core/base/text_lines.h"
#include "core/html/html_entities.h"

namespace folio {
namespace {

constexpr auto npos = std::string_view::npos;

// Byte classes for the scans inside a tag. Tab, line feed, carriage return and
// space are the blanks that separate the parts of a tag.
enum : unsigned char { kBlank = 1, kGt = 2, kEquals = 4 };

constexpr std::array<unsigned char, 256> kByteClass = [] {
  std::array<unsigned char, 256> classes{};
  classes['\t'] = classes['\n'] = classes['\r'] = classes[' '] = kBlank;
  classes['>'] = kGt;
  classes['='] = kEquals;
  return classes;
}();

constexpr bool IsA(char c, unsigned char classes) {
  return (kByteClass[static_cast<unsigned char>(c)] & classes) != 0;
}

constexpr bool IsBlank(char c) { return IsA(c, kBlank); }

// The first byte of one of the classes at or after from, or npos.
std::size_t FindClass(std::string_view text, std::size_t from, unsigned char classes) {
  for (std::size_t i = from; i < text.size(); ++i) {
    if (IsA(text[i], classes)) return i;
  }
  return npos;
}

constexpr char LowerLatin(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// "<!--" at i.
bool IsCommentStart(std::string_view text, std::size_t i) {
  return text.size() - i >= 4 && text[i] == '<' && text[i + 1] == '!' && text[i + 2] == '-' &&
         text[i + 3] == '-';
}

// Latin letters compared without regard to case; pattern is lower-case.
bool StartsWithNoCase(std::string_view text, std::size_t at, std::string_view pattern) {
  if (text.size() - at < pattern.size()) return false;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    if (LowerLatin(text[at + i]) != pattern[i]) return false;
  }
  return true;
}

// The end of a tag name or an unquoted value: the first blank or ">".
std::size_t FindBlankOrGt(std::string_view text, std::size_t from) {
  return FindClass(text, from, kBlank | kGt);
}

// The end of an attribute name: the first blank, "=" or ">".
std::size_t FindAttributeNameEnd(std::string_view text, std::size_t from) {
  return FindClass(text, from, kBlank | kGt | kEquals);
}

// The "<" of the first "</script>" (Latin letters in any case) at or after from.
std::size_t FindScriptClose(std::string_view text, std::size_t from) {
  for (std::size_t lt = FindByte(text, '<', from); lt != npos; lt = FindByte(text, '<', lt + 1)) {
    if (StartsWithNoCase(text, lt, "</script>")) return lt;
  }
  return npos;
}

// Blanks and control characters (every byte up to the space) at both ends go.
std::string_view TrimControls(std::string_view text) {
  const auto isControl = [](char c) { return static_cast<unsigned char>(c) <= 0x20; };
  while (!text.empty() && isControl(text.front())) text.remove_prefix(1);
  while (!text.empty() && isControl(text.back())) text.remove_suffix(1);
  return text;
}

// A text run loses one trailing line end: CR LF, a lone LF or a lone CR.
std::string_view DropLineEnd(std::string_view run) {
  if (run.ends_with("\r\n")) {
    run.remove_suffix(2);
  } else if (!run.empty() && (run.back() == '\n' || run.back() == '\r')) {
    run.remove_suffix(1);
  }
  return run;
}

}  // namespace

TLegHtmlParser::TLegHtmlParser() {
  attributes_.reserve(200);
  spare_.reserve(200);
}

void TLegHtmlParser::SetContent(std::vector<std::string> lines) {
  content_ = std::move(lines);
  // The running parse reads the held text, so it is dropped only when that ends.
  if (parsing_) {
    contentChanged_ = true;
  } else {
    held_.clear();
  }
}

void TLegHtmlParser::LoadContent(std::string_view page) {
  const std::vector<std::string_view> lines = SplitLines(page);
  SetContent(std::vector<std::string>(lines.begin(), lines.end()));
}

void TLegHtmlParser::Parse() {
  if (parsing_) return;
  if (held_.empty() && !endParser_) {
    std::size_t size = 0;
    for (const std::string& line : content_) size += line.size() + 2;
    held_.reserve(size);
    for (const std::string& line : content_) {
      held_ += line;
      held_ += "\r\n";
    }
  }

  Run(held_);
}

void TLegHtmlParser::ParseJoined(std::string_view text) {
  if (parsing_) return;
  Run(text);
}

void TLegHtmlParser::Run(std::string_view text) {
  // Ends the parse state however the parse ends, a throwing handler included.
  struct ParseScope {
    TLegHtmlParser& parser;
    ParseScope(TLegHtmlParser& p, std::string_view whole) : parser(p) {
      parser.parsing_ = true;
      parser.contentChanged_ = false;
      parser.stopped_ = false;
      parser.text_ = whole;
      parser.pos_ = 0;
      parser.mode_ = Mode::kNormal;
    }
    ~ParseScope() {
      parser.KeepLastTokens();
      parser.ClearAttributes();
      parser.text_ = {};
      parser.parsing_ = false;
      if (parser.contentChanged_) parser.held_.clear();
    }
    ParseScope(const ParseScope&) = delete;
    ParseScope& operator=(const ParseScope&) = delete;
  } scope(*this, text);

  const std::size_t n = text_.size();
  while (!stopped_ && pos_ < n) {
    ClearAttributes();
    error_ = 0;
    if (mode_ == Mode::kScript) {
      ReadScript();
    } else if (text_[pos_] != '<') {
      ReadTextRun();
    } else if (IsCommentStart(text_, pos_)) {
      ReadComment();
    } else {
      ReadTag();
    }
    if (error_ != 0 && OnError) {
      bool abort = false;
      OnError(*this, error_, errorIndex_ + 1, abort);
      if (abort) return;
    }
  }
}

// "<!--" at pos_. The comment ends at the first run of dashes that is followed,
// after optional blanks, by ">".
void TLegHtmlParser::ReadComment() {
  const std::size_t n = text_.size();
  const std::size_t start = pos_;
  const std::size_t bodyStart = start + 4;
  std::size_t dashes = text_.find("--", bodyStart);
  for (;;) {
    if (dashes == npos) {
      FailAtEnd(kHtmlErrorOpenComment);
      return;
    }
    pos_ = dashes;
    while (pos_ + 1 < n && text_[pos_] == '-') ++pos_;
    SkipBlanks();
    if (pos_ >= n) {
      FailAtEnd(kHtmlErrorUnexpectedEnd);
      return;
    }
    if (text_[pos_] == '>') break;
    // pos_ is past dashes, so every search starts further on: the loop ends.
    dashes = text_.find("--", pos_);
  }

  const std::string_view whole = text_.substr(start, pos_ - start + 1);
  const std::string_view body = text_.substr(bodyStart, dashes - bodyStart);
  if (OnBlock) OnBlock(*this, whole);
  if (mode_ == Mode::kScriptComment) {
    if (OnScript) OnScript(*this, body);
  } else if (OnComment) {
    OnComment(*this, body);
  }
  mode_ = Mode::kNormal;
  ++pos_;
  SkipLineEnd();
}

// "<" at pos_, not a comment: a declaration ("<!...>") or a tag.
void TLegHtmlParser::ReadTag() {
  const std::size_t n = text_.size();
  const std::size_t start = pos_;
  ++pos_;
  SkipBlanks();
  if (pos_ >= n) {
    FailAtEnd(kHtmlErrorUnexpectedEnd);
    return;
  }

  const bool declaration = text_[pos_] == '!';
  std::string_view name;
  if (declaration) {
    ++pos_;
    const std::size_t gt = FindByte(text_, '>', pos_);
    if (gt == npos) {
      FailAtEnd(kHtmlErrorUnexpectedEnd);
      return;
    }
    name = text_.substr(pos_, gt - pos_);
    pos_ = gt;
  } else {
    const std::size_t nameEnd = FindBlankOrGt(text_, pos_);
    if (nameEnd == npos) {
      FailAtEnd(kHtmlErrorUnexpectedEnd);
      return;
    }
    name = text_.substr(pos_, nameEnd - pos_);
    pos_ = nameEnd;
    if (!name.empty() && !ReadAttributes()) {
      FailAtEnd(kHtmlErrorUnexpectedEnd);
      return;
    }
    // The body that follows is read as a script even if this tag is dropped below.
    if (name.size() == 6 && StartsWithNoCase(name, 0, "script")) mode_ = Mode::kScript;
    if (pos_ >= n) {
      FailAtEnd(kHtmlErrorUnexpectedEnd);
      return;
    }
  }

  // The tag runs from "<" to pos_ (normally its ">"). Another "<" in it means
  // the tag was never closed: drop it, and go on from pos_.
  const std::size_t innerLt = FindByte(text_.substr(0, pos_ + 1), '<', start + 1);
  if (innerLt != npos) {
    Fail(kHtmlErrorLtInTag, innerLt);
    return;
  }

  const std::string_view whole = text_.substr(start, pos_ - start + 1);
  lastTag_ = whole;
  if (OnBlock) OnBlock(*this, whole);
  if (declaration) {
    if (OnDTDTag) OnDTDTag(*this, Decoded(name, nameBuffer_));
  } else if (OnTag) {
    OnTag(*this, Decoded(name, nameBuffer_), attributes_);
  }
  ++pos_;
  SkipLineEnd();
}

// pos_ just after the tag name. Returns false when the text ends inside the
// attributes (pos_ is then at the end). Attributes without a value are skipped;
// the list is filled only when someone listens to OnTag.
bool TLegHtmlParser::ReadAttributes() {
  const std::size_t n = text_.size();
  const bool record = static_cast<bool>(OnTag);
  while (pos_ < n && text_[pos_] != '>') {
    SkipBlanks();
    if (pos_ >= n) return false;
    const std::size_t nameEnd = FindAttributeNameEnd(text_, pos_);
    if (nameEnd == npos) return false;
    const std::string_view name = text_.substr(pos_, nameEnd - pos_);
    pos_ = nameEnd;
    if (name.empty()) return true;  // a stray "=" (or the ">"): the tag ends here

    SkipBlanks();
    if (pos_ >= n) return false;
    if (text_[pos_] != '=') continue;
    ++pos_;
    SkipBlanks();
    if (pos_ >= n) return false;

    std::string_view value;
    const char quote = text_[pos_];
    if (quote == '"' || quote == '\'') {
      const std::size_t close = FindByte(text_, quote, pos_ + 1);
      if (close == npos) return false;
      value = text_.substr(pos_ + 1, close - pos_ - 1);
      pos_ = close + 1;
    } else {
      const std::size_t valueEnd = FindBlankOrGt(text_, pos_);
      if (valueEnd == npos) return false;
      value = text_.substr(pos_, valueEnd - pos_);
      pos_ = valueEnd;
    }
    if (record) AddAttribute(name, value);
  }
  return true;
}

// Not "<" at pos_: text up to the next "<" or the end.
void TLegHtmlParser::ReadTextRun() {
  const std::size_t start = pos_;
  std::size_t end = FindByte(text_, '<', start);
  if (end == npos) end = text_.size();
  pos_ = end;

  std::string_view run = text_.substr(start, end - start);
  if (const std::size_t gt = FindByte(run, '>'); gt != npos) {
    Fail(kHtmlErrorGtInText, start + gt);
    return;
  }
  run = DropLineEnd(run);
  if (run.empty()) return;
  if (OnBlock) OnBlock(*this, run);
  if (OnText) {
    const std::string_view trimmed = TrimControls(run);
    if (translate_ && FindByte(trimmed, '&') != npos) {
      lastTextDecoded_.clear();
      AppendDecodedEntities(trimmed, lastTextDecoded_);
      lastText_ = lastTextDecoded_;
    } else {
      lastText_ = trimmed;  // read where it lies
    }
    if (!lastText_.empty()) OnText(*this, lastText_);
  }
}

// Right after a "script" tag: the body up to "</script>", or a comment that
// holds the script.
void TLegHtmlParser::ReadScript() {
  const std::size_t bodyStart = pos_;
  SkipBlanks();
  if (pos_ >= text_.size()) {
    FailAtEnd(kHtmlErrorOpenScript);
    return;
  }
  if (IsCommentStart(text_, pos_)) {
    // The next token reads the comment and hands its body to OnScript.
    mode_ = Mode::kScriptComment;
    return;
  }
  const std::size_t close = FindScriptClose(text_, bodyStart);
  if (close == npos) {
    FailAtEnd(kHtmlErrorOpenScript);
    return;
  }
  const std::string_view body = text_.substr(bodyStart, close - bodyStart);
  if (OnBlock) OnBlock(*this, body);
  if (OnScript) OnScript(*this, body);
  pos_ = close;  // the closing tag is read as an ordinary tag
  mode_ = Mode::kNormal;
}

// The last tag and text run outlive the text parsed: copied once a parse ends.
void TLegHtmlParser::KeepLastTokens() {
  if (lastTag_.data() != lastTagKept_.data()) {
    lastTagKept_.assign(lastTag_);
    lastTag_ = lastTagKept_;
  }
  if (lastText_.data() != lastTextDecoded_.data()) {
    lastTextDecoded_.assign(lastText_);
    lastText_ = lastTextDecoded_;
  }
}

void TLegHtmlParser::Fail(int code, std::size_t index) {
  error_ = code;
  errorIndex_ = index;
}

void TLegHtmlParser::FailAtEnd(int code) {
  Fail(code, text_.size());
  pos_ = text_.size();
}

void TLegHtmlParser::SkipBlanks() {
  while (pos_ < text_.size() && IsBlank(text_[pos_])) ++pos_;
}

// One line end after a tag or comment belongs to it: CR LF or a lone CR, not a
// lone LF.
void TLegHtmlParser::SkipLineEnd() {
  if (pos_ < text_.size() && text_[pos_] == '\r') {
    ++pos_;
    if (pos_ < text_.size() && text_[pos_] == '\n') ++pos_;
  }
}

std::string_view TLegHtmlParser::Decoded(std::string_view raw, std::string& buffer) const {
  if (!translate_ || FindByte(raw, '&') == npos) return raw;
  buffer.clear();
  AppendDecodedEntities(raw, buffer);
  return buffer;
}

void TLegHtmlParser::AddAttribute(std::string_view name, std::string_view value) {
  std::string line;
  if (!spare_.empty()) {
    line = std::move(spare_.back());
    spare_.pop_back();
    line.clear();
  }
  if (translate_) {
    AppendDecodedEntities(name, line);
    line += '=';
    AppendDecodedEntities(value, line);
  } else {
    line.append(name);
    line += '=';
    line.append(value);
  }
  attributes_.push_back(std::move(line));
}

// Empties the list but keeps its strings' storage for the next tag.
void TLegHtmlParser::ClearAttributes() {
  if (attributes_.empty()) return;
  for (std::string& line : attributes_) spare_.push_back(std::move(line));
  attributes_.clear();
}

}  // namespace folio
