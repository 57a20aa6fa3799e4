// Bringing pages from elsewhere into a manual: encodings, charset declarations,
// titles, names, links, style sheets, the contents file and the search index.

#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

#include "../core/test_support.h"
#include "core/kinds/contents_file.h"
#include "core/search/search_index.h"
#include "import/css_imports.h"
#include "import/import_contents.h"
#include "import/import_names.h"
#include "import/import_template.h"
#include "import/page_encoding.h"
#include "import/page_links.h"
#include "import/page_title.h"

namespace folio::test {
namespace {

// A byte order mark wins over any declaration, as the first case shows with its koi8-r meta.
// Declared names come back in lower case, with "UTF8" as "utf-8", and a name the converter cannot
// handle is still reported. Without a mark or declaration, valid UTF-8 holding non-ASCII bytes is
// taken as UTF-8, and anything else, plain ASCII included, as windows-1251.
TEST(PageEncodingTest, DetectsTheEncodingFromMarkDeclarationOrBytes) {
  struct Case {
    std::string bytes;
    std::string name;
    EncodingSource source;
  };
  const std::vector<Case> cases = {
      {"\xEF\xBB\xBF<meta charset=\"koi8-r\">x", "utf-8", EncodingSource::ByteOrderMark},
      {"\xFF\xFE<\0h\0", "utf-16le", EncodingSource::ByteOrderMark},
      {"<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=ISO-8859-1\">", "iso-8859-1",
       EncodingSource::MetaCharset},
      {"<meta charset='UTF8'>", "utf-8", EncodingSource::MetaCharset},
      {"<?xml version=\"1.0\" encoding=\"KOI8-R\"?><html>", "koi8-r", EncodingSource::XmlDeclaration},
      {"<p>" + std::string("\xD0\x9F\xD1\x80\xD0\xB8") + "</p>", "utf-8", EncodingSource::ValidUtf8},
      {"<p>\xCF\xF0\xE8</p>", "windows-1251", EncodingSource::Default},  // Windows-1251 bytes, not UTF-8
      {"<p>plain</p>", "windows-1251", EncodingSource::Default},
      {"<meta charset=\"shift_jis\">", "shift_jis", EncodingSource::MetaCharset},
  };
  for (const Case& c : cases) {
    const PageEncoding found = DetectPageEncoding(c.bytes);
    EXPECT_EQ(found.name, c.name) << c.bytes;
    EXPECT_EQ(found.source, c.source) << c.bytes;
  }
}

// references counts characters written as numeric references because Windows-1251 lacks them;
// malformed counts bytes that could not be read, each written as &#65533;.
TEST(PageEncodingTest, ConvertsToWindows1251WithReferencesForMissingCharacters) {
  struct Case {
    std::string bytes;
    std::string encoding;
    std::string text;  // expected, UTF-8 of the Windows-1251 bytes
    std::size_t references;
    std::size_t malformed;
  };
  // In the first case the mark is dropped and the arrow and the Greek letter become &#8594; and
  // &#955;, two references, while the euro sign keeps a byte of its own. In the utf-16be case two
  // 16-bit units make one character, written as one reference and counted once.
  const std::vector<Case> cases = {
      // Cyrillic and the euro sign are in the code page, the arrow and the Greek letter are not.
      {"\xEF\xBB\xBFПуск → €5, λ", "utf-8", "Пуск &#8594; €5, &#955;", 2, 0},
      {"a\xFF"
       "b",
       "utf-8", "a&#65533;b", 0, 1},
      {"caf\xE9 \x80", "iso-8859-1", "caf&#233; €", 1, 0},  // read as windows-1252, as browsers do
      {"\xF0\xD5\xD3\xCB", "koi8-r", "Пуск", 0, 0},
      {std::string("\xFF\xFE\x1F\x04\x92\x21", 6), "utf-16le", "П&#8594;", 1, 0},
      {std::string("\xD8\x3D\xDE\x00", 4), "utf-16be", "&#128512;", 1, 0},
      {"\xCF\xF3\xF1\xEA", "windows-1251", "Пуск", 0, 0},
  };
  for (const Case& c : cases) {
    const std::optional<ConvertedPage> page = ConvertPageToCp1251(c.bytes, c.encoding);
    ASSERT_TRUE(page.has_value()) << c.encoding;
    EXPECT_EQ(page->text, Cp(c.text)) << c.encoding;
    EXPECT_EQ(page->references, c.references) << c.encoding;
    EXPECT_EQ(page->malformed, c.malformed) << c.encoding;
  }
  // An encoding the converter does not know gives no page at all.
  EXPECT_FALSE(ConvertPageToCp1251("x", "shift_jis").has_value());
}

TEST(PageEncodingTest, DeclaresWindows1251InPlaceOrInsertsAMetaElement) {
  // When no declaration can be rewritten in place, this meta element is inserted after <head>,
  // else after the <html> tag, else after the doctype, else at the very start. An XML
  // declaration's encoding is rewritten, and the meta element is still added.
  const std::string meta = "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1251\">";
  const std::map<std::string, std::string> cases = {
      {"<head><meta charset=\"utf-8\"></head>", "<head><meta charset=\"windows-1251\"></head>"},
      {"<META http-equiv=Content-Type content=\"text/html; charset=ISO-8859-1\">",
       "<META http-equiv=Content-Type content=\"text/html; charset=windows-1251\">"},
      {"<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<html><head><title>t</title></head>",
       "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\n<html><head>" + meta + "<title>t</title></head>"},
      {"<HTML lang=ru><body>x", "<HTML lang=ru>" + meta + "<body>x"},
      {"<!DOCTYPE html><p>x", "<!DOCTYPE html>" + meta + "<p>x"},
      {"<p>x", meta + "<p>x"},
      // An XML declaration without "?>" ends at its ">": a later "encoding" is
      // not its own, and the meta element before it is still rewritten.
      {"<?xml version=1><head><meta charset=\"utf-8\"><p>encoding=\"koi8-r\"",
       "<?xml version=1><head><meta charset=\"windows-1251\"><p>encoding=\"koi8-r\""},
      // An "encoding" after a meta declaration is the meta's own text.
      {"<?xml <meta charset=\"utf-8\" lang=\"encoding=koi8-r\">",
       "<?xml <meta charset=\"windows-1251\" lang=\"encoding=koi8-r\">"},
      // An "encoding" inside a meta element that names its charset after it
      // (found by fuzzing: the meta's "charset" was overwritten and the page
      // was left declaring nothing it could read).
      {"<?xml <meta encoding=\"xcharset=\"utf-8\">",
       "<?xml <meta encoding=\"xcharset=\"windows-1251\">"},
  };
  for (const auto& [page, expected] : cases) EXPECT_EQ(DeclareWindows1251(page), expected) << page;
}

TEST(PageTitleTest, TakesTheTitleElseTheFirstHeading) {
  const std::map<std::string, std::string> cases = {
      {"<title>\n  Ввод &amp; вывод&nbsp;&mdash; &#8594;  </title>", "Ввод & вывод — ->"},
      {"<title>&#955; &#215; &#8202;2</title>", "? x 2"},
      // Latin letters with accents keep their plain letter; other scripts have no stand-in.
      {"<title>Podr&#281;cznik &#322;&#243;d&#378;, H&aring;ndbog, Stra&szlig;e, &#8364; &#969;</title>",
       "Podrecznik lodz, Handbog, Strasse, € ?"},
      {"<TITLE lang=ru>A<br>B</TITLE>", "A B"},
      {"<title> </title><h3>Third</h3><h1>First <b>bold</b></h1>", "Third"},
      {"<!-- <title>old</title> --><h2 id=x>Real &#x41;</h2>", "Real A"},
      {"<script>var t='<title>no</title>'</script><p>text", ""},
      {"<p>nothing</p>", ""},
  };
  for (const auto& [page, title] : cases) EXPECT_EQ(PageTitle(Cp(page)), Cp(title)) << page;
}

TEST(PageTitleTest, TitleElementGetsStandInsForMissingCharacters) {
  EXPECT_EQ(TitleWithStandIns(Cp("<head><title>A &#8594; Б &amp; &#955;</title></head><p>&#8594;")),
            Cp("<head><title>A -&gt; Б &amp; ?</title></head><p>&#8594;"));
  EXPECT_EQ(TitleWithStandIns("<title>Debian Y&#246;neticisinin El Kitab&#305;</title>"),
            "<title>Debian Yoneticisinin El Kitabi</title>");
  EXPECT_EQ(TitleWithStandIns("<title>plain &amp; simple</title>"), "<title>plain &amp; simple</title>");
  EXPECT_EQ(TitleWithStandIns("<p>no title &#8594;"), "<p>no title &#8594;");
}

// The ending comes off the title element only. A title that is nothing but the ending stays whole,
// and a heading with the same ending is not touched.
TEST(PageTitleTest, TitleElementLosesTheSharedEnding) {
  const std::string ending = Cp(" — Docs");
  EXPECT_EQ(TitleWithoutEnding(Cp("<title>os &amp; sys — Docs</title><h1>os — Docs</h1>"), ending),
            Cp("<title>os &amp; sys</title><h1>os — Docs</h1>"));
  EXPECT_EQ(TitleWithoutEnding(Cp("<title> — Docs</title>"), ending), Cp("<title> — Docs</title>"));
  EXPECT_EQ(TitleWithoutEnding("<title>Other</title>", ending), "<title>Other</title>");
}

// Whole names are compared without regard to case; a name merely containing one, such as
// "htmldoc", does not count.
TEST(ImportNamesTest, GenericDocumentFolderNamesAreKnownInAnyCase) {
  for (const char* name : {"html", "HTML", "doc", "Docs", "help", "manual"}) {
    EXPECT_TRUE(IsGenericDocumentFolderName(name)) << name;
  }
  for (const char* name : {"debian-handbook", "htmldoc", "", "pump-manual"}) {
    EXPECT_FALSE(IsGenericDocumentFolderName(name)) << name;
  }
}

TEST(ImportNamesTest, NamesThatCannotStandInAManualGetSafeUniqueNames) {
  // A name may hold Cyrillic letters, blanks, hyphens, underscores and parentheses. The names
  // refused are those with ";", "#", "*", "%", "?", a letter outside Windows-1251 or a leading
  // blank, along with ".." and the empty name.
  EXPECT_TRUE(IsManualSafeName("Глава 1.htm"));
  EXPECT_TRUE(IsManualSafeName("a-b_c (2).png"));
  for (const std::string name :
       {"a;b.htm", "a#b.htm", "a*b", "50%.htm", "что?.htm", "λ.htm", " a.htm", "..", ""}) {
    EXPECT_FALSE(IsManualSafeName(name)) << name;
  }
  EXPECT_EQ(ManualSafeName("λόγος;1.htm"), "______1.htm");  // five letters and the ";"
  // Outer blanks are trimmed and each refused character becomes "_"; ".." becomes a single "_".
  EXPECT_EQ(ManualSafeName(" a#b "), "a_b");
  EXPECT_EQ(ManualSafeName(".."), "_");

  const std::set<std::string> taken = {Cp("глава.htm"), "a_2.htm"};
  // Names clash without regard to case, Cyrillic included, and the number goes before the
  // extension. "Глава.htm" meets "глава.htm" and gets "_2", while "A.htm" finds "a.htm" and
  // "a_2.htm" taken and gets "_3".
  EXPECT_EQ(UniqueName("Глава.htm", taken), "Глава_2.htm");
  EXPECT_EQ(UniqueName("A.htm", {"a.htm", "a_2.htm"}), "A_3.htm");
  EXPECT_EQ(UniqueName("free.htm", taken), "free.htm");

  // Only the last part's extension counts, .htm or .html in any case. A dot in a folder name does
  // not matter, and "htm" alone has no extension.
  EXPECT_TRUE(IsHtmlPageName("x.HTM"));
  EXPECT_TRUE(IsHtmlPageName("dir.d/x.html"));
  EXPECT_FALSE(IsHtmlPageName("x.xhtml"));
  EXPECT_FALSE(IsHtmlPageName("htm"));

  // Natural order ignores case and compares runs of digits by their value, so "part1" < "Part2" <
  // "part10". "part02b" equals "Part2" in its number and comes after it by its extra letter.
  std::vector<std::string> names = {"part10", "Part2", "part1", "part02b", "appendix"};
  std::sort(names.begin(), names.end(),
            [](const std::string& a, const std::string& b) { return NaturalLess(a, b); });
  EXPECT_EQ(names, (std::vector<std::string>{"appendix", "part1", "Part2", "part02b", "part10"}));
}

// Each file is listed by its path in the source and its path in the manual; two of them were
// renamed because their names cannot stand in a manual.
ImportedFiles Files() {
  ImportedFiles files;
  AddImportedFile(files, "index.html", "index.html");
  AddImportedFile(files, "guide/intro.htm", "guide/intro.htm");
  AddImportedFile(files, "guide/a;b.htm", "guide/a_b.htm");
  AddImportedFile(files, "guide/my page.htm", "guide/my page.htm");
  AddImportedFile(files, "pics/λ.png", "pics/_.png");
  AddImportedAlias(files, "guide/plain.htm", "guide/intro.htm");  // a symbolic link to intro.htm
  // folderPage gives the page that a link to a folder leads to, with "" for the top folder.
  files.folderPage[""] = "index.html";
  files.folderPage["guide"] = "guide/intro.htm";
  return files;
}

// Kept is for a link left as written, Rewritten for a value that must change, Missing for a link
// naming no imported file, and Outside for one that climbs above the top folder.
TEST(PageLinksTest, ResolvesLinksAgainstTheImportedFiles) {
  const ImportedFiles files = Files();
  struct Case {
    std::string value;  // as written in guide/intro.htm (UTF-8 here)
    LinkFate fate;
    std::string rewritten;
  };
  // Percent escapes and references are decoded before lookup and a query is dropped. A folder link
  // goes to its folder page, a mismatch in case only is rewritten to the file's own case, and an
  // alias goes to the file it points at. Links with a scheme, an "@" address, a bare anchor or an
  // absolute path are kept.
  const std::vector<Case> cases = {
      {"../index.html#top", LinkFate::Kept, ""},
      {"a;b.htm#part", LinkFate::Rewritten, "a_b.htm#part"},
      {"my%20page.htm", LinkFate::Rewritten, "my page.htm"},
      {"../pics/%CE%BB.png", LinkFate::Rewritten, "../pics/_.png"},
      {"../pics/&#955;.png", LinkFate::Rewritten, "../pics/_.png"},
      {"../style.css?v=2", LinkFate::Missing, ""},
      {"intro.htm?x=1&amp;y=2", LinkFate::Rewritten, "intro.htm"},
      {"../guide/", LinkFate::Rewritten, "intro.htm"},
      {"../", LinkFate::Rewritten, "../index.html"},
      {"INTRO.HTM", LinkFate::Rewritten, "intro.htm"},
      {"gone.htm", LinkFate::Missing, ""},
      {"http://example.org/a.htm", LinkFate::Kept, ""},
      {"mailto:x@y", LinkFate::Kept, ""},
      {"docs@lists.example.org", LinkFate::Kept, ""},
      {"#anchor", LinkFate::Kept, ""},
      {"/usr/share/x.htm", LinkFate::Kept, ""},
      {"../../outside.htm", LinkFate::Outside, ""},
      {"plain.htm#x", LinkFate::Rewritten, "intro.htm#x"},
  };
  for (const Case& c : cases) {
    const ResolvedLink link = ResolveImportedLink(Cp(c.value), "guide/intro.htm", "guide/intro.htm", files);
    EXPECT_EQ(link.fate, c.fate) << c.value;
    EXPECT_EQ(link.value, Cp(c.rewritten)) << c.value;
  }
  // source is the linked file's path from the top folder, given even for a missing file.
  // "../../pics/../outside.htm" folds to "../outside.htm", and "Plain.htm" finds the alias in
  // another case.
  EXPECT_EQ(ResolveImportedLink("../index.html#top", "guide/intro.htm", "guide/intro.htm", files).source,
            "index.html");
  EXPECT_EQ(ResolveImportedLink("a;b.htm", "guide/intro.htm", "guide/intro.htm", files).source,
            "guide/a;b.htm");
  EXPECT_EQ(ResolveImportedLink("gone.htm", "guide/intro.htm", "guide/intro.htm", files).source,
            "guide/gone.htm");
  EXPECT_EQ(
      ResolveImportedLink("../../pics/../outside.htm", "guide/intro.htm", "guide/intro.htm", files).source,
      "../outside.htm");
  EXPECT_EQ(ResolveImportedLink("Plain.htm", "guide/intro.htm", "guide/intro.htm", files).source,
            "guide/intro.htm");
  // A page that was renamed links from its new folder.
  EXPECT_EQ(ResolveImportedLink("../pics/%CE%BB.png", "guide/a;b.htm", "guide/a_b.htm", files).value,
            "../pics/_.png");
}

// Values of href, src and background are rewritten in any tag, script included, and come back in
// double quotes. Comments, script text and other attributes such as alt and name are left alone,
// and blanks around "=" are allowed.
TEST(PageLinksTest, RewritesOnlyLinkAttributesOfTags) {
  const std::string page =
      "<a href=\"x\">x</a><!-- <a href=\"x\"> --><img alt=x SRC='x' width=3>"
      "<script src=x>var s = '<a href=\"x\">';</script><td background=x><a name=x href = x>";
  std::size_t changed = 0;
  const std::string out = RewriteLinkValues(
      page, [](std::string_view value) -> std::optional<std::string> { return std::string(value) + "1"; },
      changed);
  EXPECT_EQ(
      out,
      "<a href=\"x1\">x</a><!-- <a href=\"x\"> --><img alt=x SRC=\"x1\" width=3>"
      "<script src=\"x1\">var s = '<a href=\"x\">';</script><td background=\"x1\"><a name=x href = \"x1\">");
  // One count per rewritten value: the first a, img, script, td and the last a.
  EXPECT_EQ(changed, 5u);
}

// Only a frameset or iframe tag counts, in any case and followed by any blank. Those words in
// text, and a tag merely starting with "frameset", do not count.
TEST(PageLinksTest, TellsPagesBuiltOfFrames) {
  EXPECT_TRUE(UsesFrames("<FRAMESET cols=\"30%,*\"><frame src=toc.htm></FRAMESET>"));
  EXPECT_TRUE(UsesFrames("<p><iframe\nsrc=x.htm></iframe>"));
  EXPECT_FALSE(UsesFrames("<p>framesets and <iframes> are described here</p><frameset-like>"));
}

TEST(CssImportsTest, PutsImportedSheetsInPlace) {
  const std::map<std::string, std::string> sheets = {
      {"s/a.css", "@import url(\"b.css\");\na{}"},
      {"s/b.css", "@import 'c.css' screen; b{}"},
      {"s/c.css", "@import url(a.css); c{}"},  // a cycle back to the first sheet
  };
  // The loader resolves a name against the folder of the sheet that imports it, and returns no
  // sheet for a path the map lacks.
  const SheetLoader load = [&sheets](std::string_view from,
                                     std::string_view name) -> std::optional<ImportedSheet> {
    const std::string path = std::string(from.substr(0, from.rfind('/') + 1)) + std::string(name);
    const auto it = sheets.find(path);
    if (it == sheets.end()) return std::nullopt;
    return ImportedSheet{path, it->second};
  };
  std::size_t missing = 0;
  // Each @import gives way to the imported sheet, itself flattened and followed by a newline, and
  // media such as "screen" are dropped. c's import of a is already on the chain and yields
  // nothing, so c gives " c{}", b gives " c{}" + "\n" + " b{}", and a adds "\n" + "\na{}".
  EXPECT_EQ(FlattenCssImports(sheets.at("s/a.css"), "s/a.css", load, missing), " c{}\n b{}\n\na{}");
  EXPECT_EQ(missing, 0u);
  // An import inside a comment stays. @IMPORT in capitals is still taken, and one that does not
  // resolve is removed and counted in missing.
  EXPECT_EQ(FlattenCssImports("/* @import 'x.css'; */@IMPORT \"gone.css\";d{}", "s/d.css", load, missing),
            "/* @import 'x.css'; */d{}");
  EXPECT_EQ(missing, 1u);
}

TEST(ImportContentsTest, TreeFollowsFoldersWithTheIndexPageStandingForItsFolder) {
  const std::vector<ImportedPage> pages = {
      {Cp("pages\\index.html"), Cp("Руководство"), {}},
      {Cp("pages\\notes.htm"), Cp("Заметки; разное"), {}},
      {Cp("pages\\guide\\b.htm"), "B", {}},
      {Cp("pages\\guide\\index.htm"), "Guide", {}},
      {Cp("pages\\guide\\deep\\x.htm"), "X", {}},
      {Cp("pages\\ref\\part\\y.htm"), "Y", {}},
  };
  // Each folder becomes a book that its own index page stands for; a folder without one gets its
  // name as caption and no file. A folder holding a single page, or a chain of such folders
  // ("guide\deep", "ref\part"), is shown by that page with the book picture. A ";" in a caption
  // turns into ",".
  const std::string bytes = WriteContentsFile(BuildImportContents(pages, {"book.bmp", "page.bmp"}));
  EXPECT_EQ(bytes, Cp("Руководство;pages\\index.html;book.bmp\r\n"
                      "Заметки, разное;pages\\notes.htm;page.bmp\r\n"
                      "Guide;pages\\guide\\index.htm;book.bmp\r\n"
                      "\tB;pages\\guide\\b.htm;page.bmp\r\n"
                      "\tX;pages\\guide\\deep\\x.htm;book.bmp\r\n"
                      "ref;;book.bmp\r\n"
                      "\tY;pages\\ref\\part\\y.htm;book.bmp\r\n"));

  // The viewer's own reading of the file gives that tree.
  const ContentsModel model = PlaceContents(ParseContentsFile(bytes));
  // Nodes follow the file's lines in order, and a parent is given as the index of its node:
  // "Guide" is node 2 and "ref" node 5.
  ASSERT_EQ(model.nodes.size(), 7u);
  EXPECT_EQ(model.nodes[1].caption, Cp("Заметки, разное"));
  EXPECT_EQ(model.entries[1].file, "pages\\notes.htm");
  EXPECT_EQ(model.nodes[3].parent, 2);
  EXPECT_EQ(model.nodes[4].parent, 2);
  EXPECT_EQ(model.nodes[6].parent, 5);
  EXPECT_EQ(model.entries[5].file, "");
}

// Sets made of several books name each book's contents page after the book
// ("qtcore-index.html"); such a page stands for its folder when the folder has
// no index page of its own.
TEST(ImportContentsTest, APageNamedAsItsFoldersIndexStandsForAFolderWithoutIndexPage) {
  // Rank 0 is for a folder's index page in any case, 1 for a name ending in "-index" or "_index",
  // and 2 for any other name, "genindex" included. A lower rank stands for the folder.
  EXPECT_EQ(FolderPageRank("pages\\core\\INDEX.HTM"), 0);
  EXPECT_EQ(FolderPageRank("core/qtcore-index.html"), 1);
  EXPECT_EQ(FolderPageRank("core_index.htm"), 1);
  EXPECT_EQ(FolderPageRank("pages\\genindex.html"), 2);
  EXPECT_EQ(FolderPageRank("pages\\animation.html"), 2);

  const std::vector<ImportedPage> pages = {
      {"pages\\core\\animation.html", "Animation", {}},
      {"pages\\core\\core-index.html", "Core", {}},
      {"pages\\gui\\coords.html", "Coordinates", {}},
  };
  std::vector<std::string> order;
  for (const ContentsLine& line : BuildImportContents(pages, {})) {
    order.push_back(std::string(static_cast<std::size_t>(line.level), '.') + line.caption);
  }
  // "core-index.html" stands for the folder "core" though it is not named index, and "gui",
  // holding one page, is shown by that page.
  EXPECT_EQ(order, (std::vector<std::string>{"Core", ".Animation", "Coordinates"}));
}

TEST(ImportContentsTest, LinksFromAFoldersPagesGiveItsOrder) {
  // The top page links to c, then into the folder "z", then to a; a links to b.
  // The page d and the folder "m" (its node is its page M1) are reached by no link
  // and follow, pages first.
  std::vector<ImportedPage> pages = {
      {"pages\\index.htm", "Top", {3, 5, 1}},
      {"pages\\a.htm", "A", {2, 0}},
      {"pages\\b.htm", "B", {}},
      {"pages\\c.htm", "C", {}},
      {"pages\\d.htm", "D", {}},
      {"pages\\z\\deep\\z1.htm", "Z1", {}},
      {"pages\\m\\m1.htm", "M1", {}},
  };
  std::vector<std::string> order;
  for (const ContentsLine& line : BuildImportContents(pages, {})) {
    order.push_back(std::string(static_cast<std::size_t>(line.level), '.') + line.caption);
  }
  // Links are indices into pages. "z" appears where the top page links into it, with Z1 under it
  // as that folder's only page.
  EXPECT_EQ(order, (std::vector<std::string>{"Top", "C", "z", ".Z1", "A", "B", "D", "M1"}));
}

TEST(ImportContentsTest, PagesListingSeveralNewPagesHoldThem) {
  // A flat folder: the top page lists two chapters; chapter 1 lists its two
  // sections, section 1.1 leads on to 1.2 (already placed) and to an appendix
  // that only it reaches: the appendix stands beside section 1.1, not under it.
  std::vector<ImportedPage> pages = {
      {"pages\\index.htm", "Top", {1, 2}}, {"pages\\ch1.htm", "1", {3, 4}}, {"pages\\ch2.htm", "2", {0}},
      {"pages\\s11.htm", "1.1", {4, 5}},   {"pages\\s12.htm", "1.2", {}},   {"pages\\app.htm", "A", {}},
  };
  std::vector<std::string> order;
  // Pages that hold others get the first picture, and pages holding none get the second.
  for (const ContentsLine& line : BuildImportContents(pages, {"book", "page"})) {
    order.push_back(std::string(static_cast<std::size_t>(line.level), '.') + line.caption + " " +
                    line.picture);
  }
  EXPECT_EQ(order,
            (std::vector<std::string>{"Top book", "1 book", ".1.1 page", ".1.2 page", ".A page", "2 page"}));

  // Chapter 2's navigation bar links to section 1.3 ("previous") and 2.1
  // ("next") before its own list and to 1.3 again right after it; listing
  // fewer pages than chapter 1 it would take section 1.3, but those links
  // stand in no run of three or out of reading order.
  pages = {
      {"pages\\index.htm", "Top", {1, 2}},
      {"pages\\ch1.htm", "1", {3, 4, 5, 8}},
      {"pages\\ch2.htm", "2", {5, 6, 1, 6, 7, 5}},
      {"pages\\s11.htm", "1.1", {}},
      {"pages\\s12.htm", "1.2", {}},
      {"pages\\s13.htm", "1.3", {}},
      {"pages\\s21.htm", "2.1", {}},
      {"pages\\s22.htm", "2.2", {}},
      {"pages\\s14.htm", "1.4", {}},
  };
  order.clear();
  for (const ContentsLine& line : BuildImportContents(pages, {})) {
    order.push_back(std::string(static_cast<std::size_t>(line.level), '.') + line.caption);
  }
  // Chapter 2 keeps 2.1 and 2.2, which it lists in a row and in reading order, while 1.3 stays
  // under chapter 1.
  EXPECT_EQ(order,
            (std::vector<std::string>{"Top", "1", ".1.1", ".1.2", ".1.3", ".1.4", "2", ".2.1", ".2.2"}));
}

TEST(ImportContentsTest, SearchIndexLinesReadBackAsFileAndTitle) {
  const std::vector<ImportedPage> pages = {{"pages\\a.htm", Cp("Итоги: a=b #:# c"), {}},
                                           {"pages\\b.htm", "two\nlines", {}}};
  // Colons, equals signs and "#:#" in a title survive the round trip, and a line break becomes a
  // blank.
  const std::vector<std::string> lines = SplitIndexLines(WriteSearchIndex(pages));
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(ParseIndexLine(lines[0]).file, "pages\\a.htm");
  EXPECT_EQ(ParseIndexLine(lines[0]).title, Cp("Итоги: a=b #:# c"));
  EXPECT_EQ(ParseIndexLine(lines[1]).title, "two lines");
}

// Shared titles get their file names; a folder's index page, its folder's name
// (a book's one-page and many-page editions side by side: "menu-policy-1.html"
// and the folder "menu-policy.html" with its "index.html").
TEST(ImportContentsTest, SharedTitlesGetTheirFileOrBookFolderNames) {
  // Titles clash without regard to case. A page with a clashing title gets its file name, except
  // that an index or Default page gets its folder's name. A title shared with no other page stays
  // as it is.
  std::vector<ImportedPage> pages = {{"pages\\genindex-A.html", "Index", {}},
                                     {"pages\\genindex-B.html", "INDEX", {}},
                                     {"pages\\sub\\other.htm", "Other", {}},
                                     {"pages\\menu-policy-1.html", "Menu", {}},
                                     {"pages\\menu-policy.html\\index.html", "Menu", {}},
                                     {"pages\\perl\\Default.htm", "Menu", {}},
                                     {"pages\\index.html", "Menu", {}}};
  DistinguishSharedTitles(pages);
  EXPECT_EQ(pages[0].title, "Index (genindex-A.html)");
  EXPECT_EQ(pages[1].title, "INDEX (genindex-B.html)");
  EXPECT_EQ(pages[2].title, "Other");
  EXPECT_EQ(pages[3].title, "Menu (menu-policy-1.html)");
  EXPECT_EQ(pages[4].title, "Menu (menu-policy.html)");
  EXPECT_EQ(pages[5].title, "Menu (perl)");
  EXPECT_EQ(pages[6].title, "Menu (index.html)");  // the top folder's index: no book folder to name
}

TEST(ImportContentsTest, TheEndingMostTitlesShareNamesTheSet) {
  const std::vector<std::string> titles = {Cp("os — Misc — Python 3.11 documentation"),
                                           Cp("sys — Python 3.11 documentation"),
                                           Cp("Index — Python 3.11 documentation"), "Search"};
  // The ending is the one most titles share, 3 of the 4 here, and it starts at its separator;
  // TitleEndingName drops that separator.
  const std::string ending = CommonTitleEnding(titles);
  EXPECT_EQ(ending, Cp(" — Python 3.11 documentation"));
  EXPECT_EQ(TitleEndingName(ending), "Python 3.11 documentation");
  EXPECT_EQ(WithoutTitleEnding(titles[0], ending), Cp("os — Misc"));
  // A title that is only the ending keeps it.
  EXPECT_EQ(WithoutTitleEnding(Cp(" — Python 3.11 documentation"), ending),
            Cp(" — Python 3.11 documentation"));
  // There is no ending when every title's ending differs, or when there is a single title.
  EXPECT_EQ(CommonTitleEnding({"a - x", "b - y", "c - z"}), "");
  EXPECT_EQ(CommonTitleEnding({"only - one"}), "");
}

TEST(ImportTemplateTest, FillsPlaceholdersWithOneLineValues) {
  // TemplateTitle collapses blanks and line breaks into single blanks and trims the result.
  // ImportRegistryKey puts the name under a fixed key and joins its words with "_", dropping
  // punctuation.
  const ImportTemplateValues values{TemplateTitle(Cp("  Руководство\r\n по  ремонту ")), "pages\\index.html",
                                    "12", ImportRegistryKey(Cp("Руководство: ИП-3010 (ред. 2)"))};
  EXPECT_EQ(values.title, Cp("Руководство по ремонту"));
  EXPECT_EQ(values.reg, Cp("Software\\Folio\\Imported\\Руководство_ИП_3010_ред_2"));
  // Known placeholders are replaced; an unknown one such as %X%, and a lone "%", stay as written.
  EXPECT_EQ(FillImportTemplate("caption=%TITLE%\r\naction=html_load*v*%START%//%PAGES% %X% 100%", values),
            Cp("caption=Руководство по ремонту\r\naction=html_load*v*pages\\index.html//12 %X% 100%"));
  EXPECT_EQ(TemplateTitle(std::string(300, 'x')).size(), 149u);  // a word too long to cut at a blank
}

}  // namespace
}  // namespace folio::test
