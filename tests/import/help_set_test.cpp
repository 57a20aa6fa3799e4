// Reading a help set's own description: the sitemaps of its contents and
// keyword index, its project file and a compiled file's #SYSTEM, the code page
// of its language, and what the importer makes of them (tree lines, keyword
// page, the index window's lines of the template).

#include <cstdint>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

#include "../core/test_support.h"
#include "import/help_import.h"
#include "import/help_project.h"
#include "import/help_sitemap.h"
#include "import/import_template.h"

namespace folio::test {
namespace {

// Entries as ".name=local1|name2:local2" (one dot per level, a target's own
// name before its local), "+see" for a "See Also" keyword.
std::vector<std::string> Shown(const std::vector<SitemapEntry>& entries) {
  std::vector<std::string> out;
  for (const SitemapEntry& entry : entries) {
    // Each level adds one leading dot, so the entry "Deep" at level 2 with the local "d.htm" shows
    // as "..Deep=d.htm", while a level-0 entry gets no dot.
    std::string line = std::string(static_cast<std::size_t>(entry.level), '.') + entry.name + "=";
    for (std::size_t i = 0; i < entry.targets.size(); ++i) {
      // A "|" goes before every target but the first. A target's name and its ":" appear only when
      // the name is not empty, so the targets Replacing/a.htm and Faults/b.htm give
      // "Replacing:a.htm|Faults:b.htm".
      line += (i ? "|" : "") + (entry.targets[i].name.empty() ? "" : entry.targets[i].name + ":") +
              entry.targets[i].local;
    }
    // Each see-also keyword follows a blank and a "+", so an entry with no page and the see-also
    // "new" shows as "old= +new".
    for (const std::string& also : entry.seeAlso) line += " +" + also;
    out.push_back(line);
  }
  return out;
}

// Builds one list item holding a sitemap object. Item("") gives an object with no parameters,
// which the reader is expected to drop.
std::string Item(std::string_view params) {
  return "<LI><OBJECT type=\"text/sitemap\">" + std::string(params) + "</OBJECT>\n";
}
// Name and value both go between double quotes without escaping, so no value in the cases may hold
// a double quote.
std::string Param(std::string_view name, std::string_view value) {
  return "<param name=\"" + std::string(name) + "\" value=\"" + std::string(value) + "\">";
}

TEST(HelpSitemapTest, ReadsEntriesTheirNestingAndTheirPages) {
  struct Case {
    const char* name;
    std::string text;
    std::vector<std::string> expected;
  };
  // In the first case the leading site-properties object is not an item and yields no entry, and
  // "Pump", with no Local, still shows as an entry with no page. In the levels case three lists
  // opened before the first item still give level 0, and three more opened at once give only one
  // step.
  const Case cases[] = {
      {"nested contents with a heading that names no page",
       "<OBJECT type=\"text/site properties\"><param name=\"ImageType\" value=\"Folder\"></OBJECT>\n<UL>\n" +
           Item(Param("Name", "Intro") + Param("Local", "intro.htm")) + Item(Param("Name", "Pump")) +
           "<UL>\n" + Item(Param("Name", "Seal") + Param("Local", "pump/seal.htm#check")) + "<UL>" +
           Item(Param("Name", "Deep") + Param("Local", "d.htm")) + "</UL></UL>\n" +
           Item(Param("Name", "Faults") + Param("Local", "faults.htm")) + "</UL>",
       {"Intro=intro.htm", "Pump=", ".Seal=pump/seal.htm#check", "..Deep=d.htm", "Faults=faults.htm"}},
      {"a keyword with several pages, each named, and a sub-keyword",
       "<ul>" +
           Item(Param("Name", "seal") + Param("Name", "Replacing") + Param("Local", "a.htm") +
                Param("Name", "Faults") + Param("Local", "b.htm")) +
           "<ul>" + Item(Param("Name", "leak") + Param("Local", "a.htm#x")) + "</ul></ul>",
       {"seal=Replacing:a.htm|Faults:b.htm", ".leak=a.htm#x"}},
      {"several pages without names of their own, and a see-also keyword",
       "<ul>" + Item(Param("Name", "k") + Param("Local", "a.htm") + Param("Local", "b.htm")) +
           Item(Param("Name", "old") + Param("See Also", "new")) + "</ul>",
       {"k=a.htm|b.htm", "old= +new"}},
      {"case of tags and names ignored; references decoded; blanks collapsed",
       "<Ul><li><object TYPE=\"Text/Sitemap\"><PARAM NAME=\"name\" VALUE=\"A &amp;  B\n\">"
       "<param name=\"LOCAL\" value=\"a&amp;b.htm\"></object></uL>",
       {"A & B=a&b.htm"}},
      {"an object left open ends at the next item; empty objects are dropped",
       "<ul>" + std::string("<li><object type=\"text/sitemap\">") + Param("Name", "open") +
           Param("Local", "o.htm") + Item("") + Item(Param("Name", "next")) + "</ul>",
       {"open=o.htm", "next="}},
      {"levels start at 0 and never jump more than one step",
       "<ul><ul><ul>" + Item(Param("Name", "deep")) + "</ul></ul>" + Item(Param("Name", "up")) +
           "<ul><ul><ul>" + Item(Param("Name", "jump")) + "</ul></ul></ul></ul>",
       {"deep=", "up=", ".jump="}},
      {"entries outside any list and unbalanced closing lists",
       "</ul></ul>" + Item(Param("Name", "loose")) + "<ul>" + Item(Param("Name", "in")),
       {"loose=", ".in="}},
      {"no sitemap at all", "<html><body><p>text</p></body></html>", {}},
  };
  for (const Case& c : cases) {
    // Names the failing case in the test output.
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Shown(ReadSitemap(c.text)), c.expected);
  }
}

// A local's path is taken relative to the set: a leading slash goes, backslashes become slashes,
// everything up to a "::" is dropped and the anchor after "#" is split off. A web or mail link, or
// an empty local, names no page and gives an empty path and anchor.
TEST(HelpSitemapTest, LocalsNamePathsInsideTheSet) {
  const struct {
    std::string_view local;
    std::string path;
    std::string anchor;
  } cases[] = {
      {"pump/seal.htm#check", "pump/seal.htm", "check"},
      {"/html/a.htm", "html/a.htm", ""},
      {"dir\\b.htm", "dir/b.htm", ""},
      {"mk:@MSITStore:C:\\help\\pump.chm::/html/a.htm#x", "html/a.htm", "x"},
      {"ms-its:pump.chm::/start.htm", "start.htm", ""},
      {"MS-ITS:pump.chm", "", ""},  // the file itself, no page
      {"http://example.org/a.htm", "", ""},
      {"mailto:someone@example.org", "", ""},
      {"", "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.local));
    EXPECT_EQ(SitemapLocalPath(c.local), c.path);
    EXPECT_EQ(SitemapLocalAnchor(c.local), c.anchor);
  }
}

TEST(HelpProjectTest, ReadsTheOptionsOfAProjectFile) {
  // Keys are matched without regard to case and with blanks trimmed, as "  contents FILE = toc.hhc
  // " shows. A line starting with ";" is skipped, and only the [OPTIONS] section counts, so the
  // Title under [FILES] is ignored.
  const HelpSetInfo info = ReadHelpProjectFile(
      "[OPTIONS]\r\nCompiled file=pump.chm\r\n  contents FILE = toc.hhc \r\nIndex file=keys.hhk\r\n"
      "Default topic=html\\start.htm\r\nLanguage=0x419 Russian\r\nTitle=Pump: repair\r\n; Title=comment\r\n"
      "\r\n[FILES]\r\nTitle=not an option\r\nstart.htm\r\n[WINDOWS]\r\nmain=\"x\",\"toc.hhc\"\r\n");
  // The fields compare as title, default topic, contents file, index file and language id. The
  // default topic keeps its backslash, and "0x419 Russian" gives the hexadecimal number before the
  // blank.
  EXPECT_EQ(info, (HelpSetInfo{"Pump: repair", "html\\start.htm", "toc.hhc", "keys.hhk", 0x419}));
  // A key before any section is ignored, and a decimal language id is read as well.
  EXPECT_EQ(ReadHelpProjectFile("Title=outside any section\n[OPTIONS]\nLanguage=1049\n").lcid, 1049u);
  // A language with no number gives 0, and empty text gives the default info.
  EXPECT_EQ(ReadHelpProjectFile("[OPTIONS]\nLanguage=Russian\n").lcid, 0u);
  EXPECT_EQ(ReadHelpProjectFile(""), HelpSetInfo{});
}

// A #SYSTEM as a compiler writes it: the version, then code, length, data.
std::string SystemRecord(std::uint16_t code, std::string_view data) {
  // The code goes in two bytes, low byte first, then the data's length in two bytes the same way,
  // so code 9 with "chmcmd" starts with the bytes 09 00 06 00.
  std::string out;
  out += static_cast<char>(code & 0xFF);
  out += static_cast<char>(code >> 8);
  out += static_cast<char>(data.size() & 0xFF);
  out += static_cast<char>(data.size() >> 8);
  return out + std::string(data);
}

TEST(HelpProjectTest, ReadsACompiledFilesSystemRecords) {
  const std::string lcid("\x19\x04\x00\x00\x00\x00\x00\x00", 8);  // 0x419 and more of its block
  // Four bytes of version come before the first record. Records 9 and 16 leave no trace in the
  // info. In records 0 and 2 a zero byte ends the text, so "start.htm\0junk" reads as "start.htm".
  const std::string system = std::string("\x03\x00\x00\x00", 4) + SystemRecord(9, "chmcmd") +
                             SystemRecord(0, std::string("toc.hhc\0", 8)) + SystemRecord(1, "keys.hhk") +
                             SystemRecord(2, std::string("start.htm\0junk", 14)) + SystemRecord(3, "Title") +
                             SystemRecord(4, lcid) + SystemRecord(16, "Arial,8,204");
  // Codes 0 to 4 fill the contents file, index file, default topic, title and language id.
  EXPECT_EQ(ReadChmSystem(system), (HelpSetInfo{"Title", "start.htm", "toc.hhc", "keys.hhk", 0x419}));

  // A record running past the end stops the reading; what came before stays.
  const std::string cut = system.substr(0, system.find("Title") + 2);
  // The cut leaves two of the five bytes that record 3 declares, so the title stays empty and the
  // language record after it is never read.
  EXPECT_EQ(ReadChmSystem(cut), (HelpSetInfo{"", "start.htm", "toc.hhc", "keys.hhk", 0}));
  // A language block too short for its id gives none.
  EXPECT_EQ(ReadChmSystem(std::string(4, '\0') + SystemRecord(4, "\x19\x04")).lcid, 0u);
  // One byte, shorter than the version, gives the default info.
  EXPECT_EQ(ReadChmSystem("\x03"), HelpSetInfo{});
}

TEST(HelpProjectTest, TheLanguageGivesTheCodePageOfUndeclaredPages) {
  const struct {
    std::uint32_t lcid;
    const char* encoding;
  } cases[] = {
      {0x419, "windows-1251"},
      {0x422, "windows-1251"},
      {0x423, "windows-1251"},
      {0x402, "windows-1251"},
      {0xC1A, "windows-1251"},
      {0x81A, ""},
      {0x409, "windows-1252"},
      {0x407, "windows-1252"},
      {0x411, ""},
      {0x405, ""},
      {0, ""},
  };
  // The ids 0xC1A and 0x81A share their low ten bits yet map differently, so the result depends on
  // the whole id and not only its low ten bits. An id the table lacks, and 0, give no encoding. A
  // failure prints the id in hexadecimal.
  for (const auto& c : cases) EXPECT_EQ(EncodingOfLcid(c.lcid), c.encoding) << std::hex << c.lcid;
}

TEST(HelpImportTest, SitemapTextIsReadInItsDeclaredOrItsLanguagesEncoding) {
  const std::string cyrillic = Cp("Насос");
  // Text already in Windows-1251 comes back unchanged.
  EXPECT_EQ(HelpTextToCp1251(cyrillic, "windows-1251"), cyrillic);
  // Though declared as windows-1252, bytes that form valid UTF-8 are read as UTF-8.
  EXPECT_EQ(HelpTextToCp1251("\xD0\x9D\xD0\xB0\xD1\x81\xD0\xBE\xD1\x81", "windows-1252"), cyrillic);  // UTF-8
  // A windows-1252 letter that Windows-1251 lacks becomes a numeric reference: 0xE9 is 233.
  EXPECT_EQ(HelpTextToCp1251("caf\xE9", "windows-1252"), "caf&#233;");
  EXPECT_EQ(HelpTextToCp1251("caf\xE9", ""), "caf\xE9");  // nothing known: as Windows-1251 already
}

TEST(HelpImportTest, ContentsLinesKeepHeadingsAndDropEntriesLeadingNowhere) {
  const std::vector<SitemapEntry> entries = {
      {0, "Intro", {{"", "intro.htm"}}, {}},
      {0, "Part", {}, {}},                       // a heading with entries under it
      {1, "", {{"", "a.htm#x"}}, {}},            // no name: its page's title
      {1, "Gone", {{"", "gone.htm"}}, {}},       // leads nowhere, nothing under it
      {0, "Lost part", {{"", "gone.htm"}}, {}},  // leads nowhere, but holds an entry
      {1, "Second try", {{"", "gone.htm"}, {"", "b.htm"}}, {}},
      {0, "Empty heading", {}, {}},
      {0, "a;b", {{"", "b.htm"}}, {}},
  };
  // A local starting with "gone" resolves to no page. Any other maps to its file under "pages\"
  // and to a title built from the local without its anchor, so "a.htm#x" gets "Title of a.htm".
  const HelpPageOf pageOf = [](const SitemapTarget& target) -> std::optional<HelpPage> {
    if (target.local.starts_with("gone")) return std::nullopt;
    return HelpPage{"pages\\" + target.local, "Title of " + target.local.substr(0, target.local.find('#'))};
  };
  std::size_t unresolved = 0;
  // Going by the expected lines, the first picture is for heading lines and the second for lines
  // with a page.
  const std::vector<ContentsLine> lines =
      HelpContentsLines(entries, pageOf, {"book.bmp", "page.bmp"}, unresolved);
  // A heading with no page of its own stays, with an empty file, while entries under it stay. An
  // unnamed entry takes its page's title, an entry takes the first of its targets that resolves,
  // and ";" in a caption becomes ",", since ";" separates the contents file's fields.
  const std::vector<ContentsLine> expected = {
      {0, "Intro", "pages\\intro.htm", "page.bmp"},        {0, "Part", "", "book.bmp"},
      {1, "Title of a.htm", "pages\\a.htm#x", "page.bmp"}, {0, "Lost part", "", "book.bmp"},
      {1, "Second try", "pages\\b.htm", "page.bmp"},       {0, "a,b", "pages\\b.htm", "page.bmp"},
  };
  EXPECT_EQ(lines, expected);
  EXPECT_EQ(unresolved, 3u);  // "Gone", "Lost part"'s page and "Empty heading"
}

TEST(HelpImportTest, TheKeywordPageNestsKeywordsAndLinksTheirPages) {
  const std::vector<SitemapEntry> keywords = {
      {0, "one", {{"", "a.htm"}}, {}},
      {0, "two <pages>", {{"First", "a.htm#x"}, {"", "b.htm"}, {"", "gone.htm"}}, {}},
      {1, "sub", {{"", "b.htm"}}, {"one"}},
      {2, "subsub", {{"", "gone.htm"}}, {}},
      {0, "last", {{"", "c&d.htm"}}, {}},
  };
  std::size_t unresolved = 0;
  // The arguments after the resolver are the page title and the words shown before see-also
  // keywords. The unresolved counter counts targets that give no link.
  const std::string page = HelpGlossaryPage(
      keywords,
      [](const SitemapTarget& target) -> std::optional<GlossaryLink> {
        if (target.local == "gone.htm") return std::nullopt;
        // A target's own name is the link text; an unnamed target gets "Page " followed by its
        // local.
        return GlossaryLink{target.local, target.name.empty() ? "Page " + target.local : target.name};
      },
      "Index", "see also", unresolved);
  // The two targets on gone.htm, one under "two <pages>" and one under "subsub".
  EXPECT_EQ(unresolved, 2u);
  EXPECT_NE(page.find("<title>Index</title>"), std::string::npos);
  EXPECT_NE(page.find("charset=windows-1251"), std::string::npos);
  // The head is checked only for its title and charset; the rest is compared from the heading on.
  const std::string body = page.substr(page.find("<h1>"));
  // A keyword with one linked page is itself the link. With several pages, its text is followed by
  // ": " and the links joined by "; ". A keyword whose pages all fail is plain text. Sub-keywords
  // nest in a list inside their parent's item, "<", ">" and "&" are escaped in text and href
  // alike, and lines end in CRLF.
  EXPECT_EQ(body,
            "<h1>Index</h1>\r\n<ul>\r\n"
            "<li><a href=\"a.htm\">one</a></li>\r\n"
            "<li>two &lt;pages&gt;: <a href=\"a.htm#x\">First</a>; <a href=\"b.htm\">Page b.htm</a><ul>\r\n"
            "<li><a href=\"b.htm\">sub</a> <span class=\"also\">(see also: one)</span><ul>\r\n"
            "<li>subsub</li></ul>\r\n</li></ul>\r\n</li>\r\n"
            "<li><a href=\"c&amp;d.htm\">last</a></li></ul>\r\n"
            "</body>\r\n</html>\r\n");
}

TEST(HelpImportTest, TemplateLinesDependOnTheKeywordIndex) {
  // A %IF_INDEX% line is kept, without its marker, only when there is a keyword page, and a
  // %IF_NO_INDEX% line only when there is none. The marker anywhere but at a line's start stays as
  // written, and %GLOSSARY% becomes the keyword page's path.
  const std::string text =
      "[keys]\n%IF_INDEX%index=F3*go_tesaurus\nfind=Ctrl+F\n%IF_NO_INDEX%anchor=1\n%IF_INDEX%anchor=2\n"
      "load=%GLOSSARY%\nkeep=%IF_INDEX% in the middle\n%IF_INDEX%last";
  // The fifth value is the keyword page's path, which is the only value this text refers to.
  ImportTemplateValues values{"T", "s", "1", "r", "pages\\keywords.htm"};
  EXPECT_EQ(FillImportTemplate(text, values),
            "[keys]\nindex=F3*go_tesaurus\nfind=Ctrl+F\nanchor=2\nload=pages\\keywords.htm\n"
            "keep=%IF_INDEX% in the middle\nlast");
  values.glossary.clear();
  // With no keyword page the last line is dropped whole, so the text ends with the newline of the
  // line before it, and %GLOSSARY% becomes empty.
  EXPECT_EQ(FillImportTemplate(text, values),
            "[keys]\nfind=Ctrl+F\nanchor=1\nload=\nkeep=%IF_INDEX% in the middle\n");
}

}  // namespace
}  // namespace folio::test
