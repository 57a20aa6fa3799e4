#pragma once
// TLegHtmlParser: a light, forgiving HTML tokenizer.
//
// It walks a page once from left to right and reports what it meets through
// events: every raw token (OnBlock), tags with their attributes (OnTag),
// declarations (OnDTDTag), text runs (OnText), comments (OnComment), script
// bodies (OnScript) and errors with their positions (OnError). It builds no
// tree, checks no nesting and knows no element name except "script". The
// full-text search uses it to read the visible text of every page.
//
// Text is 8-bit (Windows-1251) bytes. Positions reported to OnError count from 1.
// Tokens are passed as views that are valid only during the call; a handler
// copies what it keeps.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace folio {

class TLegHtmlParser;

// A raw or decoded token: OnBlock, OnText, OnComment, OnScript, OnDTDTag.
using THtmlTokenEvent = std::function<void(TLegHtmlParser& sender, std::string_view token)>;

// A tag: its name as written ("/p" for a closing tag) and one "name=value" line
// per attribute that has a value. The list belongs to the tokenizer and is
// emptied before the next token.
using THtmlTagEvent = std::function<void(TLegHtmlParser& sender, std::string_view htmlTag,
                                         const std::vector<std::string>& attributes)>;

// An error: its code (THtmlError), its position counted from 1, and a flag the
// handler sets to end the parse at once.
using THtmlErrorEvent =
    std::function<void(TLegHtmlParser& sender, int error, std::size_t posError, bool& abort)>;

// The error codes reported to OnError (3 is not used).
enum THtmlError : int {
  kHtmlErrorUnexpectedEnd = 1,  // the text ends inside a tag, an attribute or a value,
                                // or after the dashes that close a comment; at end + 1
  kHtmlErrorOpenComment = 2,    // a comment with no closing "--"; at end + 1
  kHtmlErrorLtInTag = 4,        // a "<" inside a tag, at that "<"; the tag is dropped
  kHtmlErrorGtInText = 5,       // a ">" inside a text run, at that ">"; the run is dropped
  kHtmlErrorOpenScript = 6,     // the text ends inside a script; at end + 1
};

class TLegHtmlParser {
 public:
  TLegHtmlParser();
  TLegHtmlParser(const TLegHtmlParser&) = delete;
  TLegHtmlParser& operator=(const TLegHtmlParser&) = delete;

  // The lines to parse. A parse joins them, each followed by CR LF. Setting the
  // lines drops the text held from an earlier parse (during a parse, once it ends).
  const std::vector<std::string>& Content() const { return content_; }
  void SetContent(std::vector<std::string> lines);
  // Splits a whole page into lines (at CR LF, LF or CR, as a line list loads a
  // file; a last line without a line end counts) and sets them as Content.
  void LoadContent(std::string_view page);

  // When on (the default), tag names, declarations, attribute names and values
  // and OnText tokens are reported with their character references decoded.
  bool Translate() const { return translate_; }
  void SetTranslate(bool on) { translate_ = on; }

  // While on, a parse does not take the text from Content: it parses the text
  // held from an earlier parse, or nothing.
  bool EndParser() const { return endParser_; }
  void SetEndParser(bool on) { endParser_ = on; }

  // Tokenizes the text; every event runs before it returns. A call made from
  // inside an event of the same tokenizer is ignored.
  void Parse();
  // Tokenizes text given already joined as Parse joins Content (every line
  // followed by CR LF), read where it lies: no copy is made, and Content and
  // the held text stay as they are. The text must outlive the call.
  void ParseJoined(std::string_view text);
  // Ends the running parse after the current token (and its error report).
  void StopParse() { stopped_ = true; }

  // The whole text of the last tag or declaration reported, from "<" to ">".
  // Valid until the next parse starts (kept by the tokenizer once a parse ends).
  std::string_view LastTag() const { return lastTag_; }
  // The last text run as prepared for OnText: trimmed and decoded, empty when
  // the run held only blanks. Set only while OnText is assigned; valid as
  // LastTag is.
  std::string_view LastText() const { return lastText_; }

  THtmlTokenEvent OnBlock;
  THtmlErrorEvent OnError;
  THtmlTagEvent OnTag;
  THtmlTokenEvent OnText;
  THtmlTokenEvent OnComment;
  THtmlTokenEvent OnScript;
  THtmlTokenEvent OnDTDTag;

 private:
  enum class Mode { kNormal, kScript, kScriptComment };

  void Run(std::string_view text);
  void ReadComment();
  void ReadTag();
  bool ReadAttributes();
  void ReadTextRun();
  void ReadScript();

  void Fail(int code, std::size_t index);
  void FailAtEnd(int code);
  void SkipBlanks();
  void SkipLineEnd();
  std::string_view Decoded(std::string_view raw, std::string& buffer) const;
  void AddAttribute(std::string_view name, std::string_view value);
  void ClearAttributes();
  void KeepLastTokens();

  std::vector<std::string> content_;
  std::string held_;  // the text of the last parse, kept until Content changes
  bool translate_ = true;
  bool endParser_ = false;
  // During a parse both view into the text parsed (or lastTextDecoded_ for a
  // run with references), so no token is copied; a parse that ends copies them
  // into the kept strings.
  std::string_view lastTag_;
  std::string_view lastText_;
  std::string lastTagKept_;
  std::string lastTextDecoded_;

  // State of the running parse.
  bool parsing_ = false;
  bool contentChanged_ = false;  // Content was set during the parse
  bool stopped_ = false;
  std::string_view text_;
  std::size_t pos_ = 0;
  Mode mode_ = Mode::kNormal;
  int error_ = 0;
  std::size_t errorIndex_ = 0;  // 0-based; reported as errorIndex_ + 1
  std::vector<std::string> attributes_;
  std::vector<std::string> spare_;  // strings kept for reuse by the attribute list
  std::string nameBuffer_;
};

}  // namespace folio
