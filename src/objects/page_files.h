#pragma once
// How page views compare and sort the names of what they show.

#include <string_view>

namespace folio {

// The same file: letters compared without regard to case, '\' and '/' alike.
bool SameFileName(std::string_view a, std::string_view b);
// A name a page view shows as a picture page of its own.
bool IsPictureName(std::string_view name);

}  // namespace folio
