#pragma once
// The title of an imported page, for the contents tree and the search index:
// the text of its <title> element, else of its first heading (h1 to h6), with
// tags dropped, character references decoded and blanks collapsed.
//
// The page is Windows-1251 text (as the importer writes it); any bytes parse.

#include <string>
#include <string_view>

namespace folio {

// Decodes the character references of a piece of page text into Windows-1251:
// the HTML 4 names of Latin-1 and the common typographic ones (mdash, hellip,
// rsquo...), decimal and hexadecimal numbers. A character the code page lacks
// becomes a plain stand-in where one reads well ("->" for an arrow, "<=", "x"
// for the multiplication sign, a blank for thin spaces, the plain letter for a
// Latin letter with an accent: "å" is "a", "ł" is "l", "ß" is "ss"), else "?";
// an unknown name stays as written.
std::string DecodeTextReferences(std::string_view text);

// Makes a text fit for one line of a list: tags dropped, references decoded,
// every run of blanks, tabs, line breaks and other control characters made one
// blank, blanks at both ends removed.
std::string PlainTitleText(std::string_view html);

// The page's title as above; "" when it has neither a non-empty title nor a
// non-empty heading. Text inside comments, scripts and style sheets is skipped.
std::string PageTitle(std::string_view page);

// The page with the text of its <title> element written with plain stand-ins
// for numeric references to characters the code page lacks ("a &#8594; b"
// becomes "a -&gt; b"): the viewer shows titles as Windows-1251 text, where
// such a character would be a "?". Other pages are returned unchanged.
std::string TitleWithStandIns(std::string_view page);

// The page with the text of its <title> element without `ending` (Windows-1251,
// compared with the element's plain text, see PlainTitleText), so the viewer's
// title label shows what tells the page apart. A page whose title does not end
// so, or is nothing but the ending, is returned unchanged.
std::string TitleWithoutEnding(std::string_view page, std::string_view ending);

}  // namespace folio
