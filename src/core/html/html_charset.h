#pragma once
// The character set an HTML page declares for itself in a meta element, either
// <meta charset="NAME"> or <meta http-equiv="Content-Type" content="...; charset=NAME">.
// Manual pages that declare nothing are Windows-1251.

#include <string>
#include <string_view>

namespace folio {

// The name of the first charset declared by a meta element of the page,
// lower-cased and without quotes; "" when no meta element declares one.
std::string DeclaredCharset(std::string_view page);

// True for the names under which Windows-1251 is declared ("windows-1251",
// "cp1251", "x-cp1251"), compared without regard to case.
bool IsWindows1251Name(std::string_view charset);

}  // namespace folio
