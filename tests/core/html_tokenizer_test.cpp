/*
 * Exercises TLegHtmlParser, which tokenizes HTML held as a list of lines, each followed by CR LF
 * in the text it reads. It reports each token through callbacks: OnBlock for the raw token, then
 * OnTag, OnText, OnComment, OnScript or OnDTDTag, and OnError with a code and a 1-based position.
 * Recorder sets every callback to append one log line. ExpectEvents runs each case both through
 * SetContent and through ParseJoined of the same joined text, and expects equal logs. Later tests
 * cover entity translation, stopping and aborting, held text under SetEndParser, content changed
 * during a parse, LastTag and LastText, and how LoadContent splits a page.
 */
#include "core/html/html_tokenizer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

#include "core/test_support.h"

namespace folio {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;
using Log = std::vector<std::string>;

// A tokenizer with every event written to a log as one line:
//   block[raw]  tag[name]{attr}{attr}  text[..]  comment[..]  script[..]  dtd[..]
//   error <code> at <position>
// OnBlock is logged only when asked for, so most cases read as the events a
// user of the tokenizer acts on.
class Recorder {
 public:
  explicit Recorder(bool withBlocks = false) {
    if (withBlocks) {
      parser.OnBlock = [this](TLegHtmlParser&, std::string_view t) { Add("block", t); };
    }
    parser.OnTag = [this](TLegHtmlParser&, std::string_view name,
                          const std::vector<std::string>& attributes) {
      std::string line = "tag[" + std::string(name) + "]";
      // Attributes arrive as "name=value" strings, so each is logged in braces in the order given.
      for (const auto& a : attributes) line += "{" + a + "}";
      log.push_back(line);
    };
    parser.OnText = [this](TLegHtmlParser&, std::string_view t) { Add("text", t); };
    parser.OnComment = [this](TLegHtmlParser&, std::string_view t) { Add("comment", t); };
    parser.OnScript = [this](TLegHtmlParser&, std::string_view t) { Add("script", t); };
    parser.OnDTDTag = [this](TLegHtmlParser&, std::string_view t) { Add("dtd", t); };
    parser.OnError = [this](TLegHtmlParser&, int code, std::size_t pos, bool& abort) {
      log.push_back("error " + std::to_string(code) + " at " + std::to_string(pos));
      // The handler's abort flag is set from abortOnError, which lets a test choose whether the
      // parse stops at the first error.
      abort = abortOnError;
    };
  }

  // Sets the lines (each is followed by CR LF in the parsed text) and parses them.
  Log Run(std::vector<std::string> lines) {
    parser.SetContent(std::move(lines));
    return Reparse();
  }
  Log Reparse() {
    // Clearing first makes the returned log hold only this parse's events.
    log.clear();
    parser.Parse();
    return log;
  }

  void Add(const char* kind, std::string_view token) {
    log.push_back(std::string(kind) + "[" + std::string(token) + "]");
  }

  TLegHtmlParser parser;
  Log log;
  bool abortOnError = false;
};

struct Case {
  std::string name;
  std::vector<std::string> lines;
  Log expected;
};

void ExpectEvents(const std::vector<Case>& cases, bool withBlocks) {
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Recorder r(withBlocks);
    EXPECT_THAT(r.Run(c.lines), ElementsAreArray(c.expected));
    // The same text handed over already joined gives the same events.
    std::string joined;
    // Joining each line with CR LF reproduces the text Parse builds from the line list, so even
    // the error positions must agree.
    for (const auto& line : c.lines) joined += line + "\r\n";
    Recorder fromJoined(withBlocks);
    // ParseJoined is called directly rather than through Reparse, so the log starts empty only
    // because this recorder is new.
    fromJoined.parser.ParseJoined(joined);
    EXPECT_THAT(fromJoined.log, ElementsAreArray(c.expected)) << "joined";
  }
}

// ParseJoined parses only the text it is given. Content() keeps the lines from Run, and the text
// held from that parse is still what Reparse uses under SetEndParser(true).
TEST(HtmlTokenizerTest, ParseJoinedLeavesTheContentAndTheHeldTextAlone) {
  Recorder r;
  r.Run({"<b>held</b>"});
  r.log.clear();
  r.parser.ParseJoined("other\r\n");
  EXPECT_THAT(r.log, ElementsAre("text[other]"));
  EXPECT_THAT(r.parser.Content(), ElementsAre("<b>held</b>"));
  r.parser.SetEndParser(true);
  EXPECT_THAT(r.Reparse(), ElementsAre("tag[b]", "text[held]", "tag[/b]"));
}

// Tag names keep their case, attribute values lose their quotes, and attributes without a value
// are not reported. Text is trimmed of blanks and control characters at both ends, and the lines
// of one run are joined with CR LF after the final line end is trimmed.
TEST(HtmlTokenizerTest, TagsAttributesAndText) {
  ExpectEvents(
      {
          {"no lines", {}, {}},
          {"an empty line", {""}, {}},
          {"paragraph", {"<p>Hello</p>"}, {"tag[p]", "text[Hello]", "tag[/p]"}},
          {"names keep their case", {"<P ALIGN=center>"}, {"tag[P]{ALIGN=center}"}},
          {"an attribute without a value is left out", {"<td nowrap width=5>"}, {"tag[td]{width=5}"}},
          {"single quotes hold double quotes and >",
           {"<a title='say \"hi\" > now'>"},
           {"tag[a]{title=say \"hi\" > now}"}},
          {"double quotes, blanks around =",
           {"<img src=\"a b.gif\"  alt = \"x\">"},
           {"tag[img]{src=a b.gif}{alt=x}"}},
          {"unquoted value up to a blank", {"<a href=x=y title=t>"}, {"tag[a]{href=x=y}{title=t}"}},
          {"empty value", {"<a b= >"}, {"tag[a]{b=}"}},
          {"value glued to the next name", {"<a b=\"1\"c=\"2\">"}, {"tag[a]{b=1}{c=2}"}},
          {"attributes belong to one tag only", {"<a x=1><b>"}, {"tag[a]{x=1}", "tag[b]"}},
          {"blanks after <", {"< b >x"}, {"tag[b]", "text[x]"}},
          {"tag without a name", {"<>x"}, {"tag[]", "text[x]"}},
          {"declaration", {"<!DOCTYPE html public>"}, {"dtd[DOCTYPE html public]"}},
          {"text over several lines is one run", {"<b>", "one", "two"}, {"tag[b]", "text[one\r\ntwo]"}},
          {"blanks and control characters are trimmed",
           {" \t Hello  world \x01\x1f "},
           {"text[Hello  world]"}},
          {"Cyrillic letters are not trimmed",
           {test::Cp("Привет мир")},
           {"text[" + test::Cp("Привет мир") + "]"}},
          {"a blank-only run gives no text", {"<p>   </p>"}, {"tag[p]", "tag[/p]"}},
      },
      false);
}

// A comment closes at "--" followed by ">", possibly after more dashes or blanks, while "--"
// elsewhere stays in the body. "<!-" without the second dash is read as a declaration.
TEST(HtmlTokenizerTest, Comments) {
  ExpectEvents(
      {
          {"body as written", {"<!-- x -->"}, {"comment[ x ]"}},
          {"-- not followed by > stays in the body", {"<!-- a -- b -->"}, {"comment[ a -- b ]"}},
          {"extra dashes close it", {"<!-- a --->"}, {"comment[ a ]"}},
          {"blanks between dashes and >", {"<!-- a --  >"}, {"comment[ a ]"}},
          {"empty body", {"<!---->"}, {"comment[]"}},
          {"over lines, then text", {"<!-- a", "b -->", "c"}, {"comment[ a\r\nb ]", "text[c]"}},
          {"a tag inside is part of the body", {"<!-- <p> -->"}, {"comment[ <p> ]"}},
          {"<!- is a declaration", {"<!-x->"}, {"dtd[-x-]"}},
      },
      false);
}

// After a script tag, the body is taken raw, "<" included, up to "</script>" in any letter case,
// and is reported between the opening and closing tag events. A "<!--" inside the body sends the
// comment's body to OnScript and ends the script, so a later ">" is stray text: in the fifth case
// it sits at index 25 and is reported as 26.
TEST(HtmlTokenizerTest, Scripts) {
  ExpectEvents(
      {
          {"body with < up to the closing tag in any case",
           {"<script>if (a < b) x();</ScRiPt>"},
           {"tag[script]", "script[if (a < b) x();]", "tag[/ScRiPt]"}},
          {"body over lines; the line end after the tag is dropped",
           {"<SCRIPT language=\"JavaScript\">", "if (a<b) f();", "</script>"},
           {"tag[SCRIPT]{language=JavaScript}", "script[if (a<b) f();\r\n]", "tag[/script]"}},
          {"empty body", {"<script></script>"}, {"tag[script]", "script[]", "tag[/script]"}},
          {"a comment gives its body to OnScript",
           {"<script>", "<!--", "f();", "//-->", "</script>"},
           {"tag[script]", "script[\r\nf();\r\n//]", "tag[/script]"}},
          // After the comment the script is over: what follows is ordinary text.
          {"text after the comment is read as text",
           {"<script> <!-- a --> if (x>1) y(); </script>"},
           {"tag[script]", "script[ a ]", "error 5 at 26", "tag[/script]"}},
          {"only the name script starts one", {"<scripts>a<b>"}, {"tag[scripts]", "text[a]", "tag[b]"}},
      },
      false);
}

// In these cases, code 1 means the text ended inside a tag, comment, declaration or quote; 2 means
// a comment body never reached its closing dashes; 4 means a "<" inside a tag; 5 means a ">" in
// text; and 6 means a script without an exact closing tag. For "<" alone the joined text is
// "<\r\n", so end + 1 is 4.
TEST(HtmlTokenizerTest, ErrorsCarryCodeAndPosition) {
  // Each line is followed by CR LF, so "end + 1" is the line's length + 3.
  ExpectEvents(
      {
          {"> in text drops the run", {"a > b", "<p>"}, {"error 5 at 3", "tag[p]"}},
          {"position counts earlier lines", {"ok", "<b>", "a>b"}, {"text[ok]", "tag[b]", "error 5 at 11"}},
          {"second < drops the tag, then > is stray text", {"<a <b>c"}, {"error 4 at 4", "error 5 at 6"}},
          {"< inside a quoted value", {"<a href=\"<\">"}, {"error 4 at 10", "error 5 at 12"}},
          {"a stray = ends the tag early", {"<a =x>y"}, {"tag[a]", "error 5 at 6"}},
          {"unclosed comment", {"<!-- x"}, {"error 2 at 9"}},
          {"text ends after the closing dashes", {"<!-- x --  "}, {"error 1 at 14"}},
          {"lone <", {"<"}, {"error 1 at 4"}},
          {"tag name at the end", {"x <a"}, {"text[x]", "error 1 at 7"}},
          {"attribute without = at the end", {"<a b"}, {"error 1 at 7"}},
          {"nothing after =", {"<a b="}, {"error 1 at 8"}},
          {"unclosed quote", {"<a href=\"x"}, {"error 1 at 13"}},
          {"declaration without >", {"<!DOCTYPE"}, {"error 1 at 12"}},
          {"script without its closing tag", {"<script>x=1;"}, {"tag[script]", "error 6 at 15"}},
          {"script of blanks only", {"<script>   "}, {"tag[script]", "error 6 at 14"}},
          {"closing tag must be exact", {"<script>x</script >"}, {"tag[script]", "error 6 at 22"}},
      },
      false);
}

// OnBlock gets each token as it lies in the text, before trimming or decoding, just before the
// token's own event. One line end after a tag, whether CR LF or a lone CR, is skipped, but a lone
// LF stays in the next text block. A run's block loses one trailing line end, so "a\r\n\r\n"
// blocks as "a\r\n". Tokens dropped by an error get no block.
TEST(HtmlTokenizerTest, BlockGetsRawTokens) {
  ExpectEvents(
      {
          {"tag, text, tag",
           {"<p>Hello</p>"},
           {"block[<p>]", "tag[p]", "block[Hello]", "text[Hello]", "block[</p>]", "tag[/p]"}},
          {"text before trimming", {"  x  "}, {"block[  x  ]", "text[x]"}},
          {"CR LF after a tag is skipped", {"<b>", "x"}, {"block[<b>]", "tag[b]", "block[x]", "text[x]"}},
          {"a lone CR after a tag is skipped", {"<b>\rx"}, {"block[<b>]", "tag[b]", "block[x]", "text[x]"}},
          {"a lone LF after a tag is not", {"<b>\nx"}, {"block[<b>]", "tag[b]", "block[\nx]", "text[x]"}},
          {"only one line end goes from a run",
           {"a", "", "<b>"},
           {"block[a\r\n]", "text[a]", "block[<b>]", "tag[b]"}},
          {"whole comment", {"<!-- c -->"}, {"block[<!-- c -->]", "comment[ c ]"}},
          {"script body",
           {"<script>a<b</script>"},
           {"block[<script>]", "tag[script]", "block[a<b]", "script[a<b]", "block[</script>]",
            "tag[/script]"}},
          {"a tag cut short by a stray =", {"<a =x>"}, {"block[<a =]", "tag[a]", "error 5 at 6"}},
          {"dropped tokens give no block", {"<a <b>"}, {"error 4 at 4", "error 5 at 6"}},
      },
      true);
}

TEST(HtmlTokenizerTest, TranslateDecodesNamesValuesAndTextOnly) {
  const std::vector<std::string> page = {
      "<!DOCTYPE a&amp;b>",
      "<a&lt; x&gt;=\"&#65;&#x42;\">&copy; &nope; &; R&D &#169;",
      "<!--&amp;--><script>&amp;</script>",
  };
  Recorder on(true);
  // Translation is on by default. Entities are decoded in declarations, tag and attribute names,
  // attribute values and text, but not in comments or script bodies, and blocks stay raw. Unknown
  // names and a bare "&" stay as written.
  EXPECT_THAT(
      on.Run(page),
      ElementsAre("block[<!DOCTYPE a&amp;b>]", "dtd[DOCTYPE a&b]", "block[<a&lt; x&gt;=\"&#65;&#x42;\">]",
                  "tag[a<]{x>=AB}", "block[&copy; &nope; &; R&D &#169;]", "text[\xA9 &nope; &; R&D \xA9]",
                  "block[<!--&amp;-->]", "comment[&amp;]", "block[<script>]", "tag[script]", "block[&amp;]",
                  "script[&amp;]", "block[</script>]", "tag[/script]"));

  Recorder off;
  // With translation off, every token is passed on exactly as written.
  off.parser.SetTranslate(false);
  EXPECT_THAT(off.Run(page), ElementsAre("dtd[DOCTYPE a&amp;b]", "tag[a&lt;]{x&gt;=&#65;&#x42;}",
                                         "text[&copy; &nope; &; R&D &#169;]", "comment[&amp;]", "tag[script]",
                                         "script[&amp;]", "tag[/script]"));
}

TEST(HtmlTokenizerTest, StopParseEndsAfterTheCurrentToken) {
  Recorder r;
  // StopParse takes effect after the current token, so the rest of the page, the stray ">"
  // included, yields nothing.
  r.parser.OnText = [&r](TLegHtmlParser& sender, std::string_view t) {
    r.Add("text", t);
    sender.StopParse();
  };
  const std::vector<std::string> page = {"<p>one</p>", "<p>two</p>", "x>y"};
  EXPECT_THAT(r.Run(page), ElementsAre("tag[p]", "text[one]"));
  // The stop does not outlive its parse.
  EXPECT_THAT(r.Reparse(), ElementsAre("tag[p]", "text[one]"));

  // Stopped from OnBlock, the tag itself is still reported in full.
  Recorder b;
  b.parser.OnBlock = [](TLegHtmlParser& sender, std::string_view t) {
    if (t == "</p>") sender.StopParse();
  };
  EXPECT_THAT(b.Run(page), ElementsAre("tag[p]", "text[one]", "tag[/p]"));
}

TEST(HtmlTokenizerTest, ErrorHandlerMayAbort) {
  const std::vector<std::string> page = {"a>b", "<p x=1>"};
  Recorder goOn;
  // When the error is handled but not aborted, the run holding the stray ">" is dropped and
  // parsing resumes at the tag.
  EXPECT_THAT(goOn.Run(page), ElementsAre("error 5 at 2", "tag[p]{x=1}"));

  Recorder abort;
  abort.abortOnError = true;
  EXPECT_THAT(abort.Run(page), ElementsAre("error 5 at 2"));

  // Without a handler an error changes nothing that follows it.
  Recorder silent;
  silent.parser.OnError = nullptr;
  EXPECT_THAT(silent.Run(page), ElementsAre("tag[p]{x=1}"));
}

TEST(HtmlTokenizerTest, HeldTextAndEndParser) {
  Recorder r;
  // With SetEndParser(true), Parse reads the text kept from the last parse made without it rather
  // than the content, and SetContent throws that kept text away.
  r.parser.SetEndParser(true);
  EXPECT_THAT(r.Run({"<p>"}), IsEmpty()) << "no text is held yet";

  r.parser.SetEndParser(false);
  EXPECT_THAT(r.Reparse(), ElementsAre("tag[p]"));
  r.parser.SetEndParser(true);
  EXPECT_THAT(r.Reparse(), ElementsAre("tag[p]")) << "the held text is parsed again";

  r.parser.SetContent({"<b>"});
  EXPECT_THAT(r.Reparse(), IsEmpty()) << "new lines drop the held text";
  r.parser.SetEndParser(false);
  EXPECT_THAT(r.Reparse(), ElementsAre("tag[b]"));
}

TEST(HtmlTokenizerTest, ContentSetDuringParseTakesEffectAfterIt) {
  Recorder r;
  // A handler may call SetContent during a parse, but the running parse keeps its own lines to the
  // end.
  r.parser.OnText = [&r](TLegHtmlParser& sender, std::string_view t) {
    r.Add("text", t);
    sender.SetContent({"<new>"});
    sender.Parse();  // ignored: a parse is running
  };
  EXPECT_THAT(r.Run({"<a>one", "<b>two"}), ElementsAre("tag[a]", "text[one]", "tag[b]", "text[two]"));
  r.parser.OnText = nullptr;
  EXPECT_THAT(r.Reparse(), ElementsAre("tag[new]"));
}

TEST(HtmlTokenizerTest, LastTagAndLastText) {
  Recorder r;
  std::vector<std::string> seenInOnTag;
  // Inside OnTag, LastTag already gives the raw tag being reported, with its brackets and
  // attributes.
  r.parser.OnTag = [&seenInOnTag](TLegHtmlParser& sender, std::string_view, const std::vector<std::string>&) {
    seenInOnTag.emplace_back(sender.LastTag());
  };
  r.Run({"<p class=x>Fish &amp; chips</p>", "<!x>"});
  EXPECT_THAT(seenInOnTag, ElementsAre("<p class=x>", "</p>"));
  // Declarations count as tags here: after the whole parse LastTag is "<!x>", while LastText holds
  // the decoded, trimmed text of the last run.
  EXPECT_EQ(r.parser.LastTag(), "<!x>");
  EXPECT_EQ(r.parser.LastText(), "Fish & chips");

  // Tokens are read where they lie during a parse; both outlive a text given to
  // ParseJoined, which may go once the parse ends.
  {
    auto text = std::make_unique<std::string>("<i>plain words<b>\r\n");
    r.parser.ParseJoined(*text);
    // Overwriting the buffer while it is still alive makes the checks below fail if LastTag or
    // LastText still pointed into it.
    text->assign(text->size(), 'x');
  }
  EXPECT_EQ(r.parser.LastTag(), "<b>");
  EXPECT_EQ(r.parser.LastText(), "plain words");
}

// LoadContent splits at CR LF, a lone LF or a lone CR, so "\n\r" is two breaks with an empty line
// between them. A final line end adds no empty line, and an empty page gives no lines.
TEST(HtmlTokenizerTest, LoadContentSplitsLikeALineList) {
  struct LoadCase {
    std::string page;
    std::vector<std::string> lines;
  };
  const std::vector<LoadCase> cases = {
      {"", {}},
      {"a", {"a"}},
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\nb\rc", {"a", "b", "c"}},
      {"a\n\rb", {"a", "", "b"}},
      {"\r\n\r\n", {"", ""}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.page));
    TLegHtmlParser parser;
    parser.LoadContent(c.page);
    EXPECT_THAT(parser.Content(), ElementsAreArray(c.lines));
  }
}

}  // namespace
}  // namespace folio
