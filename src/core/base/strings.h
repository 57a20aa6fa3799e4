#pragma once
// Small string helpers used all over Folio: cutting separated lists, filling
// action templates, tidying captions, searching lists of lines and framing
// generated HTML pages.
//
// Text is Windows-1251 bytes in std::string. Lower-casing goes through the
// code page's table (core/cp1251.h), so Cyrillic letters fold as well. A
// "blank" here is the space character only; tabs are ordinary characters.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace folio {

// Cuts the first item off a separated list. Returns the text before the first
// occurrence of separator (compared with case) and leaves in text what follows
// the separator. When the separator does not occur, or is empty, returns the
// whole text and leaves text empty. Calling it until text is empty walks the
// list; a separator at the very end yields no empty last item.
std::string SplitFirst(std::string& text, std::string_view separator);

// Cuts the first n characters off text and returns them; a text shorter than
// n is returned whole and text becomes empty.
std::string CutFirst(std::size_t n, std::string& text);

// Item n (counted from 1) of a list separated by "*"; empty for n <= 0 and
// for an n beyond the last item.
std::string GetStarItem(std::string_view text, int n);

// Puts value into an action template: every "insert" (compared with case)
// becomes value. With append set and a result equal to the action (nothing
// was replaced), value is added as a new "*" argument; a trailing "*" of the
// action is reused. An empty action gives an empty result.
std::string InsertIntoAction(std::string_view action, std::string_view value, bool append);

// Drops line breaks (CR and LF, which join the words around them) and every
// blank that would follow another blank in the result. Other characters,
// tabs included, are kept, so a single leading or trailing blank stays.
std::string CollapseWhitespace(std::string_view text);

// Shortens a caption to fewer than n characters, cutting before the last
// blank of its first n - 1 characters and adding "...". Without such a blank
// the first n - 1 characters are returned as they are. n == 0 or n greater
// than the length leaves the text unchanged; a negative n gives an empty text.
std::string ShortenAtWord(std::string_view text, int n);

// Index of the first item, from start upwards, that contains text (with
// prefixOnly: that begins with it), both lower-cased; -1 when none does, when
// text is empty or when start is not below the item count. A negative start
// counts as 0. progress, when set, is called after each item examined with the
// index that follows it (the matching item included), so a caller can move a
// progress bar and keep its window responsive during a long search.
int FindInList(const std::vector<std::string>& items, std::string_view text, int start,
               const std::function<void(int)>& progress, bool prefixOnly);

// Frames generated page lines as an HTML document: AddHtmlHeader puts
// "<html>", "<head></head>" and "<body " + attributes + ">" before the first
// line; AddHtmlFooter appends "</body>" and "</html>".
void AddHtmlHeader(std::vector<std::string>& lines, std::string_view attributes);
void AddHtmlFooter(std::vector<std::string>& lines);

}  // namespace folio
