#pragma once
// File names of pages and pictures brought into a manual from elsewhere.
//
// A manual names its files in Windows-1251 inside contents files, the search
// index and action strings, so a name must be representable in that code page
// and must not hold a character those formats or the page view give a meaning:
// ";" (contents fields), "#" (anchors, "#:#" of the index), "*" (action
// arguments), "%" and "?" (read as URL escapes and queries), "\" (folders of
// manual names), ":" (drive letters), '"', "<", ">", "|" and control
// characters. Names here are single components (no "/"), UTF-8 as on the disk.

#include <set>
#include <string>
#include <string_view>

namespace folio {

// Whether the name can stand in a manual as it is.
bool IsManualSafeName(std::string_view utf8Name);

// The name with every character that cannot stand replaced by "_", blanks at
// both ends removed, and a name left empty (or "." or "..") made "_".
std::string ManualSafeName(std::string_view utf8Name);

// The name itself when its Windows-1251 lower-case form is not in `taken`,
// else the first of name_2, name_3... (the number before the extension) that
// is not. `taken` holds lower-cased Windows-1251 names.
std::string UniqueName(std::string_view utf8Name, const std::set<std::string>& taken);

// Whether a file name is an HTML page the viewer loads as a page: its
// extension is ".htm" or ".html", case ignored.
bool IsHtmlPageName(std::string_view name);

// Whether a folder's name says only that it holds documentation ("html",
// "doc", "help"...; case ignored), not which: the title of a set comes from the
// folder above it then ("/usr/share/doc/debian-handbook/html").
bool IsGenericDocumentFolderName(std::string_view name);

// Name order as a reader expects it: case ignored (Windows-1251 rules) and runs
// of digits compared by their value, so "part2" comes before "part10".
bool NaturalLess(std::string_view a, std::string_view b);

}  // namespace folio
